# The curve-list text of all curves of one section (1,000 and 10,000 curves: linear), next to
# the export writer's XML curve list of the same curves and to copying the text's bytes.
qv_add_bench(bench_curve_list_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/curve_list_text.cpp LIBS qv_zovu_diridada_widget)
