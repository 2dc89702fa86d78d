# The viewer command parser over a 100,000-line command file of mixed commands, against the
# word splitter alone and reading the bytes; the share of the table walk for the words that
# are not parsed explicitly.
qv_add_bench(bench_viewer_command_parser SOURCES ${CMAKE_CURRENT_LIST_DIR}/viewer_command_parser.cpp
  LIBS qv_zovu_diridada_widget)
