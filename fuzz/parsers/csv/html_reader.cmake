# Arbitrary text for the HTML table reader.
qv_add_fuzz(html_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/html_reader.cpp LIBS qv_parsers_csv)
