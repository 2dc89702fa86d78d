# Tree grid: applying filter rules to 10^6 rows, adding a hidden text (re-testing the shown
# rows against a full application) and exporting 10^6 rows x 10 columns; no display needed.
qv_add_bench(bench_tree_grid_filters SOURCES ${CMAKE_CURRENT_LIST_DIR}/tree_grid_filters.cpp LIBS qv_tree_grid)
target_include_directories(bench_tree_grid_filters PRIVATE ${PROJECT_SOURCE_DIR}/tests/gui/widgets/tree_grid)
