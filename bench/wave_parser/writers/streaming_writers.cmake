# Every streaming writer (SPICE3 text and binary, PSF ASCII, PSF binary in both precisions,
# COU) over one transient of 10^7 points by 10 curves, fed buffer by buffer as a reader does.
qv_add_bench(bench_streaming_writers SOURCES ${CMAKE_CURRENT_LIST_DIR}/streaming_writers.cpp LIBS qv_wave_parser)
