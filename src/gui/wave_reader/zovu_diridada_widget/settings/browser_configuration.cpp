// The data browser's settings: grouping order and its storage, rule order, the rebuild of
// the rules from the open data, filters by name and the checks of the tree building.
#include "gui/wave_reader/zovu_diridada_widget/settings/browser_configuration.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <limits>
#include <sstream>

#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command_text.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/settings_record_fields.h"
#include "settings/data_base_contents_types.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"

namespace
{

using browserConfiguration::wxFilterRules;

const char* const browserPriorityTexts[] = {"File name",
                                            "Section name",
                                            "Analysis type",
                                            "Section alter index",
                                            "Section run index or parameter",
                                            "Additional section index",
                                            "Additional sweep variable value",
                                            "Curve name"};
constexpr std::uint32_t browserPriorityCount = std::size(browserPriorityTexts);

std::vector<std::uint32_t> defaultGroupPriorities()
{
    std::vector<std::uint32_t> order(browserPriorityCount);
    for (std::uint32_t i = 0; i < browserPriorityCount; ++i)
        order[i] = i;
    return order;
}

// The order holds each level exactly once.
bool checkIsPriorityPermutation(const std::vector<std::uint32_t>& order)
{
    if (order.size() != browserPriorityCount)
        return false;
    std::vector<bool> seen(browserPriorityCount, false);
    for (const std::uint32_t priority : order) {
        if (priority >= browserPriorityCount || seen[priority])
            return false;
        seen[priority] = true;
    }
    return true;
}

template <class T>
bool swapRuleWithNext(std::vector<T>& list, unsigned position)
{
    if (static_cast<std::size_t>(position) + 1 >= list.size())
        return false;
    std::swap(list[position], list[position + 1]);
    return true;
}

template <class T>
bool swapRuleWithPrevious(std::vector<T>& list, unsigned position)
{
    if (position == 0 || position >= list.size())
        return false;
    std::swap(list[position - 1], list[position]);
    return true;
}

// The rules named first in the given order (missing ones made, repeats skipped), the
// others behind them in their order.
bool reorderRules(std::vector<wxFilterRules>& rules, const std::vector<std::string>& names)
{
    if (names.empty())
        return false;
    std::vector<std::size_t> order;
    std::vector<bool> placed(rules.size(), false);
    for (const std::string& name : names) {
        const auto found = std::find_if(rules.begin(), rules.end(),
                                        [&name](const wxFilterRules& r) { return r.name == name; });
        std::size_t position = static_cast<std::size_t>(found - rules.begin());
        if (found == rules.end()) {
            rules.emplace_back(name);
            placed.push_back(false);
        }
        if (placed[position])
            continue;
        placed[position] = true;
        order.push_back(position);
    }
    for (std::size_t position = 0; position < rules.size(); ++position) {
        if (!placed[position])
            order.push_back(position);
    }
    std::vector<wxFilterRules> reordered;
    reordered.reserve(rules.size());
    for (const std::size_t position : order)
        reordered.push_back(rules[position]);
    rules = std::move(reordered);
    return true;
}

// The value text of a run-parameter property, and its real and imaginary parts.
std::string runParameterValueText(const qv3::curvePlotProperties::cProperty& property, double& re,
                                  double& im)
{
    std::ostringstream text;
    property.dumpNumericValue(text, re, im);
    return text.str();
}

std::string runParameterValueText(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// The run-parameter property a position of the section's list names; null when the
// position or the property index it holds lies beyond the lists.
const qv3::curvePlotProperties::cProperty* runParameterAt(const qv3::cCurvePlotDataSection& section,
                                                          unsigned position)
{
    if (position >= section.mStepParameters.size())
        return nullptr;
    const std::uint32_t index = section.mStepParameters[position];
    const auto& properties = section.mProperties.getProperties();
    return index < properties.size() ? &properties[index] : nullptr;
}

// Removes the rules whose mark is clear; the others keep their order.
void removeUnmarkedRules(std::vector<wxFilterRules>& rules, const std::vector<bool>& marks)
{
    std::vector<wxFilterRules> kept;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (i < marks.size() && marks[i])
            kept.push_back(std::move(rules[i]));
    }
    rules = std::move(kept);
}

void setRuleMark(std::vector<bool>& marks, unsigned position)
{
    if (marks.size() <= position)
        marks.resize(position + 1, false);
    marks[position] = true;
}

constexpr double browserNotANumber = std::numeric_limits<double>::quiet_NaN();

}  // namespace

