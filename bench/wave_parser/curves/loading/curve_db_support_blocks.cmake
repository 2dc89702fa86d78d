# Block readers of curve value locations on a 1 GB mapped file next to memcpy.
qv_add_bench(bench_curve_db_support_blocks
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/curve_db_support_blocks.cpp LIBS qv_wave_parser)
