# The CSV scanner filling the text-table store from generated 100 MB tables, mapped and
# buffered, separator given and automatic.
qv_add_bench(bench_csv_scanner SOURCES ${CMAKE_CURRENT_LIST_DIR}/csv_scanner.cpp LIBS qv_parsers_csv)
