# Line drawer: 10^7 visible points through both line operations in ns per point, against the
# pixel mapping alone and one read of the values; needs a display (xvfb-run).
qv_add_bench(bench_plot_drawer SOURCES ${CMAKE_CURRENT_LIST_DIR}/plot_drawer.cpp
  LIBS qv_zovu_diridada_widget)
