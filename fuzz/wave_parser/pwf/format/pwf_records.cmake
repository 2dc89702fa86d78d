# Arbitrary bytes decoded as every kind of PWF record.
qv_add_fuzz(pwf_records
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/pwf_records.cpp LIBS qv_wave_parser)
