# Arbitrary bytes and mutated PWF files opened by the PWF database and read completely.
qv_add_fuzz(pwf_database
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/pwf_database.cpp LIBS qv_wave_parser)
