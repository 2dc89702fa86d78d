# Min/max levels of 10^8 doubles (QV_BENCH_LEVEL_POINTS) built next to memcpy of the values.
qv_add_bench(bench_curve_plot_levels
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/curve_plot_levels.cpp LIBS qv_wave_parser)
