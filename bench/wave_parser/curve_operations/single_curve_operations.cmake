# One curve with an operator (a constant, a function, a spline table) next to memcpy of the
# same bytes and NumPy's (or SciPy's) operation on the same data.
qv_add_bench(bench_single_curve_operations SOURCES ${CMAKE_CURRENT_LIST_DIR}/single_curve_operations.cpp LIBS qv_wave_parser)
