# CAN driver: frames per second through logAndWriteCanRaw on each bus kind (fake SocketCAN,
# gateway on 127.0.0.2, pseudo-terminal adapter, fake USB library, PEAK basic), with the
# communication log closed and open.
set(QV_CAN_TEST_TOOLS "${PROJECT_SOURCE_DIR}/tests/control/support")
qv_add_bench(bench_mcb_device_write
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mcb_device_write.cpp
          ${QV_CAN_TEST_TOOLS}/fake_socket_can.cpp
          ${QV_CAN_TEST_TOOLS}/can_gateway_emulator.cpp
          ${QV_CAN_TEST_TOOLS}/serial_can_adapter_emulator.cpp
          ${QV_CAN_TEST_TOOLS}/fake_usb_library.cpp
  LIBS qv_control qv_test_support)
target_include_directories(bench_mcb_device_write PRIVATE ${QV_CAN_TEST_TOOLS})
add_dependencies(bench_mcb_device_write qv_fake_usb_complete)
target_compile_definitions(bench_mcb_device_write PRIVATE
  QV_FAKE_USB_LIBRARY="$<TARGET_FILE:qv_fake_usb_complete>")
