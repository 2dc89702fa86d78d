# Interpolation, closest x and distance kernels of the curve value buffer after jumps, the
# same queries through a curve of a data section, next to std::lower_bound and NumPy's
# interp and searchsorted on the same data.
qv_add_bench(bench_curve_kernels SOURCES ${CMAKE_CURRENT_LIST_DIR}/curve_kernels.cpp LIBS qv_wave_parser)
