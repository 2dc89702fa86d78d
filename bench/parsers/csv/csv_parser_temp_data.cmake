# The text-table store: filling and analysing 10^7 cells of numeric, text and date columns.
qv_add_bench(bench_csv_parser_temp_data SOURCES ${CMAKE_CURRENT_LIST_DIR}/csv_parser_temp_data.cpp LIBS qv_parsers_csv)
