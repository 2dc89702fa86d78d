# The FFT analysis of a curve end to end next to the bare transform, and convolutions of
# curves next to SciPy's fftconvolve.
qv_add_bench(bench_fft_analysis SOURCES ${CMAKE_CURRENT_LIST_DIR}/fft_analysis.cpp LIBS qv_wave_parser)
