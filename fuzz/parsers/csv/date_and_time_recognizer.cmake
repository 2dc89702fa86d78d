# Arbitrary cell texts for the date and time recognizer.
qv_add_fuzz(date_and_time_recognizer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/date_and_time_recognizer.cpp LIBS qv_parsers_csv)