wxBrowserConfiguration::wxBrowserConfiguration()
{
    setDefaults();
}

// ---- storage ---------------------------------------------------------------------------------

int wxBrowserConfiguration::getDbType()
{
    return static_cast<int>(qv3::dataBaseContentsTypes::viewer_browser_configuration);
}

void wxBrowserConfiguration::setDefaults()
{
    groupPriorities = defaultGroupPriorities();
}

void wxBrowserConfiguration::serializedeserialize(qv3::cDataBaseSerializer& serializer)
{
    using settingsRecordFields::serdeser;
    serdeser(serializer, groupPriorities);
    if (!serializer.serializing && !checkIsPriorityPermutation(groupPriorities)) {
        // The tree indexes its levels by priority: an order that is not a permutation of
        // the eight levels is replaced, and the repaired record saved again.
        setDefaults();
        copyToConfigToBeSaved();
    }
    serdeser(serializer, reservedValue);
}

void wxBrowserConfiguration::serialize(qv3::cDataBaseSerializer& serializer)
{
    serializer.serializing = true;
    serializedeserialize(serializer);
}

void wxBrowserConfiguration::deserialize(qv3::cDataBaseSerializer& serializer)
{
    serializer.serializing = false;
    copyFromToBeSaved();
    serializedeserialize(serializer);
}

// ---- grouping order ----------------------------------------------------------------------------

std::string wxBrowserConfiguration::browserPriorityToString(std::uint32_t priority)
{
    return priority < browserPriorityCount ? browserPriorityTexts[priority] : "";
}

std::uint32_t wxBrowserConfiguration::getGroupPriority(unsigned position) const
{
    return position < groupPriorities.size() ? groupPriorities[position]
                                             : browserConfiguration::priority_curve_name;
}

std::string wxBrowserConfiguration::getGroupPriorityAsString(unsigned position) const
{
    return position < groupPriorities.size() ? browserPriorityToString(groupPriorities[position])
                                             : "";
}

std::uint32_t wxBrowserConfiguration::findGroupPriority(const std::string& text)
{
    const std::string wanted = zovuDiridadaCommandParser::toLowerAsciiCopy(text);
    for (std::uint32_t priority = 0; priority < browserPriorityCount; ++priority) {
        if (zovuDiridadaCommandParser::toLowerAsciiCopy(browserPriorityTexts[priority]) == wanted)
            return priority;
    }
    return 0xFFFFFFFFu;
}

bool wxBrowserConfiguration::checkFileNameIsTopPriority() const
{
    return !groupPriorities.empty() &&
           groupPriorities.front() == browserConfiguration::priority_file_name;
}

bool wxBrowserConfiguration::checkCurveNameIsBottomPriority() const
{
    return !groupPriorities.empty() &&
           groupPriorities.back() == browserConfiguration::priority_curve_name;
}

bool wxBrowserConfiguration::checkPrioritiesAreStandard() const
{
    return checkFileNameIsTopPriority() && checkCurveNameIsBottomPriority();
}

bool wxBrowserConfiguration::moveGroupPriorityUp(unsigned position)
{
    return swapRuleWithPrevious(groupPriorities, position);
}

bool wxBrowserConfiguration::moveGroupPriorityDown(unsigned position)
{
    return swapRuleWithNext(groupPriorities, position);
}

// ---- rule order --------------------------------------------------------------------------------

bool wxBrowserConfiguration::setRunParameterOrder(const std::vector<std::string>& names)
{
    return reorderRules(runParameterRules, names);
}

bool wxBrowserConfiguration::setSweepVariableOrder(const std::vector<std::string>& names)
{
    return reorderRules(sweepVariableRules, names);
}

