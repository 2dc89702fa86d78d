// The eye-diagram options: defaults, the restriction to an interval, and the trigger modes
// with their names and the edges they use.
#include "wave_parser/analysis/eye/eye_diagram_analysis_options.h"

#include "base/core/qv_numbers.h"

#include <initializer_list>
#include <iterator>
#include <limits>
#include <utility>

#include "base/text/qv_string.h"

namespace qv3
{

namespace
{

const char* const triggerModeNames[] = {
    "Automatic trigger period",
    "User defined period",
    "Auto trigger rising edge",
    "Auto trigger falling edge",
    "Auto trigger both edges",
    "Use rising edges of first curve as trigger",
    "Use falling edges of first curve as trigger",
    "Use both edges of first curve as trigger",
    "Auto synchronize rising edge",
    "Auto synchronize falling edge",
    "Auto synchronize both edges",
    "Use rising edges of first curve for synchronization",
    "Use falling edges of first curve for synchronization",
    "Use both edges of first curve for synchronization",
};

constexpr std::uint32_t modes(std::initializer_list<std::uint32_t> list)
{
    std::uint32_t bits = 0;
    for (const std::uint32_t m : list)
        bits |= std::uint32_t{1} << m;
    return bits;
}

using analysisOptions::completeVector;


}  // namespace

cEyeDiagramAnalysisOptions::cEyeDiagramAnalysisOptions()
{
    options.clearOptionVectors();
    completeWithDefaults();
}

cEyeDiagramAnalysisOptions::cEyeDiagramAnalysisOptions(const cAnalysisOptions& record)
{
    if (record.kind == analysisOptions::kind_eye_diagram)
        options = record;
    else
        options.clearOptionVectors();
    completeWithDefaults();
}

void cEyeDiagramAnalysisOptions::completeWithDefaults()
{
    options.kind = analysisOptions::kind_eye_diagram;
    completeVector<std::uint32_t>(options.enumValues,
                                  {0, 0, eyeDiagramAnalysisOptions::trigger_automatic_period});
    completeVector<double>(options.doubleValues, {2e-10, 2, 2, 0, 1, 0, 1, 40, 60, 20, 80,
                                                  notANumber, notANumber, 50, 50});
    completeVector<bool>(options.flags, {true, false, false, true, true, false});
}

void cEyeDiagramAnalysisOptions::setDefaults()
{
    options.clearOptionVectors();
    completeWithDefaults();
}

void cEyeDiagramAnalysisOptions::restrictToInterval(double start, double end)
{
    setFlagRestrictToInterval(true);
    setIntervalStart(start);
    setIntervalEnd(end);
}

void cEyeDiagramAnalysisOptions::resetRestrictToInterval()
{
    setFlagRestrictToInterval(false);
    setIntervalStart(notANumber);
    setIntervalEnd(notANumber);
}

void cEyeDiagramAnalysisOptions::setTriggerMode(const std::string& name)
{
    cQvString wanted(name);
    wanted.lowerCase();
    wanted.replaceAll('_', ' ');
    setTriggerMode(eyeDiagramAnalysisOptions::trigger_automatic_period);
    for (std::uint32_t mode = 0; mode < std::size(triggerModeNames); ++mode) {
        cQvString candidate(triggerModeNames[mode]);
        candidate.lowerCase();
        if (candidate.compare(wanted)) {
            setTriggerMode(mode);
            return;
        }
    }
}

std::string cEyeDiagramAnalysisOptions::getTriggerModeAsString(std::uint32_t mode)
{
    return mode < std::size(triggerModeNames) ? triggerModeNames[mode] : "";
}

void cEyeDiagramAnalysisOptions::getTriggerModesAsString(std::vector<std::string>& list)
{
    list.clear();
    for (std::uint32_t mode = 0;; ++mode) {
        std::string name = getTriggerModeAsString(mode);
        if (name.empty())
            return;
        list.push_back(std::move(name));
    }
}

bool cEyeDiagramAnalysisOptions::checkModeIn(std::uint32_t set) const
{
    const std::uint32_t mode = getTriggerMode();
    return mode < 32 && (set >> mode & 1u) != 0;
}

bool cEyeDiagramAnalysisOptions::checkAutoCorrectInterval() const
{
    return checkModeIn(modes({0}));
}

bool cEyeDiagramAnalysisOptions::checkSynchronization() const
{
    return checkModeIn(modes({8, 9, 10, 11, 12, 13}));
}

bool cEyeDiagramAnalysisOptions::checkRisingEdgeTrigger() const
{
    return checkModeIn(modes({2, 4, 5, 7, 8, 10, 11, 13}));
}

bool cEyeDiagramAnalysisOptions::checkFallingEdgeTrigger() const
{
    return checkModeIn(modes({3, 4, 6, 7, 9, 10, 12, 13}));
}

bool cEyeDiagramAnalysisOptions::checkExternalTrigger() const
{
    return checkModeIn(modes({5, 6, 7, 11, 12, 13}));
}

bool cEyeDiagramAnalysisOptions::checkAutoTrigger() const
{
    return checkModeIn(modes({2, 3, 4, 8, 9, 10}));
}

}  // namespace qv3
