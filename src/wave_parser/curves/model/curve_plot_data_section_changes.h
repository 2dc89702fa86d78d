// cCurvePlotDataSectionChanges: what identified a data section before a reload of its
// file, and the comparison that sets the section's reload flags afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wave_parser/curves/types/curve_plot_properties.h"

namespace qv3
{

class cCurvePlotDataSection;

// Lives for one reload: taken before the reader runs, compared after it.
class cCurvePlotDataSectionChanges
{
public:
    // The record clear() leaves.
    cCurvePlotDataSectionChanges() = default;
    // The record init(section) leaves.
    explicit cCurvePlotDataSectionChanges(const cCurvePlotDataSection& section);

    // Takes name, indices, run parameters, name switches, analysis type and counts from
    // the section; a variable is valid when it is not marked must-close now.
    void init(const cCurvePlotDataSection& section);
    void clear();
    // Sets the section's name-changed, new-section, variables-added and
    // variables-removed flags from the differences to this record (new is cleared).
    void compareSection(cCurvePlotDataSection& section) const;
    // The record on standard output, one field a line.
    void p() const;

    std::string mName;
    std::uint32_t mStepIndex = 0;
    std::vector<curvePlotProperties::cProperty> mStepParameters;
    std::uint32_t mAlterIndex = 0;
    std::uint32_t mAdditionalDifferentiatorIndex = 0;
    bool mFlagUsesSectionName = false;
    bool mFlagUsesRunIndex = false;  // never set; shown by p() only
    bool mFlagUsesAnalysisType = false;
    std::uint32_t mNumberOfSweepVariables = 0;
    std::uint32_t mNumberOfVariables = 0;
    // 35 when the section has none.
    std::int32_t mAnalysisType = 35;
    // Sweep variables first, then curves: true when not marked must-close at init.
    std::vector<bool> mValidVariables;
};

}  // namespace qv3
