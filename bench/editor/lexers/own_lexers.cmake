# The own lexers through a component without a display: SPICE lexing and folding of a
# generated 100 MB netlist, its first screen after opening, and UPF keys at the end of 1 MB.
qv_add_bench(bench_editor_own_lexers
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/own_lexers.cpp
  LIBS qv_editor qv_base)
