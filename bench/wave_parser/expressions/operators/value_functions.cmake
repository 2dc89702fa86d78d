# sin, abs and db over 10^6 reals through the evaluator against NumPy and memcpy, and the
# container's curve search over 10^4 curves.
qv_add_bench(bench_value_functions SOURCES ${CMAKE_CURRENT_LIST_DIR}/value_functions.cpp LIBS qv_wave_parser)
