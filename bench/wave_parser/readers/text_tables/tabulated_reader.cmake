# The tabulated text reader end to end (parse into curves, reload) on generated 100 MB
# tables, next to pandas.read_csv on the same files.
qv_add_bench(bench_tabulated_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/tabulated_reader.cpp LIBS qv_wave_parser)
