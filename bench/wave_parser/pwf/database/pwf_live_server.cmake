# PWF live file server: curve values over the loopback connection, and a reader walking a
# large file, finished or still being written.
qv_add_bench(bench_pwf_live_server SOURCES ${CMAKE_CURRENT_LIST_DIR}/pwf_live_server.cpp LIBS qv_wave_parser)
