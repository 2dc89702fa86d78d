# Arbitrary bytes as a text of viewer command lines, parsed line by line.
qv_add_fuzz(viewer_command_parser
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/viewer_command_parser.cpp LIBS qv_zovu_diridada_widget)
