# The spectrum entries of the waveform data interface (an FFT of 2^20 points, a convolution
# and a cross-correlation of two curves of 10^6 points) next to the analyses they run,
# memcpy, NumPy's rfft and SciPy's fftconvolve.
qv_add_bench(bench_waveform_parser_spectrum
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/waveform_parser_spectrum.cpp LIBS qv_wave_parser)
