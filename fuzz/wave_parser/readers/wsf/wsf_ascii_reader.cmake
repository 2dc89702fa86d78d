# Arbitrary text for the WSF text reader: buffered through the glue and mapped by its parser.
qv_add_fuzz(wsf_ascii_reader
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/wsf_ascii_reader.cpp LIBS qv_wave_parser)
