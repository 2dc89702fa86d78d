// qv3::wxWaveReductionConfiguration: the data-reduction part of the post-processing settings
// (relative error tolerance and logic levels of the reduction, symbols and original curve
// of its display), with its property-grid rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wave_parser/analysis/analysis_options.h"

class wxTreeGridProperties;

namespace qv3
{

class cDataBaseSerializer;

// A plain record. The reduction parameters are the first six doubles of an option record
// of kind 6: relative error tolerance, logic 0, 1, X and Z levels, logic rise / fall time.
// Only the display fields and the doubles are stored; a stored vector of fewer than six
// doubles reads back as the six defaults.
class wxWaveReductionConfiguration
{
public:
    // Kind 6 with the six default parameters, original curve shown, both symbols 10.
    wxWaveReductionConfiguration();
    // The same, then update(source).
    explicit wxWaveReductionConfiguration(const cAnalysisOptions& source);

    // Kind 6, the six default parameters, original curve shown, both symbols 10; the other
    // option vectors stay.
    void setDefaults();
    // The doubles exactly six long, holding 0.001, 0, 1, 0.5, 0.3 and 1e-15.
    void setDefaultReductionParameters();
    // Copies source (kind, auxiliary number and all five vectors) when it is of kind 6 and
    // has as many doubles as this record; otherwise nothing changes.
    void update(const cAnalysisOptions& source);
    // flagShowOriginalCurve, inputCurveSymbol, resultCurveSymbol, then the doubles.
    void serializedeserialize(cDataBaseSerializer& serializer);

    // The six parameter rows, bound to the doubles of options (a row past the vector's end
    // shows nothing). The second flag has no effect.
    static void appendReductionComputationParametersToGrid(cAnalysisOptions& options, bool enabled,
                                                           bool flag, wxTreeGridProperties* grid);
    // The group "Data Reduction": the parameter rows and the display rows, the symbols
    // chosen from symbolNames (kept by reference: it must outlive the rows). The flag has
    // no effect.
    void appendReductionConfigToGrid(bool flag, wxTreeGridProperties* grid,
                                     const std::vector<std::string>& symbolNames);

    cAnalysisOptions options;
    // The unprocessed input curve is shown beside the reduced one.
    bool flagShowOriginalCurve = true;
    // Symbol indices drawn on the input and on the reduced curves.
    std::uint32_t inputCurveSymbol = 10;
    std::uint32_t resultCurveSymbol = 10;
};

}  // namespace qv3
