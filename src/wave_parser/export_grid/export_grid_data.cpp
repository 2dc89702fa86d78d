// The export table over curve references: the list template built once here.
#include "wave_parser/export_grid/export_grid_data.h"

#include "wave_parser/export_grid/export_grid_list_cells_impl.h"
#include "wave_parser/export_grid/export_grid_list_impl.h"

template class cExportGridList<cExportGridSectionData<qv3::cPostProcessCurveDescription>,
                               qv3::cPostProcessCurveDescription>;

cExportGridData::cExportGridData()
{
    clear(true);
}

bool cExportGridData::addCurveToPlotData(const qv3::cPostProcessCurveDescription& description,
                                         complex_data_conversion_type conversion)
{
    return addCurveToPlotDataImpl(description, conversion);
}

bool cExportGridData::splitComplexCurves()
{
    return splitComplexCurvesImpl();
}

bool cExportGridData::checkIfSweepDataTypesCorrespond(
    const qv3::cCurvePlotDataSection& section, const qv3::cPostProcessCurveDescription& description,
    bool usedByParameterizedCurve)
{
    return checkIfSweepDataTypesCorrespondImpl(section, description, usedByParameterizedCurve);
}

void cExportGridData::clear(bool resetAlgebraicDefaults)
{
    cExportGridList::clear(resetAlgebraicDefaults);
}

void cExportGridData::create()
{
    cExportGridList::create();
}

void cExportGridData::incrementIndexArray(const std::vector<unsigned>& permutation,
                                          std::vector<unsigned>& indices, unsigned start) const
{
    const auto at = [&](std::size_t k) -> unsigned* {
        if (k >= permutation.size() || permutation[k] >= indices.size())
            return nullptr;
        return &indices[permutation[k]];
    };
    if (unsigned* index = at(start))
        ++*index;
    for (std::size_t k = std::size_t{start} + 1; k < getNumberOfSweepVariables(); ++k)
        if (unsigned* index = at(k))
            *index = 0;
}
