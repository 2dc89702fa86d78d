# Data logger: the update tick and bytes per row for 48, 960 and 4,800 columns, at a fixed
# interval (a row every tick) and in the variable mode (a step every other tick).
qv_add_bench(bench_data_logger SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_logger.cpp
             LIBS qv_control_gui)
