# SNMP crate over the table agent: full passes per second over a 320-output crate next to
# snmpbulkwalk -Cr50 of the crate's objects, requests per pass against the plan's formula,
# and the longest hold of the device mutex per stored answer.
set(QV_SNMP_TEST_TOOLS "${PROJECT_SOURCE_DIR}/tests/control/support")
qv_add_bench(bench_snmp_crate
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/snmp_crate.cpp
          ${QV_SNMP_TEST_TOOLS}/snmp_table_agent.cpp
          ${QV_SNMP_TEST_TOOLS}/snmp_test_agent.cpp
          ${QV_SNMP_TEST_TOOLS}/can_gateway_emulator.cpp
  LIBS qv_control qv_test_support)
target_include_directories(bench_snmp_crate PRIVATE ${QV_SNMP_TEST_TOOLS})
add_dependencies(bench_snmp_crate qv_snmp_table_agent)
target_compile_definitions(bench_snmp_crate PRIVATE
  QV_CONTROL_TEST_TOOLS_DIR="${QV_SNMP_TEST_TOOLS}"
  QV_SNMP_TABLE_AGENT="$<TARGET_FILE:qv_snmp_table_agent>")
