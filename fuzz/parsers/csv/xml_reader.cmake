# Arbitrary text for the XML curve-list and command reader, with the writer's round trip.
qv_add_fuzz(xml_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/xml_reader.cpp LIBS qv_parsers_csv)
