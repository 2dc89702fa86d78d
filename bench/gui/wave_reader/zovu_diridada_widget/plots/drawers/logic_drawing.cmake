# Logic and bus curves: redraws of a 10^7-edge clock and a 16-bit bus of 10^7 changes over
# 1920 columns through their levels, and of 1,000 edges of curves of 10^5 and 10^7 edges;
# needs a display (xvfb-run).
qv_add_bench(bench_plot_logic_drawing SOURCES ${CMAKE_CURRENT_LIST_DIR}/logic_drawing.cpp
  LIBS qv_zovu_diridada_widget)
