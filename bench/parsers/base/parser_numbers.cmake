# Number scanning of a generated CSV file: scanner over each input kind, strtod, from_chars.
qv_add_bench(bench_parser_numbers SOURCES ${CMAKE_CURRENT_LIST_DIR}/parser_numbers.cpp LIBS qv_parsers_base)
