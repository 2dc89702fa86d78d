# Tree grid: repaints of a 1280 x 1024 data window over 10^6 rows, plain, under automatic
# and model-built expanders and with 200 columns, scroll steps with both headers and a Shift
# range over all rows in the row header; needs a display (xvfb-run).
qv_add_bench(bench_tree_grid_paint SOURCES ${CMAKE_CURRENT_LIST_DIR}/tree_grid_paint.cpp LIBS qv_tree_grid)
