# Arbitrary bytes as lines of expressions, each parsed and evaluated by one fresh evaluator.
qv_add_fuzz(expression_evaluator
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/expression_evaluator.cpp LIBS qv_wave_parser)
