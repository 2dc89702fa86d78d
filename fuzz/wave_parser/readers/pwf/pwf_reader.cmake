# Arbitrary bytes and mutated PWF files read by the PWF reader through the front end's glue.
qv_add_fuzz(pwf_reader
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/pwf_reader.cpp LIBS qv_wave_parser)
