// The table exporter over the export driver's table of curve references, compiled once.
#include "wave_parser/export_grid/export_grid_data.h"
#include "wave_parser/export_grid/formats/grid_exporter_impl.h"
#include "wave_parser/export_grid/formats/grid_exporter_marlex_impl.h"
#include "wave_parser/export_grid/formats/grid_exporter_matlab_impl.h"
#include "wave_parser/export_grid/formats/grid_exporter_plugin_impl.h"
#include "wave_parser/export_grid/formats/grid_exporter_pwf_impl.h"
#include "wave_parser/export_grid/formats/grid_exporter_spice_impl.h"
#include "wave_parser/export_grid/formats/grid_exporter_tdms_impl.h"
#include "wave_parser/export_grid/formats/grid_exporter_text_tables_impl.h"
#include "wave_parser/export_grid/formats/grid_exporter_vcd_impl.h"

namespace qv3
{

template class gridExporter::cTextTableSettings<cExportGridData>;
template class cGridExporter<cExportGridData>;

}  // namespace qv3
