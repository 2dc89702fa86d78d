# The older serial modules' driver against its emulated module behind the serial bridge,
# paced at 9600 baud, on a line-echoing and a byte-echoing line: full and reduced cycle
# times against wire time + 10 ms per exchange + 10 %, live points per second per curve,
# and the time from a value poked into the module to the device model.
set(QV_SERIAL_TEST_TOOLS "${PROJECT_SOURCE_DIR}/tests/control/support")
qv_add_bench(bench_ruvex_kx3
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ruvex_kx3.cpp
          ${QV_SERIAL_TEST_TOOLS}/serial_line_rig.cpp
  LIBS qv_control qv_test_support)
target_include_directories(bench_ruvex_kx3 PRIVATE ${QV_SERIAL_TEST_TOOLS})
add_dependencies(bench_ruvex_kx3 qv_serial_bridge)
target_compile_definitions(bench_ruvex_kx3 PRIVATE
  QV_SERIAL_BRIDGE="$<TARGET_FILE:qv_serial_bridge>")
