# Serial drivers against the serial bridge on a socat pseudo-terminal pair: exchange
# latency of the amplifier's framed exchange at 115200 baud with the bridge pacing its
# answers, the nine-step cycle, the processor time of a driver on a silent line and the
# time from a stop to the end of the reading thread.
set(QV_SERIAL_TEST_TOOLS "${PROJECT_SOURCE_DIR}/tests/control/support")
qv_add_bench(bench_serial_devices
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/serial_devices.cpp
          ${QV_SERIAL_TEST_TOOLS}/serial_line_rig.cpp
  LIBS qv_control qv_test_support)
target_include_directories(bench_serial_devices PRIVATE ${QV_SERIAL_TEST_TOOLS})
add_dependencies(bench_serial_devices qv_serial_bridge)
target_compile_definitions(bench_serial_devices PRIVATE
  QV_SERIAL_BRIDGE="$<TARGET_FILE:qv_serial_bridge>")
