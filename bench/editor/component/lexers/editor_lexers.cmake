# The stock lexers without a display: styling and folding a generated file of each language,
# and restyling after a typed letter in a 10^6-line C file.
qv_add_bench(bench_editor_lexers
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/editor_lexers.cpp
  LIBS qv_editor_component qv_test_support_editor_lexers qv_base)
