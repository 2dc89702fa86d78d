# CSV and HTML exports of a 10^6-row table, the PWF export of 100 curves of 10^5 doubles, and
# numpy.savetxt and pandas.DataFrame.to_csv of the same table for comparison.
qv_add_bench(bench_table_writers SOURCES ${CMAKE_CURRENT_LIST_DIR}/table_writers.cpp LIBS qv_wave_parser)
