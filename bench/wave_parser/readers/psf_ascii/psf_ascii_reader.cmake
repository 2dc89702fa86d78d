# The PSF ASCII reader through the front end's glue over a generated 100 MB transient.
qv_add_bench(bench_psf_ascii_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/psf_ascii_reader.cpp LIBS qv_wave_parser)
