# Status flags: the update check of the flag grid and of the text status line for an
# emulated crate of 16 channels, counters unchanged and changed; needs a display (xvfb-run).
qv_add_bench(bench_status_flags SOURCES ${CMAKE_CURRENT_LIST_DIR}/status_flags.cpp
             LIBS qv_control_gui)