bool wxBrowserConfiguration::moveRunParameterUp(unsigned position)
{
    return swapRuleWithPrevious(runParameterRules, position);
}

bool wxBrowserConfiguration::moveRunParameterDown(unsigned position)
{
    return swapRuleWithNext(runParameterRules, position);
}

bool wxBrowserConfiguration::moveSweepVariableUp(unsigned position)
{
    return swapRuleWithPrevious(sweepVariableRules, position);
}

bool wxBrowserConfiguration::moveSweepVariableDown(unsigned position)
{
    return swapRuleWithNext(sweepVariableRules, position);
}

// ---- rule maintenance --------------------------------------------------------------------------

unsigned wxBrowserConfiguration::findOrAppendRule(std::vector<wxFilterRules>& rules,
                                                  const std::string& name)
{
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (rules[i].name == name)
            return static_cast<unsigned>(i);
    }
    rules.emplace_back(name);
    return static_cast<unsigned>(rules.size() - 1);
}

void wxBrowserConfiguration::insertSectionRules(const qv3::cCurvePlotDataSection& section,
                                                std::vector<bool>& runParameterMarks,
                                                std::vector<bool>& sweepVariableMarks)
{
    for (unsigned position = 0; position < section.mStepParameters.size(); ++position) {
        const qv3::curvePlotProperties::cProperty* property = runParameterAt(section, position);
        if (property == nullptr ||
            property->mType != qv3::curvePlotProperties::property_run_parameter)
            continue;
        double re = browserNotANumber;
        double im = browserNotANumber;
        const std::string text = runParameterValueText(*property, re, im);
        if (property->mName.empty())
            continue;
        const unsigned rule = findOrAppendRule(runParameterRules, property->mName);
        runParameterRules[rule].addParameterFilter(text, true);
        setRuleMark(runParameterMarks, rule);
    }
    if (section.mSweepVariables.size() < 2)
        return;
    for (const qv3::cCurvePlotSweepVariable& sweepVariable : section.mSweepVariables) {
        if (sweepVariable.mName.empty())
            continue;
        const unsigned rule = findOrAppendRule(sweepVariableRules, sweepVariable.mName);
        sweepVariableRules[rule].addParameterFilter(section, sweepVariable);
        setRuleMark(sweepVariableMarks, rule);
    }
}

void wxBrowserConfiguration::insertSweepVariables(const qv3::cCurvePlotDataSection& section)
{
    std::vector<bool> runParameterMarks;
    std::vector<bool> sweepVariableMarks;
    insertSectionRules(section, runParameterMarks, sweepVariableMarks);
}

void wxBrowserConfiguration::insertSweepVariables(const qv3::cCurvePlotDataFile& container)
{
    std::vector<bool> runParameterMarks(runParameterRules.size(), false);
    std::vector<bool> sweepVariableMarks(sweepVariableRules.size(), false);
    for (const qv3::cCurvePlotDataSection& section : container.mDataSections)
        insertSectionRules(section, runParameterMarks, sweepVariableMarks);
    removeUnmarkedRules(runParameterRules, runParameterMarks);
    removeUnmarkedRules(sweepVariableRules, sweepVariableMarks);
}

void wxBrowserConfiguration::insertRunParameters(const runParameterList& parameters,
                                                 std::vector<bool>& found)
{
    for (const auto& [name, value] : parameters) {
        if (name.empty())
            continue;
        const unsigned rule = findOrAppendRule(runParameterRules, name);
        runParameterRules[rule].addParameterFilter(runParameterValueText(value), true);
        setRuleMark(found, rule);
    }
}

void wxBrowserConfiguration::clearRules()
{
    for (std::vector<wxFilterRules>* rules : {&runParameterRules, &sweepVariableRules}) {
        for (wxFilterRules& rule : *rules) {
            rule.values.clear();
            rule.valueIndex.clear();
            rule.flagAll = true;
        }
    }
}

void wxBrowserConfiguration::removeAllRules()
{
    runParameterRules.clear();
    sweepVariableRules.clear();
}

