# PWF byte layer: curve records with many data blocks and long value appends, next to memcpy.
qv_add_bench(bench_pwf_serialization SOURCES ${CMAKE_CURRENT_LIST_DIR}/pwf_serialization.cpp LIBS qv_wave_parser)
