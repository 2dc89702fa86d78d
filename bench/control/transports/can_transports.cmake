# CAN transports receiving a saturated bus for 10 s each: the SocketCAN port over the
# fake kernel, the gateway endpoint (one frame per datagram) and the serial adapter on a
# paced pseudo-terminal; frames sent, received and lost.
set(QV_CAN_TEST_TOOLS "${PROJECT_SOURCE_DIR}/tests/control/support")
qv_add_bench(bench_can_transports
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/can_transports.cpp
          ${QV_CAN_TEST_TOOLS}/fake_socket_can.cpp
          ${QV_CAN_TEST_TOOLS}/can_gateway_emulator.cpp
          ${QV_CAN_TEST_TOOLS}/serial_can_adapter_emulator.cpp
  LIBS qv_control qv_test_support)
target_include_directories(bench_can_transports PRIVATE ${QV_CAN_TEST_TOOLS})
