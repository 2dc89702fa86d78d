# Tree grid: the window of visible rows over 10^6 rows, scrolled at the top and at the end,
# plain, filtered, under 10^5 top-level expanders and under one block over all rows.
qv_add_bench(bench_tree_grid_rows SOURCES ${CMAKE_CURRENT_LIST_DIR}/tree_grid_rows.cpp LIBS qv_tree_grid)
target_include_directories(bench_tree_grid_rows PRIVATE ${PROJECT_SOURCE_DIR}/tests/gui/widgets/tree_grid)
