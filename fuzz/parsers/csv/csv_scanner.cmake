# Arbitrary text tables for the CSV scanner (mapped input and the facade's string form).
qv_add_fuzz(csv_scanner SOURCES ${CMAKE_CURRENT_LIST_DIR}/csv_scanner.cpp LIBS qv_parsers_csv)
