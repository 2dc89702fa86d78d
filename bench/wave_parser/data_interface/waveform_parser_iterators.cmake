# Value iterators and whole-array getters of the waveform data interface.
qv_add_bench(bench_waveform_parser_iterators
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/waveform_parser_iterators.cpp LIBS qv_wave_parser)
