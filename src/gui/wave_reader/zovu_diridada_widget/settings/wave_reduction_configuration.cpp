// The data-reduction settings: defaults, copies from a page's options, storage and rows.
#include "gui/wave_reader/zovu_diridada_widget/settings/wave_reduction_configuration.h"

#include <iterator>

#include "gui/wave_reader/zovu_diridada_widget/settings/settings_record_fields.h"
#include "gui/widgets/tree_grid/tree_grid_properties.h"

namespace qv3
{

namespace
{

// Row labels of the six reduction parameters, in entry order.
const char* const reductionParameterLabels[] = {
    "Relative Error Tolerance", "Logic 0 Level", "Logic 1 Level", "Logic X Level", "Logic Z Level",
    "Logic Rise-Fall Time"};
constexpr std::size_t reductionParameterCount = std::size(reductionParameterLabels);

}  // namespace

wxWaveReductionConfiguration::wxWaveReductionConfiguration()
{
    options.kind = analysisOptions::kind_data_reduction;
    setDefaultReductionParameters();
}

wxWaveReductionConfiguration::wxWaveReductionConfiguration(const cAnalysisOptions& source)
    : wxWaveReductionConfiguration()
{
    update(source);
}

void wxWaveReductionConfiguration::setDefaults()
{
    options.kind = analysisOptions::kind_data_reduction;
    setDefaultReductionParameters();
    flagShowOriginalCurve = true;
    inputCurveSymbol = 10;
    resultCurveSymbol = 10;
}

void wxWaveReductionConfiguration::setDefaultReductionParameters()
{
    options.doubleValues = {0.001, 0.0, 1.0, 0.5, 0.3, 1e-15};
}

void wxWaveReductionConfiguration::update(const cAnalysisOptions& source)
{
    if (source.kind != analysisOptions::kind_data_reduction ||
        source.doubleValues.size() != options.doubleValues.size())
        return;
    options = source;
}

void wxWaveReductionConfiguration::serializedeserialize(cDataBaseSerializer& serializer)
{
    using settingsRecordFields::serdeser;
    settingsRecordFields::serdeserRecord(
        serializer,
        [&] {
            serdeser(serializer, flagShowOriginalCurve);
            serdeser(serializer, inputCurveSymbol);
            serdeser(serializer, resultCurveSymbol);
            serdeser(serializer, options.doubleValues);
        },
        [&] {
            if (options.doubleValues.size() < reductionParameterCount)
                setDefaultReductionParameters();
        });
}

void wxWaveReductionConfiguration::appendReductionComputationParametersToGrid(
    cAnalysisOptions& options, bool enabled, bool /*flag*/, wxTreeGridProperties* grid)
{
    for (unsigned entry = 0; entry < reductionParameterCount; ++entry)
        grid->addRefVectorProperty(reductionParameterLabels[entry], options.doubleValues, entry,
                                   enabled);
}

void wxWaveReductionConfiguration::appendReductionConfigToGrid(
    bool flag, wxTreeGridProperties* grid, const std::vector<std::string>& symbolNames)
{
    grid->addPropertyWithExpander("Data Reduction", "");
    appendReductionComputationParametersToGrid(options, true, flag, grid);
    grid->addEnumProperty("Add Symbols To Resulting Curves", resultCurveSymbol, symbolNames, true);
    grid->addRefProperty("Show Original Curve", flagShowOriginalCurve, true);
    grid->addEnumProperty("Add Symbols To Original Curves", inputCurveSymbol, symbolNames, true);
    grid->finishedExpander();
}

}  // namespace qv3
