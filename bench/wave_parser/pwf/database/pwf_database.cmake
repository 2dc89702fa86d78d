# PWF database: writing, reading back and opening files, next to fwrite and memcpy.
qv_add_bench(bench_pwf_database SOURCES ${CMAKE_CURRENT_LIST_DIR}/pwf_database.cpp LIBS qv_wave_parser)
