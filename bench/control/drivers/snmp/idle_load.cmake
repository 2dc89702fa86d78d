# Idle load of run.sh's emulated crate read every 500 ms: CPU of the driver, the program's
# window and the agent, requests per pass and per second, next to passes back to back;
# the window part needs a display (xvfb-run).
set(QV_IDLE_LOAD_TEST_TOOLS "${PROJECT_SOURCE_DIR}/tests/control/support")
qv_add_bench(bench_idle_load
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/idle_load.cpp
          ${QV_IDLE_LOAD_TEST_TOOLS}/snmp_crate_server.cpp
          ${QV_IDLE_LOAD_TEST_TOOLS}/snmp_test_agent.cpp
          ${QV_IDLE_LOAD_TEST_TOOLS}/can_gateway_emulator.cpp
  LIBS qv_control qv_test_support)
target_include_directories(bench_idle_load PRIVATE ${QV_IDLE_LOAD_TEST_TOOLS})
add_dependencies(bench_idle_load qv_crate_agent qv_control_app qv_control_config)
target_compile_definitions(bench_idle_load PRIVATE
  QV_CONTROL_TEST_TOOLS_DIR="${QV_IDLE_LOAD_TEST_TOOLS}"
  QV_CRATE_AGENT="$<TARGET_FILE:qv_crate_agent>"
  QV_CONTROL_PROGRAM="$<TARGET_FILE:qv_control_app>"
  QV_CONTROL_CONFIG="$<TARGET_FILE:qv_control_config>")
