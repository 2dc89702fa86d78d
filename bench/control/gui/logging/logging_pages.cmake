# Logging pages: the file logger's update tick over 4 and 16 emulated crates, a message
# page rebuilt from 10,000 messages, a profile of 20 modules of 48 channels saved and
# loaded; needs a display (xvfb-run).
qv_add_bench(bench_logging_pages SOURCES ${CMAKE_CURRENT_LIST_DIR}/logging_pages.cpp
             LIBS qv_control_gui)
