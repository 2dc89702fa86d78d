# Parse throughput of typical formulas against tokenizing and reading the same bytes, and
# long sums (no quadratic insertion by precedence).
qv_add_bench(bench_expression_parser SOURCES ${CMAKE_CURRENT_LIST_DIR}/expression_parser.cpp LIBS qv_wave_parser)
