# Arbitrary file contents and entries decoded by every block reader of curve value
# locations, through both parsers, and arbitrary bytes read as PSF values.
qv_add_fuzz(curve_db_support_blocks
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/curve_db_support_blocks.cpp LIBS qv_wave_parser)
