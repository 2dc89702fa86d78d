# Live-data buffers: push cost and allocations, curve copies next to memcpy, and how long
# a push waits while the viewer copies 1,000 curves.
qv_add_bench(bench_live_data SOURCES ${CMAKE_CURRENT_LIST_DIR}/live_data.cpp LIBS qv_control)
