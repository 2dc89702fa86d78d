# Curves loaded on demand from a 1 GB mapped file of strided records next to memcpy.
qv_add_bench(bench_curve_loading SOURCES ${CMAKE_CURRENT_LIST_DIR}/curve_loading.cpp LIBS qv_wave_parser)
