# Complex and real FFT of the wrapper next to the KISS FFT template with a plan built once,
# and NumPy's fft and rfft.
qv_add_bench(bench_fft SOURCES ${CMAKE_CURRENT_LIST_DIR}/fft.cpp LIBS qv_wave_parser)
