# fft of a vector of 2^20 values through the evaluator next to the FFT wrapper alone on the
# same data and a copy of the same bytes.
qv_add_bench(bench_vector_fft SOURCES ${CMAKE_CURRENT_LIST_DIR}/vector_fft.cpp LIBS qv_wave_parser)
