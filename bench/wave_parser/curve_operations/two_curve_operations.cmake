# Two curves combined point by point (c1 + c2 on one x and on different x) next to memcpy
# and NumPy's a + b and union1d plus interp on the same data.
qv_add_bench(bench_two_curve_operations SOURCES ${CMAKE_CURRENT_LIST_DIR}/two_curve_operations.cpp LIBS qv_wave_parser)
