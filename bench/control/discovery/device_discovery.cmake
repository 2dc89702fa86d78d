# Device discovery: a 256-address scan with one crate agent next to the sweep's pacing,
# interrupt to thread exit of the scanners, and a GET through the USB crate's relay (the
# fake USB library and the tests' bridge peer) next to a direct one.
set(QV_DISCOVERY_TEST_TOOLS "${PROJECT_SOURCE_DIR}/tests/control/support")
qv_add_bench(bench_device_discovery
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/device_discovery.cpp
          ${QV_DISCOVERY_TEST_TOOLS}/fake_usb_library.cpp
          ${PROJECT_SOURCE_DIR}/tests/control/discovery/usb_crate_bridge_peer.cpp
          ${QV_DISCOVERY_TEST_TOOLS}/snmp_crate_server.cpp
          ${QV_DISCOVERY_TEST_TOOLS}/snmp_test_agent.cpp
          ${QV_DISCOVERY_TEST_TOOLS}/can_gateway_emulator.cpp
  LIBS qv_control qv_test_support)
target_include_directories(bench_device_discovery PRIVATE ${QV_DISCOVERY_TEST_TOOLS}
  "${PROJECT_SOURCE_DIR}/tests/control")
add_dependencies(bench_device_discovery qv_fake_usb_complete qv_crate_agent)
target_compile_definitions(bench_device_discovery PRIVATE
  QV_FAKE_USB_LIBRARY="$<TARGET_FILE:qv_fake_usb_complete>"
  QV_CONTROL_TEST_TOOLS_DIR="${QV_DISCOVERY_TEST_TOOLS}"
  QV_CRATE_AGENT="$<TARGET_FILE:qv_crate_agent>")
