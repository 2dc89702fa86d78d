# The emulated crate's agent server: latency from an snmpset on it to the new value in a
# reading crate device's model, next to the pass time; GETNEXT answers per second next to
# snmpd serving its own tables to snmpwalk.
set(QV_CRATE_AGENT_TEST_TOOLS "${PROJECT_SOURCE_DIR}/tests/control/support")
qv_add_bench(bench_crate_agent
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/crate_agent.cpp
          ${QV_CRATE_AGENT_TEST_TOOLS}/snmp_crate_server.cpp
          ${QV_CRATE_AGENT_TEST_TOOLS}/snmp_test_agent.cpp
          ${QV_CRATE_AGENT_TEST_TOOLS}/can_gateway_emulator.cpp
  LIBS qv_control qv_test_support)
target_include_directories(bench_crate_agent PRIVATE ${QV_CRATE_AGENT_TEST_TOOLS})
add_dependencies(bench_crate_agent qv_crate_agent)
target_compile_definitions(bench_crate_agent PRIVATE
  QV_CONTROL_TEST_TOOLS_DIR="${QV_CRATE_AGENT_TEST_TOOLS}"
  QV_CRATE_AGENT="$<TARGET_FILE:qv_crate_agent>")
