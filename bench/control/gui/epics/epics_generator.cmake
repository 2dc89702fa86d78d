# EPICS database generator: both output forms of a crate of 10 modules of 16 channels
# (under 200 ms wanted) and of a scripted 64-slot crate, with the bytes written.
qv_add_bench(bench_epics_generator SOURCES ${CMAKE_CURRENT_LIST_DIR}/epics_generator.cpp
             LIBS qv_control_gui)
target_include_directories(bench_epics_generator PRIVATE
  "${PROJECT_SOURCE_DIR}/tests/control/gui/epics")
