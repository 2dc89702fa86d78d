# What the pages ask of an SNMP crate of 320 outputs: one channel spreadsheet refresh and one
# fully expanded hardware tree, with the longest holds of the device mutex.
qv_add_bench(bench_snmp_crate_pages
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/snmp_crate_pages.cpp
  LIBS qv_control)
