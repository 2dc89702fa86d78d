# Connection-type scanner page: 10,000 scanner reports through the page's inbox while the
# update tick runs; needs a display (xvfb-run).
qv_add_bench(bench_connection_pages SOURCES ${CMAKE_CURRENT_LIST_DIR}/connection_pages.cpp
             LIBS qv_control_gui)
