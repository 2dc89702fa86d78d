# Tree grid: sorting 10^6 rows by a number, a text and two keys against std::sort over the
# same keys, inverse sorting and building automatic expanders; no display needed.
qv_add_bench(bench_tree_grid_sorting SOURCES ${CMAKE_CURRENT_LIST_DIR}/tree_grid_sorting.cpp LIBS qv_tree_grid)
target_include_directories(bench_tree_grid_sorting PRIVATE ${PROJECT_SOURCE_DIR}/tests/gui/widgets/tree_grid)
