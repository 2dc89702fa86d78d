# The SST2 decoders over arbitrary bytes under fixed tables, and the SST2 loaders with
# arbitrary entry lists and kinds; input layout and tables in tests/wave_parser/sst2.
qv_add_fuzz(sst2_decoders
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sst2_decoders.cpp LIBS qv_wave_parser)
target_include_directories(sst2_decoders_replay PRIVATE ${PROJECT_SOURCE_DIR}/tests/wave_parser/sst2)
if(QV_FUZZ)
  target_include_directories(sst2_decoders PRIVATE ${PROJECT_SOURCE_DIR}/tests/wave_parser/sst2)
endif()
