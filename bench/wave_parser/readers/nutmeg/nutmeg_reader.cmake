# The SPICE3 raw reader over RC-ladder files ngspice writes (binary and text, ~200 MB and
# ~1 GB) and a nested DC sweep: opening, loading, text reading, then ngspice's own "load".
qv_add_bench(bench_nutmeg_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/nutmeg_reader.cpp LIBS qv_wave_parser)
