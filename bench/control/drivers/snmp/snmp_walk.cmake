# SNMP manager on snmpd's own tables: objects per second of the walk next to snmpwalk, and
# of a GETBULK plan entry next to snmpbulkwalk -Cr50.
set(QV_SNMP_TEST_TOOLS "${PROJECT_SOURCE_DIR}/tests/control/support")
qv_add_bench(bench_snmp_walk
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/snmp_walk.cpp
          ${QV_SNMP_TEST_TOOLS}/snmp_test_agent.cpp
          ${QV_SNMP_TEST_TOOLS}/can_gateway_emulator.cpp
  LIBS qv_control qv_test_support)
target_include_directories(bench_snmp_walk PRIVATE ${QV_SNMP_TEST_TOOLS})
target_compile_definitions(bench_snmp_walk PRIVATE QV_CONTROL_TEST_TOOLS_DIR="${QV_SNMP_TEST_TOOLS}")
