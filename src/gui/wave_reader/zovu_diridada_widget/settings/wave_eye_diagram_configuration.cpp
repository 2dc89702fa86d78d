// The eye-diagram settings: measurement kinds, storage with its completion on reading,
// the repair of the options and their property-grid rows.
#include "gui/wave_reader/zovu_diridada_widget/settings/wave_eye_diagram_configuration.h"

#include <cmath>
#include <iterator>

#include "base/logging/qv_logger.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/settings_record_fields.h"
#include "gui/widgets/tree_grid/tree_grid_properties.h"

namespace
{

const char* const eyeKindTexts[] = {"Ref Cursor",
                                    "Cursor",
                                    "Abs Diff",
                                    "Local Horiz. Mean",
                                    "Local Horiz. Std Dev",
                                    "Local Horiz. 3 Std Dev",
                                    "Local Vert. Mean",
                                    "Local Vert. Std Dev",
                                    "Local Vert. 3 Std Dev",
                                    "Crossing Interval",
                                    "Crossing Amplitude",
                                    "Average High Level",
                                    "Average Low Level",
                                    "Eye Width",
                                    "Eye Height",
                                    "Eye Amplitude",
                                    "Eye SNR",
                                    "Average Rise Time",
                                    "Average Fall Time",
                                    "Min Rise Time",
                                    "Min Fall Time",
                                    "Max Rise Time",
                                    "Max fall Time",
                                    "RMS Jitter",
                                    "Peak to Peak Jitter"};

// The names the trigger-mode row chooses from; the grid keeps them by reference.
const std::vector<std::string>& eyeTriggerModeNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        qv3::cEyeDiagramAnalysisOptions::getTriggerModesAsString(list);
        return list;
    }();
    return names;
}

// Collects the report lines of one repair.
class cEyeRepairReport
{
public:
    void add(const char* line)
    {
        lines += line;
        lines += '\n';
        changed = true;
    }

    std::string lines;
    bool changed = false;
};

}  // namespace

wxWaveEyeDiagramConfiguration::wxWaveEyeDiagramConfiguration()
{
    setDefaults();
}

std::string
wxWaveEyeDiagramConfiguration::getMeasuredEyeDiagramValuesAsShortString(measure_eye_type kind)
{
    return getMeasuredEyeDiagramValuesAsShortString(static_cast<unsigned>(kind));
}

std::string wxWaveEyeDiagramConfiguration::getMeasuredEyeDiagramValuesAsShortString(unsigned kind)
{
    return kind < std::size(eyeKindTexts) ? eyeKindTexts[kind] : "";
}

std::string
wxWaveEyeDiagramConfiguration::getMeasuredEyeDiagramValuesAsString(measure_eye_type kind)
{
    return getMeasuredEyeDiagramValuesAsShortString(kind);
}

std::string wxWaveEyeDiagramConfiguration::getMeasuredEyeDiagramValuesAsString(unsigned kind)
{
    return getMeasuredEyeDiagramValuesAsShortString(kind);
}

bool wxWaveEyeDiagramConfiguration::getMeasuredEyeDiagramValuesEnabled(measure_eye_type kind) const
{
    return getMeasuredEyeDiagramValuesEnabled(static_cast<unsigned>(kind));
}

bool wxWaveEyeDiagramConfiguration::getMeasuredEyeDiagramValuesEnabled(unsigned kind) const
{
    return kind < measuredEyeValuesEnabled.size() && measuredEyeValuesEnabled[kind];
}

void wxWaveEyeDiagramConfiguration::enableMeasuredEyeDiagramValues(measure_eye_type kind, bool on)
{
    enableMeasuredEyeDiagramValues(static_cast<unsigned>(kind), on);
}

void wxWaveEyeDiagramConfiguration::enableMeasuredEyeDiagramValues(unsigned kind, bool on)
{
    if (kind < measuredEyeValuesEnabled.size())
        measuredEyeValuesEnabled[kind] = on;
}

bool wxWaveEyeDiagramConfiguration::getLocalEyeDiagramValuesMeasured() const
{
    using namespace waveEyeDiagramConfiguration;
    for (unsigned kind = measure_eye_local_horizontal_mean;
         kind <= measure_eye_local_vertical_three_standard_deviations; ++kind) {
        if (getMeasuredEyeDiagramValuesEnabled(kind))
            return true;
    }
    return false;
}

void wxWaveEyeDiagramConfiguration::setDefaults()
{
    // A fresh view: its setDefaults would keep the trigger mode and the bin counts.
    options = qv3::cEyeDiagramAnalysisOptions();
    eyeRowHeaderWidth = 70;
    measuredEyeValuesEnabled.assign(getNbMeasuredEyeDiagramValues(), true);
}

void wxWaveEyeDiagramConfiguration::serializedeserialize(qv3::cDataBaseSerializer& serializer)
{
    using settingsRecordFields::serdeser;
    qv3::cAnalysisOptions& record = options.record();
    settingsRecordFields::serdeserRecord(
        serializer,
        [&] {
            serdeser(serializer, record.doubleValues);
            serdeser(serializer, record.flags);
            serdeser(serializer, record.integerValues);
            serdeser(serializer, record.enumValues);
            serdeser(serializer, record.stringValues);
            serdeser(serializer, measuredEyeValuesEnabled);
        },
        [&] {
            options.completeWithDefaults();
            options.resetRestrictToInterval();
            settingsRecordFields::padFlags(measuredEyeValuesEnabled,
                                           getNbMeasuredEyeDiagramValues());
        });
}

