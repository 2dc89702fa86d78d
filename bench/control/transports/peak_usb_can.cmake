# The PEAK USB CAN adapter over the fake USB library of the tests: one-record message
# packets sent and received per second.
set(QV_USB_TEST_TOOLS "${PROJECT_SOURCE_DIR}/tests/control/support")
qv_add_bench(bench_peak_usb_can
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/peak_usb_can.cpp
          ${QV_USB_TEST_TOOLS}/fake_usb_library.cpp
  LIBS qv_control)
target_include_directories(bench_peak_usb_can PRIVATE ${QV_USB_TEST_TOOLS})
add_dependencies(bench_peak_usb_can qv_fake_usb_complete)
target_compile_definitions(bench_peak_usb_can PRIVATE QV_FAKE_USB_LIBRARY="$<TARGET_FILE:qv_fake_usb_complete>")
