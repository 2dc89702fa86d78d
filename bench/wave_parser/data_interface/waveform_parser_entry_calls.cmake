# Entry calls of the waveform data interface against the member calls they wrap.
qv_add_bench(bench_waveform_parser_entry_calls
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/waveform_parser_entry_calls.cpp LIBS qv_wave_parser)
