# Sampling an algebraic curve at 10^6 points next to memcpy and NumPy, a covered request, and
# an expression test script of 1,000 lines in lines per second.
qv_add_bench(bench_algebraic_curves SOURCES ${CMAKE_CURRENT_LIST_DIR}/algebraic_curves.cpp LIBS qv_wave_parser)