void wxBrowserConfiguration::p() const
{
    for (const wxFilterRules& rule : sweepVariableRules)
        std::cout << rule.name << ' ';
    std::cout << std::endl;
}

// ---- filters by name ---------------------------------------------------------------------------

bool wxBrowserConfiguration::setParameterFilter(const std::string& name, const std::string& text,
                                                bool shown)
{
    wxFilterRules& rule = runParameterRules[findOrAppendRule(runParameterRules, name)];
    if (!rule.setParameterFilter(text, shown))
        rule.addParameterFilter(text, shown);
    return true;
}

bool wxBrowserConfiguration::setSweepVariableFilter(const std::string& name,
                                                    const std::string& text, bool shown)
{
    wxFilterRules& rule = sweepVariableRules[findOrAppendRule(sweepVariableRules, name)];
    if (!rule.setParameterFilter(text, shown))
        rule.addParameterFilter(text, shown);
    return true;
}

bool wxBrowserConfiguration::setParameterFilter(const std::string& name,
                                                const std::vector<double>& bounds)
{
    return runParameterRules[findOrAppendRule(runParameterRules, name)].setParameterFilter(bounds);
}

bool wxBrowserConfiguration::setSweepVariableFilter(const std::string& name,
                                                    const std::vector<double>& bounds)
{
    return sweepVariableRules[findOrAppendRule(sweepVariableRules, name)].setParameterFilter(
        bounds);
}

// ---- checks ------------------------------------------------------------------------------------

bool wxBrowserConfiguration::checkVerifiesParameterFilterRules(
    const qv3::curvePlotProperties::cProperty& property, unsigned rulePosition) const
{
    if (rulePosition >= runParameterRules.size())
        return true;
    double re = browserNotANumber;
    double im = browserNotANumber;
    const std::string text = runParameterValueText(property, re, im);
    return runParameterRules[rulePosition].checkVerifiesRule(text, re, im);
}

bool wxBrowserConfiguration::checkVerifiesParameterFilterRules(
    const qv3::cCurvePlotDataSection& section, const std::vector<unsigned>& runParameterPositions,
    const std::vector<unsigned>& rulePositions) const
{
    const std::size_t count = std::min(runParameterPositions.size(), rulePositions.size());
    for (std::size_t i = 0; i < count; ++i) {
        const qv3::curvePlotProperties::cProperty* property =
            runParameterAt(section, runParameterPositions[i]);
        if (property == nullptr)
            continue;
        if (!checkVerifiesParameterFilterRules(*property, rulePositions[i]))
            return false;
    }
    return true;
}

bool wxBrowserConfiguration::checkVerifiesParameterFilterRules(
    const runParameterList& parameters, const std::vector<unsigned>& rulePositions,
    unsigned index) const
{
    if (index >= parameters.size() || rulePositions.size() != parameters.size())
        return true;
    const unsigned rulePosition = rulePositions[index];
    if (rulePosition >= runParameterRules.size())
        return true;
    const double value = parameters[index].second;
    return runParameterRules[rulePosition].checkVerifiesRule(runParameterValueText(value), value,
                                                             browserNotANumber);
}

bool wxBrowserConfiguration::checkVerifiesParameterFilterRules(
    const runParameterList& parameters, const std::vector<unsigned>& rulePositions) const
{
    for (unsigned index = 0; index < parameters.size(); ++index) {
        if (!checkVerifiesParameterFilterRules(parameters, rulePositions, index))
            return false;
    }
    return true;
}

bool wxBrowserConfiguration::checkVerifiesSweepFilterRules(
    const std::string& text, double re, double im, const std::vector<unsigned>& rulePositions,
    unsigned depth) const
{
    if (depth >= rulePositions.size() || rulePositions[depth] >= sweepVariableRules.size())
        return true;
    return sweepVariableRules[rulePositions[depth]].checkVerifiesRule(text, re, im);
}

bool wxBrowserConfiguration::checkVerifiesSweepFilterRules(
    const std::string& text, const std::vector<unsigned>& rulePositions, unsigned depth) const
{
    return checkVerifiesSweepFilterRules(text, browserNotANumber, browserNotANumber, rulePositions,
                                         depth);
}
