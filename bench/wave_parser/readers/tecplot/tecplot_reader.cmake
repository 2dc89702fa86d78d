# The TecPlot ASCII reader on a generated 100 MB point-packed file next to the tabulated
# reader on the same numbers written as CSV.
qv_add_bench(bench_tecplot_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/tecplot_reader.cpp LIBS qv_wave_parser)
