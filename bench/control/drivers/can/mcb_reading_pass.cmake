# CAN driver: the reading pass's time and device-mutex hold with 1, 8 and 32 emulated
# modules (communication log closed and open), queued writes per second, and the latency
# from a reply datagram to its value read through the GUI's call.
set(QV_CAN_TEST_TOOLS "${PROJECT_SOURCE_DIR}/tests/control/support")
qv_add_bench(bench_mcb_reading_pass
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mcb_reading_pass.cpp
          ${QV_CAN_TEST_TOOLS}/can_loopback_bus.cpp
          ${QV_CAN_TEST_TOOLS}/can_gateway_emulator.cpp
  LIBS qv_control qv_test_support)
target_include_directories(bench_mcb_reading_pass PRIVATE ${QV_CAN_TEST_TOOLS})
