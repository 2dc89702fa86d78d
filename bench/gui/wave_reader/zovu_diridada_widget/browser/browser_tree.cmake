# The data browser tree: a building pass over 1,000 sections of 50 curves (at most 1 s), a
# 100 x 100 sweep matrix of 50 curves (500,000 rows) with its memory, and a rebuild keeping
# 10,000 expanded items (at most 200 ms); needs a display (xvfb-run).
qv_add_bench(bench_browser_tree SOURCES ${CMAKE_CURRENT_LIST_DIR}/browser_tree.cpp LIBS qv_zovu_diridada_widget)
