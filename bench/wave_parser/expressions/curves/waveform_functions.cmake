# fft(v, 10^6), resample_waveform to 10^6 points and reduce_waveform(v, 1e-3) of a curve of
# 10^7 points through topLevelEvaluate, next to memcpy and NumPy's interp plus fft.
qv_add_bench(bench_waveform_functions SOURCES ${CMAKE_CURRENT_LIST_DIR}/waveform_functions.cpp LIBS qv_wave_parser)
