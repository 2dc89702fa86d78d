// browserConfiguration::wxFilterRules: the data browser's filter rule of one run parameter
// or sweep variable (every value text met, each with a shown flag, and a numeric range on
// the real and imaginary part, browserConfiguration::wxNumericalFilter).
#pragma once

#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qv3
{
class cCurvePlotDataSection;
class cCurvePlotVariable;
}  // namespace qv3

namespace browserConfiguration
{

// A range on the real and one on the imaginary part of a value; NaN bounds are unset. A
// pair whose maximum lies below its minimum excludes the gap between them.
class wxNumericalFilter
{
public:
    // All four NaN, then the given values in the order real minimum, real maximum,
    // imaginary minimum, imaginary maximum; further values are ignored.
    void set(const std::vector<double>& bounds);
    // The real part against the real bounds, then the imaginary part against the imaginary
    // ones. A part passes when it or one of its bounds is NaN; otherwise when it lies within
    // minimum and maximum (ends included), or, for an excluded gap, outside it (ends
    // included).
    bool checkVerifiesRule(double re, double im) const;
    // All four NaN.
    void clear();

    double realMinimum = std::numeric_limits<double>::quiet_NaN();
    double realMaximum = std::numeric_limits<double>::quiet_NaN();
    double imaginaryMinimum = std::numeric_limits<double>::quiet_NaN();
    double imaginaryMaximum = std::numeric_limits<double>::quiet_NaN();
};

// One rule, a value type: copies carry every member. Value texts are unique and kept in
// the order they were first met; valueIndex maps each to its position (byte-wise order of
// the texts as key).
class wxFilterRules
{
public:
    // The rule of that name: no values, unset range, all-values switch on.
    explicit wxFilterRules(const std::string& name);

    // Appends the text with its shown flag; false, and nothing changes, for an empty text or
    // one already listed (its flag stays).
    bool addParameterFilter(const std::string& text, bool shown);
    // Adds the display text of every value of the sweep variable, shown; texts already
    // listed keep their flags.
    void addParameterFilter(const qv3::cCurvePlotDataSection& section,
                            const qv3::cCurvePlotVariable& sweepVariable);
    // The range from the values (wxNumericalFilter::set); true.
    bool addParameterFilter(const std::vector<double>& bounds);
    bool setParameterFilter(const std::vector<double>& bounds);
    // Sets the shown flag of a listed text and answers true; false for a text not listed.
    bool setParameterFilter(const std::string& text, bool shown);
    // The all-values switch and every value's shown flag to shown.
    void setAll(bool shown);
    // Every value shown and the all-values switch on; the range unset when asked.
    void clearFilterRule(bool clearRange);
    // A listed text whose flag is off fails; any other value (listed and shown, or not
    // listed) is judged by the range.
    bool checkVerifiesRule(const std::string& text, double re, double im) const;

    wxNumericalFilter numericalFilter;
    // The run parameter or sweep variable the rule belongs to; identifies it in its list.
    std::string name;
    std::map<std::string, unsigned> valueIndex;
    // (value text, shown), in the order first met.
    std::vector<std::pair<std::string, bool>> values;
    // The filter grid's all-values switch.
    bool flagAll = true;
};

}  // namespace browserConfiguration
