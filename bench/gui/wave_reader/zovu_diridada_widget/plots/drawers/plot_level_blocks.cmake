# drawCurve of a 10^8-point increasing curve (QV_BENCH_DRAW_POINTS) into a 1920-pixel plot
# through the min/max levels, zoomed out, at 1 % and 0.01 %, and a 1,000-point view at 10^5
# and 10^8 points; against the per-sample path and one read of the visible values. Needs a
# display (xvfb-run).
qv_add_bench(bench_plot_level_blocks SOURCES ${CMAKE_CURRENT_LIST_DIR}/plot_level_blocks.cpp
  LIBS qv_zovu_diridada_widget)