bool wxWaveEyeDiagramConfiguration::verifyEyePlotParameters(std::string& report,
                                                            qv3::cQvLogger& logger)
{
    cEyeRepairReport repairs;
    double& period = options.timeInterval();
    if (period <= 0) {
        period = 2e-10;
        repairs.add("eye diagram configuration : time interval < 0");
    }
    double& intervals = options.numberShownIntervals();
    intervals = std::floor(intervals);
    if (intervals <= 0) {
        intervals = 2;
        repairs.add("eye diagram configuration : nb of intervals < 0");
    }
    double& lower = options.levelComputationIntervalLower();
    double& upper = options.levelComputationIntervalUpper();
    if (lower < 0) {
        lower = 0;
        repairs.add("eye diagram configuration : lower level < 0.0");
    }
    if (lower > 100) {
        lower = 100;
        repairs.add("eye diagram configuration : lower level > 100.0");
    }
    if (upper < 0) {
        upper = 0;
        repairs.add("eye diagram configuration : upper level < 0.0");
    }
    if (upper > 100) {
        upper = 100;
        repairs.add("eye diagram configuration : upper level > 100.0");
    }
    if (lower > upper) {
        upper = lower;
        repairs.add("eye diagram configuration : upper level < lower level");
    }
    double& riseLower = options.riseFallTimeComputationLowerThreshold();
    double& riseUpper = options.riseFallTimeComputationUpperThreshold();
    if (riseLower < 0) {
        riseLower = 0;
        repairs.add("eye diagram configuration : rise-fall time lower level < 0.0");
    }
    if (riseLower > 100) {
        riseLower = 100;
        repairs.add("eye diagram configuration : rise-fall time lower level > 100.0");
    }
    if (riseUpper < 0) {
        riseUpper = 0;
        repairs.add("eye diagram configuration : rise-fall time upper level < 0.0");
    }
    if (riseUpper > 100) {
        riseUpper = 100;
        repairs.add("eye diagram configuration : rise-fall time upper level > 100.0");
    }
    if (riseLower > riseUpper) {
        riseUpper = riseLower;
        repairs.add("eye diagram configuration : rise-fall time lower level < upper level");
    }
    if (!repairs.changed)
        return true;
    report = repairs.lines;
    logger.warnMsg("One or several parameters for eye diagram computations was changed due to "
                   "a configuration error.");
    return false;
}

void wxWaveEyeDiagramConfiguration::appendEyeDisplayParametersToGrid(
    qv3::cEyeDiagramAnalysisOptions& options, wxTreeGridProperties* grid, bool enabled)
{
    using view = qv3::cEyeDiagramAnalysisOptions;
    qv3::cAnalysisOptions& record = options.record();
    grid->addBoolVectorProperty("Show Curve Density", record.flags,
                                view::getFlagShowCurveDensityIndex(), enabled);
    grid->addRefVectorProperty("Number of Shown Intervals", record.doubleValues, 2, enabled);
    grid->addBoolVectorProperty("Show Unfolded Curve", record.flags,
                                view::getFlagShowUnfoldedIndex(), enabled);
    grid->addBoolVectorProperty("Show Vertical Cut", record.flags, view::getFlagShowVerticalIndex(),
                                enabled);
    grid->addBoolVectorProperty("Show Horizontal Cut", record.flags,
                                view::getFlagShowHorizontalIndex(), enabled);
    grid->addBoolVectorProperty("Auto Zoom Unfolded Curve", record.flags,
                                view::getFlagAutoZoomUnfoldedIndex(), enabled);
}

void wxWaveEyeDiagramConfiguration::appendEyeComputationParametersToGrid(
    qv3::cEyeDiagramAnalysisOptions& options, wxTreeGridProperties* grid, bool enabled,
    bool withInterval)
{
    using view = qv3::cEyeDiagramAnalysisOptions;
    qv3::cAnalysisOptions& record = options.record();
    grid->addEnumProperty("Trigger Mode", options.triggerMode(), eyeTriggerModeNames(), enabled);
    grid->addRefVectorProperty("Trigger Period", record.doubleValues, 0, enabled)->precision = 20;
    grid->addRefVectorProperty("Rising Edge Trigger Level (in %)", record.doubleValues, 13,
                               enabled);
    grid->addRefVectorProperty("Falling Edge Trigger Level (in %)", record.doubleValues, 14,
                               enabled);
    if (withInterval) {
        grid->addBoolVectorProperty("Restrict Input to Interval", record.flags,
                                    view::getFlagRestrictToIntervalIndex(), enabled);
        grid->addRefVectorProperty("Interval Start", record.doubleValues, 11, enabled);
        grid->addRefVectorProperty("Interval End", record.doubleValues, 12, enabled);
    }
    grid->addRefVectorProperty("Rise / Fall Time Low Level (in %)", record.doubleValues, 9,
                               enabled);
    grid->addRefVectorProperty("Rise / Fall Time High Level (in %)", record.doubleValues, 10,
                               enabled);
}

void wxWaveEyeDiagramConfiguration::appendEyeConfigToGrid(bool withInterval,
                                                          wxTreeGridProperties* grid)
{
    grid->addPropertyWithExpander("Eye Diagram", "");
    grid->addPropertyWithExpander("Computation Parameters", "");
    appendEyeComputationParametersToGrid(options, grid, true, withInterval);
    grid->finishedExpander();
    grid->addPropertyWithExpander("Display Parameters", "");
    appendEyeDisplayParametersToGrid(options, grid, true);
    grid->finishedExpander();
    if (!withInterval) {
        grid->addPropertyWithExpander("Eye Diagram Measured Values", "");
        for (unsigned kind = 0; kind < getNbMeasuredEyeDiagramValues(); ++kind)
            grid->addBoolVectorProperty(getMeasuredEyeDiagramValuesAsString(kind),
                                        measuredEyeValuesEnabled, kind, true);
        grid->finishedExpander();
    }
    grid->finishedExpander();
}
