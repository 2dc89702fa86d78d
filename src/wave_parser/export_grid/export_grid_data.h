// cExportGridData: the export table the curve export driver fills with curve references
// and hands to the table writers (waveform data).
#pragma once

#include <vector>

#include "wave_parser/export_grid/export_grid_list.h"
#include "wave_parser/export_grid/export_grid_section_data.h"
#include "wave_parser/curves/model/post_process_curve_description.h"

extern template class cExportGridList<cExportGridSectionData<qv3::cPostProcessCurveDescription>,
                                      qv3::cPostProcessCurveDescription>;

// The table over curve references. Nothing is selected in an export, so every column and
// row is exported; the selection hooks of the viewer's table have fixed answers here.
class cExportGridData
    : public cExportGridList<cExportGridSectionData<qv3::cPostProcessCurveDescription>,
                             qv3::cPostProcessCurveDescription>
{
public:
    using section_data_type = cExportGridSectionData<qv3::cPostProcessCurveDescription>;

    // Settings at their defaults, then clear(true).
    cExportGridData();

    bool addCurveToPlotData(const qv3::cPostProcessCurveDescription& description,
                            complex_data_conversion_type conversion);
    bool splitComplexCurves();
    bool checkIfSweepDataTypesCorrespond(const qv3::cCurvePlotDataSection& section,
                                         const qv3::cPostProcessCurveDescription& description,
                                         bool usedByParameterizedCurve);
    void clear(bool resetAlgebraicDefaults);
    void create();

    bool checkIfCurvesAreSelected() const { return false; }
    bool checkIfCellsAreSelected() const { return false; }
    void initializeTmpSweepValues(sweep_values&) const {}
    void computeSweepPermutationArray(const section_data_type&, std::vector<unsigned>&) const {}
    // One odometer step: index permutation[start] grows by 1 and the indices at
    // permutation[k] for k from start + 1 to the last sweep column become 0.
    void incrementIndexArray(const std::vector<unsigned>& permutation,
                             std::vector<unsigned>& indices, unsigned start) const;
};
