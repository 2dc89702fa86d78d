# Editing component: open, memory, styling, typing latency, folding, scrolling with margins,
# undo reports and pixel metrics of the component on a generated netlist, in real windows
# (run under xvfb-run -s "-screen 0 1280x1024x24 -dpi 96"; needs xdotool and import).
qv_add_bench(bench_editor_component
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/editor_component.cpp
          ${CMAKE_CURRENT_LIST_DIR}/editor_component_probe_view.cpp
  LIBS qv_editor_component qv_test_support_editor_lexers qv_gtk qv_test_support_gtk)
