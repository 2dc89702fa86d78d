# SST2 block decoders: 10^7 values per decoder through the mapped and the stream reader,
# blocks written by the tests' encoder (tests/wave_parser/sst2/sst2_test_encoder.h).
qv_add_bench(bench_sst2_decoders SOURCES ${CMAKE_CURRENT_LIST_DIR}/sst2_decoders.cpp LIBS qv_wave_parser)
target_include_directories(bench_sst2_decoders PRIVATE ${PROJECT_SOURCE_DIR}/tests/wave_parser/sst2)
