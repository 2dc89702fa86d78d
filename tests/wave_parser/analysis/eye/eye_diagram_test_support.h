// Test support of the eye-diagram analysis: a stand-in for the owner of an eye plot (which
// no feature provides yet) running the analysis in its order, and the signals of
// eye_diagram_reference.py.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "base/core/qv_numbers.h"
#include "support/numeric_reference.h"
#include "wave_parser/analysis/eye/eye_diagram_analysis.h"

namespace eyeDiagramTest
{

// One curve as the analysis reads it.
template <typename X = double, typename Y = double>
struct cEyeCurve
{
    const X* x = nullptr;
    const Y* y = nullptr;
    int step = 1;
    unsigned count = 0;
};

// The finite values of a curve, sorted.
template <typename X, typename Y>
std::vector<double> eyeFiniteValues(const cEyeCurve<X, Y>& curve)
{
    std::vector<double> values;
    for (unsigned i = 0; i < curve.count; ++i) {
        const auto v = static_cast<double>(curve.y[static_cast<std::ptrdiff_t>(i) * curve.step]);
        if (std::isfinite(v))
            values.push_back(v);
    }
    std::sort(values.begin(), values.end());
    return values;
}

// The value at fraction p of sorted values (the lower neighbour).
inline double eyeFraction(const std::vector<double>& sorted, double p)
{
    if (sorted.empty())
        return 0;
    return sorted[static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1))];
}

// The owner of an eye plot as the tests play it: bins = the plot area, scale X = bins X /
// (T shown intervals), the y range the curves' extent plus 10 % on either side, low and high
// of a curve its 5th and 95th percentiles. run() clears the record, sizes the grid, corrects
// the bit interval in mode 0 (and keeps the corrected one in the options), folds every curve,
// measures once and then computes every curve's rise and fall times.
class cEyeOwner
{
public:
    cEyeOwner(unsigned binsX, unsigned binsY, double period, unsigned mode, double shown = 2)
    {
        options.setNumberOfBinsX(binsX);
        options.setNumberOfBinsY(binsY);
        options.setTimeInterval(period);
        options.setTriggerMode(mode);
        options.setNumberShownIntervals(shown);
    }

    template <typename X, typename Y>
    bool run(const std::vector<cEyeCurve<X, Y>>& curves, unsigned threads = 0)
    {
        record.clear();
        record.binningVector.assign(
            static_cast<std::size_t>(options.getNumberOfBinsX()) * options.getNumberOfBinsY(), 0.0);
        double lowest = 1e300;
        double highest = -1e300;
        lows.clear();
        highs.clear();
        for (const cEyeCurve<X, Y>& curve : curves) {
            const std::vector<double> sorted = eyeFiniteValues(curve);
            if (!sorted.empty()) {
                lowest = std::min(lowest, sorted.front());
                highest = std::max(highest, sorted.back());
            }
            lows.push_back(eyeFraction(sorted, 0.05));
            highs.push_back(eyeFraction(sorted, 0.95));
        }
        const double span = highest > lowest ? highest - lowest : 1.0;
        options.setOffsetY(lowest - 0.1 * span);
        options.setScaleY(options.getNumberOfBinsY() / (1.2 * span));
        qv3::cEyeDiagramAnalysis analysis(options, record);
        analysis.setNumberOfThreads(threads);
        if (options.checkAutoCorrectInterval() && !curves.empty()) {
            const cEyeCurve<X, Y>& c = curves.front();
            corrected = analysis.autoCorrectTimeIntervalUntilStable(c.x, c.y, c.step, c.count,
                                                                    lows[0], highs[0]);
            if (corrected)
                options.setTimeInterval(record.timeInterval);
        }
        options.setOffsetX(0);
        options.setScaleX(options.getNumberOfBinsX() /
                          (options.getTimeInterval() * options.getNumberShownIntervals()));
        for (unsigned i = 0; i < curves.size(); ++i) {
            record.setCurrentCurveIndex(i);
            const cEyeCurve<X, Y>& c = curves[i];
            if (!analysis.computeEyeDiagram(c.x, c.y, c.step, c.count, lows[i], highs[i])) {
                message = analysis.message;
                return false;
            }
        }
        if (!analysis.computeEyeDiagramMeasurements()) {
            message = analysis.message;
            return false;
        }
        for (unsigned i = 0; i < curves.size(); ++i) {
            record.setCurrentCurveIndex(i);
            const cEyeCurve<X, Y>& c = curves[i];
            if (!analysis.computeRiseFallTimes(c.x, c.y, c.step, c.count)) {
                message = analysis.message;
                return false;
            }
        }
        return true;
    }

    qv3::cEyeDiagramAnalysisOptions options;
    qv3::cEyeDiagramCurveData record;
    std::vector<double> lows;
    std::vector<double> highs;
    bool corrected = false;
    std::string message;
};

// One signal of eye_diagram_reference.py.
struct cEyeSignal
{
    std::string name;
    std::map<std::string, std::string> parameters;
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> symbols;

    double number(const std::string& key) const
    {
        const auto found = parameters.find(key);
        return found == parameters.end() ? qv3::notANumber
                                         : qvNumericReference::toDouble(found->second);
    }
    std::vector<double> levels() const
    {
        std::vector<double> values;
        const auto found = parameters.find("levels");
        if (found == parameters.end())
            return values;
        std::string text = found->second;
        for (std::size_t at = 0; at <= text.size();) {
            const std::size_t comma = std::min(text.find(',', at), text.size());
            values.push_back(qvNumericReference::toDouble(text.substr(at, comma - at)));
            at = comma + 1;
        }
        return values;
    }
    cEyeCurve<> curve() const { return {x.data(), y.data(), 1, static_cast<unsigned>(x.size())}; }
};

// The signal of that name (generated on first use); the test fails when /usr/bin/python3 with
// NumPy is missing.
inline const cEyeSignal& eyeSignal(const std::string& name)
{
    static std::map<std::string, cEyeSignal> loaded;
    const auto known = loaded.find(name);
    if (known != loaded.end())
        return known->second;
    static const std::string folder =
        qvNumericReference::referenceFolder(QV_EYE_DIAGRAM_REFERENCE_SCRIPT, "eye_diagram");
    cEyeSignal& signal = loaded[name];
    signal.name = name;
    if (folder.empty()) {
        ADD_FAILURE() << "eye_diagram_reference.py failed (/usr/bin/python3 with NumPy needed)";
        return signal;
    }
    for (const std::vector<std::string>& row :
         qvNumericReference::readTableAt(folder + "/cases.txt")) {
        if (row.empty() || row[0] != name)
            continue;
        for (std::size_t i = 1; i < row.size(); ++i) {
            const std::size_t equal = row[i].find('=');
            if (equal != std::string::npos)
                signal.parameters[row[i].substr(0, equal)] = row[i].substr(equal + 1);
        }
        signal.x = qvNumericReference::readDoublesAt(folder + "/" + name + ".x.f64");
        signal.y = qvNumericReference::readDoublesAt(folder + "/" + name + ".y.f64");
        signal.symbols = qvNumericReference::readDoublesAt(folder + "/" + name + ".symbols.f64");
    }
    if (signal.x.empty())
        ADD_FAILURE() << "no signal " << name << " in the eye-diagram references";
    return signal;
}

}  // namespace eyeDiagramTest
