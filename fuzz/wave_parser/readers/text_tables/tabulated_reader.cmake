# Pasted text through the reader front end: the HTML data reader and the tabulated reader
# with their table layouts.
qv_add_fuzz(tabulated_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/tabulated_reader.cpp LIBS qv_wave_parser)
