# Ruler and tool-tip queries: a ruler jump across the plot over a curve of 10^8 points, and the
# closest-curve search of a tool tip over 20 curves of 10^7 points zoomed out (3.3 GB).
qv_add_bench(bench_ruler_queries SOURCES ${CMAKE_CURRENT_LIST_DIR}/ruler_queries.cpp
  LIBS qv_zovu_diridada_widget)
