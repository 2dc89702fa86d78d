// The section data of export tables over curve references, built once here, and the
// installed recomputation of algebraic curves.
#include "wave_parser/export_grid/export_grid_section_data.h"

#include <atomic>

#include "wave_parser/export_grid/export_grid_section_data_cells_impl.h"
#include "wave_parser/export_grid/export_grid_section_data_impl.h"

namespace exportGridSectionData
{

namespace
{

std::atomic<algebraicCurveUpdater> installedUpdater{nullptr};

}  // namespace

void setAlgebraicCurveUpdater(algebraicCurveUpdater updater)
{
    installedUpdater.store(updater);
}

algebraicCurveUpdater getAlgebraicCurveUpdater()
{
    return installedUpdater.load();
}

}  // namespace exportGridSectionData

template class cExportGridSectionData<qv3::cPostProcessCurveDescription>;
