# The eye-diagram fold of 10^7 samples on all cores next to one thread and to reading the
# samples once, the whole analysis, and grids up to 3200 x 1920.
qv_add_bench(bench_eye_diagram_analysis SOURCES ${CMAKE_CURRENT_LIST_DIR}/eye_diagram_analysis.cpp LIBS qv_wave_parser)
