# Communication log: lines per second from four device threads with a flush per line, and
# the cost of a device writer while no log file is open.
qv_add_bench(bench_communication_log SOURCES ${CMAKE_CURRENT_LIST_DIR}/communication_log.cpp
             LIBS qv_control)
