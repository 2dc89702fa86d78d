# Search as typed in the find bar of a detached editor page over a netlist of 10^6 lines
# without a match, per keystroke, against one scan of the text and the component's own search
# (run under xvfb-run -s "-screen 0 1280x1024x24 -dpi 96").
qv_add_bench(bench_editor_find_as_typed
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/find_as_typed.cpp
  LIBS qv_editor qv_gtk qv_test_support_gtk)
