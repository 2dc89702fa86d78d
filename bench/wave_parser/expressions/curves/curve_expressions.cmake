# Expressions over curves of 10^7 points through topLevelEvaluate, cold and warm, next to
# memcpy and the same expressions in NumPy; the smoothing filter's wide and narrow windows.
qv_add_bench(bench_curve_expressions SOURCES ${CMAKE_CURRENT_LIST_DIR}/curve_expressions.cpp LIBS qv_wave_parser)
