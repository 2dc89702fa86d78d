# CAN bit-rate change: the step transitions of the change sequence on the real GTK timer
# against a fake CAN device; needs a display (xvfb-run), run it under taskset -c 0,1.
qv_add_bench(bench_can_bit_rate_dialog SOURCES ${CMAKE_CURRENT_LIST_DIR}/can_bit_rate_dialog.cpp
             LIBS qv_control_gui)
