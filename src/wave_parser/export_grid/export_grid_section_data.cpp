// The section data of export tables over curve references, built once here.
#include "wave_parser/export_grid/export_grid_section_data.h"

#include "wave_parser/export_grid/export_grid_section_data_cells_impl.h"
#include "wave_parser/export_grid/export_grid_section_data_impl.h"

template class cExportGridSectionData<qv3::cPostProcessCurveDescription>;
