# The editor buffer on a 10^6-line netlist in real windows: keystroke to painted frame with
# change bars and brace highlighting, a 10^5-line paste, replace all, fold all, each beside
# the bare component and a limit of the machine (run under xvfb-run).
qv_add_bench(bench_editor_buffer_qv_scintilla
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qv_scintilla.cpp
  LIBS qv_editor qv_test_support_gtk)
