# Number conversion and splitting of cQvString against the C library.
qv_add_bench(bench_qv_string SOURCES ${CMAKE_CURRENT_LIST_DIR}/qv_string_bench.cpp LIBS qv_base)
