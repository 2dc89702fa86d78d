# Plug-in value loading: copy, block and iterator strategies next to memcpy.
qv_add_bench(bench_plugin_values SOURCES ${CMAKE_CURRENT_LIST_DIR}/plugin_values.cpp LIBS qv_wave_parser)
