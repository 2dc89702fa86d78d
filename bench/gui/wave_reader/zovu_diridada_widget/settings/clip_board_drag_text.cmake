# The curve clipboard's XML drag text of 10,000 dragged curves (at most 50 ms), next to the
# export writer's list of the same curves and to copying the text's bytes.
qv_add_bench(bench_clip_board_drag_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/clip_board_drag_text.cpp LIBS qv_zovu_diridada_widget)
