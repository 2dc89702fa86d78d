# Opening 50 netlists of 10^5 lines into the tabs of an editor panel in notebook mode, and
# closing all of them, against reading the files and the component's own SETTEXT of the same
# bytes (run under xvfb-run -s "-screen 0 1280x1024x24 -dpi 96").
qv_add_bench(bench_editor_notebook_open_close
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/notebook_open_close.cpp
  LIBS qv_editor qv_gtk)
