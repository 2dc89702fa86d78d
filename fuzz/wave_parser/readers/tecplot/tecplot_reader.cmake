# Arbitrary text for the TecPlot ASCII reader: mapped through the glue and buffered.
qv_add_fuzz(tecplot_reader
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tecplot_reader.cpp LIBS qv_wave_parser)
