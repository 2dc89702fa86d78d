# Reading a one-section export table of 10^7 rows by 10 double columns row by row (reals and
# texts), and merging the rows of two sections of 10^7 samples with the row matrix's memory.
qv_add_bench(bench_export_grid SOURCES ${CMAKE_CURRENT_LIST_DIR}/export_grid.cpp LIBS qv_wave_parser)
