# Vector arithmetic through the evaluator against memcpy and a compiled loop, and the
# evaluations per second of a scalar formula on fresh copies of its tree.
qv_add_bench(bench_expression_evaluator SOURCES ${CMAKE_CURRENT_LIST_DIR}/expression_evaluator.cpp LIBS qv_wave_parser)
