# The KS2 driver's 21-pass cycle against the emulated module at 9600 baud (the bridge paces
# the echo and the answers) next to its budget of wire time + 10 ms per exchange + 10 %,
# and the SCPI driver's query latency on the network line next to a bare loopback TCP round
# trip to the same peer.
set(QV_KS2_TEST_TOOLS "${PROJECT_SOURCE_DIR}/tests/control/support")
qv_add_bench(bench_ruvex_ks2_scpi
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ruvex_ks2_scpi.cpp
          ${QV_KS2_TEST_TOOLS}/serial_line_rig.cpp
  LIBS qv_control qv_test_support)
target_include_directories(bench_ruvex_ks2_scpi PRIVATE ${QV_KS2_TEST_TOOLS})
add_dependencies(bench_ruvex_ks2_scpi qv_serial_bridge)
target_compile_definitions(bench_ruvex_ks2_scpi PRIVATE
  QV_SERIAL_BRIDGE="$<TARGET_FILE:qv_serial_bridge>")
