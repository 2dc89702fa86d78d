# Text files of the editor buffer: loading a generated 100 MB netlist to the first paint in a
# real window with its peak memory, saving it plainly and as UTF-16 (run under xvfb-run).
qv_add_bench(bench_editor_buffer_text_files
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_files.cpp
  LIBS qv_editor qv_test_support_gtk)
