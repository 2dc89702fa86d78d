# Arbitrary bytes as the text of one expression, parsed and printed.
qv_add_fuzz(expression_parser
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/expression_parser.cpp LIBS qv_wave_parser)
