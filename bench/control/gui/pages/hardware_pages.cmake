# Hardware tree and settings grid: the update check over 16 crates of 16 channels with
# counters unchanged and changed; needs a display (xvfb-run).
qv_add_bench(bench_hardware_pages SOURCES ${CMAKE_CURRENT_LIST_DIR}/hardware_pages.cpp
             LIBS qv_control_gui)
