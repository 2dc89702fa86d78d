# Arbitrary bytes for the SPICE3 raw reader, over a mapped and over a buffered file.
qv_add_fuzz(nutmeg_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/nutmeg_reader.cpp LIBS qv_wave_parser)
