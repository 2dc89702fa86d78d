# Editing component without a display: SETTEXT, typing and SEARCHNEXT through the messages on
# a generated netlist of about 100 MB and 10^6 lines, against the machine's limits and peers.
qv_add_bench(bench_editor_component_messages
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/editor_component_messages.cpp
  LIBS qv_editor_component qv_test_support_editor_lexers qv_base)
