# Arbitrary bytes for the WSF binary reader: from the file through the glue and from memory.
qv_add_fuzz(wsf_binary_reader
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/wsf_binary_reader.cpp LIBS qv_wave_parser)
