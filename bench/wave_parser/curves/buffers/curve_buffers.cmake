# Curve value buffers: append throughput, extrema and integrals next to memcpy.
qv_add_bench(bench_curve_buffers SOURCES ${CMAKE_CURRENT_LIST_DIR}/curve_buffers.cpp LIBS qv_wave_parser)
