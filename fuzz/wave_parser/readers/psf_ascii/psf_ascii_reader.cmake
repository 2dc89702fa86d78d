# Arbitrary text for the PSF ASCII reader, through the front end's glue on a mapped file.
qv_add_fuzz(psf_ascii_reader
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/psf_ascii_reader.cpp LIBS qv_wave_parser)
