# TDMS, TMF, AMF, MATLAB (plain and compressed), VCD and SPICE PWL exports of a 10^7-row
# table, and scipy.io.savemat of the same table for comparison.
qv_add_bench(bench_table_export_formats SOURCES ${CMAKE_CURRENT_LIST_DIR}/table_export_formats.cpp LIBS qv_wave_parser)
