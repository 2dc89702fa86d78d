// The data browser's filter rules: value lists with shown flags and numeric ranges.
#include "gui/wave_reader/zovu_diridada_widget/settings/browser_filter_rules.h"

#include <cmath>
#include <iterator>

#include "wave_parser/curves/model/curve_plot_variable.h"

namespace browserConfiguration
{

namespace
{

// One part of a value against its pair of bounds.
bool checkPartVerifiesRange(double value, double minimum, double maximum)
{
    if (std::isnan(value) || std::isnan(minimum) || std::isnan(maximum))
        return true;
    if (maximum >= minimum)
        return minimum <= value && value <= maximum;
    return value <= maximum || value >= minimum;
}

}  // namespace

void wxNumericalFilter::set(const std::vector<double>& bounds)
{
    clear();
    double* const targets[] = {&realMinimum, &realMaximum, &imaginaryMinimum, &imaginaryMaximum};
    for (std::size_t i = 0; i < bounds.size() && i < std::size(targets); ++i)
        *targets[i] = bounds[i];
}

bool wxNumericalFilter::checkVerifiesRule(double re, double im) const
{
    return checkPartVerifiesRange(re, realMinimum, realMaximum) &&
           checkPartVerifiesRange(im, imaginaryMinimum, imaginaryMaximum);
}

void wxNumericalFilter::clear()
{
    realMinimum = std::numeric_limits<double>::quiet_NaN();
    realMaximum = realMinimum;
    imaginaryMinimum = realMinimum;
    imaginaryMaximum = realMinimum;
}

wxFilterRules::wxFilterRules(const std::string& name) : name(name) {}

bool wxFilterRules::addParameterFilter(const std::string& text, bool shown)
{
    if (text.empty() || valueIndex.count(text) != 0)
        return false;
    valueIndex.emplace(text, static_cast<unsigned>(values.size()));
    values.emplace_back(text, shown);
    return true;
}

void wxFilterRules::addParameterFilter(const qv3::cCurvePlotDataSection& section,
                                       const qv3::cCurvePlotVariable& sweepVariable)
{
    const std::uint64_t count = sweepVariable.getNumberOfValues();
    for (std::uint64_t i = 0; i < count; ++i)
        addParameterFilter(sweepVariable.getValueAsString(section, i), true);
}

bool wxFilterRules::addParameterFilter(const std::vector<double>& bounds)
{
    numericalFilter.set(bounds);
    return true;
}

bool wxFilterRules::setParameterFilter(const std::vector<double>& bounds)
{
    numericalFilter.set(bounds);
    return true;
}

bool wxFilterRules::setParameterFilter(const std::string& text, bool shown)
{
    const auto found = valueIndex.find(text);
    if (found == valueIndex.end())
        return false;
    values[found->second].second = shown;
    return true;
}

void wxFilterRules::setAll(bool shown)
{
    flagAll = shown;
    for (auto& value : values)
        value.second = shown;
}

void wxFilterRules::clearFilterRule(bool clearRange)
{
    if (clearRange)
        numericalFilter.clear();
    setAll(true);
}

bool wxFilterRules::checkVerifiesRule(const std::string& text, double re, double im) const
{
    const auto found = valueIndex.find(text);
    if (found != valueIndex.end() && !values[found->second].second)
        return false;
    return numericalFilter.checkVerifiesRule(re, im);
}

}  // namespace browserConfiguration
