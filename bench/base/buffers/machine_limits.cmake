# The machine's limits on their own: fresh-memory reads and touches (small and huge pages),
# page-fault costs and write(2), as the reader and writer benchmarks measure them beside
# themselves.
qv_add_bench(bench_machine_limits SOURCES ${CMAKE_CURRENT_LIST_DIR}/machine_limits.cpp LIBS qv_base)
