# The style registry over sections of 1,000 and 10,000 curves: descriptions of every curve
# (linear), one name search of 10,000 curves (under 50 ms), listing by pattern and loading onto
# the clipboard from a file read on demand (linear) and an interrupted loading; each next to
# its peer and the machine's limit.
qv_add_bench(bench_clipboard_curve_loading SOURCES ${CMAKE_CURRENT_LIST_DIR}/clipboard_curve_loading.cpp LIBS qv_zovu_diridada_widget)
