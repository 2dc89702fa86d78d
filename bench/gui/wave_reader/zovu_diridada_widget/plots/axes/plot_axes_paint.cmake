# Plot axes: tick layout and drawing of three 1,000-pixel axes per paint, against drawing the
# same output alone and a fill of the bitmap; needs a display (xvfb-run).
qv_add_bench(bench_plot_axes_paint SOURCES ${CMAKE_CURRENT_LIST_DIR}/plot_axes_paint.cpp
  LIBS qv_zovu_diridada_widget)
