# Control window: the update tick over a 1000-channel device with the channel list's
# repaint, the tick's drift under that load, repaints without new values, and 100,000
# worker requests; needs a display (xvfb-run).
qv_add_bench(bench_control_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/control_window.cpp
             LIBS qv_control_gui)
