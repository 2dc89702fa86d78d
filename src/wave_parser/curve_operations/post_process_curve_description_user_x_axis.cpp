// The common x axis of several curves: the x arrays of curve references collected as
// walks in increasing x, their exact comparison, their merge into the x values of a
// result curve, and small x helpers.
#include <cmath>
#include <limits>
#include <utility>

#include "wave_parser/curve_operations/post_process_curve_description_user.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/post_process_curve_description.h"

namespace qv3
{
namespace
{

const char* const nonMonotoneText = "Can't post process curves with non-monotone x-axis data.";

// Where a curve of this data type takes its x values from.
enum class xSource
{
    none,
    sweepVariable,
    ownDouble,
    ownFloat
};

xSource xSourceOf(unsigned code)
{
    switch (code) {
    case curvePlotProperties::data_float:
    case curvePlotProperties::data_double:
    case curvePlotProperties::data_float_complex:
    case curvePlotProperties::data_double_complex:
    case curvePlotProperties::data_float_sweep_matrix:
    case curvePlotProperties::data_double_sweep_matrix:
    case curvePlotProperties::data_float_complex_sweep_matrix:
    case curvePlotProperties::data_double_complex_sweep_matrix:
        return xSource::sweepVariable;
    case curvePlotProperties::data_parameterized_double:
    case curvePlotProperties::data_parameterized_double_complex:
    case curvePlotProperties::data_double_algebraic:
    case curvePlotProperties::data_double_complex_algebraic:
        return xSource::ownDouble;
    case curvePlotProperties::data_parameterized_float:
    case curvePlotProperties::data_parameterized_float_complex:
        return xSource::ownFloat;
    default:
        return xSource::none;
    }
}

// Appends the walk of n values in increasing x: backwards for decreasing x, forwards
// otherwise; false for an array that is neither monotone nor constant.
template <typename X>
bool appendWalk(const X* values, std::uint64_t n,
                derivedCurveFunction::value_monotony_type monotony,
                std::vector<cPostProcessCurveDescriptionUser::cXPosition<X>>& starts,
                std::vector<cPostProcessCurveDescriptionUser::cXPosition<X>>& stops)
{
    const auto count = static_cast<std::int64_t>(n);
    const bool increasing = derivedCurveFunction::check_monotony_increasing(monotony);
    if (!increasing && derivedCurveFunction::check_monotony_decreasing(monotony)) {
        starts.push_back({values, count - 1});
        stops.push_back({values, -1});
        return true;
    }
    starts.push_back({values, 0});
    stops.push_back({values, count});
    // A constant array (one value, or all equal) is as monotone as an increasing one.
    return increasing || monotony == derivedCurveFunction::monotony_constant;
}

template <typename X>
std::int64_t signedLength(const cPostProcessCurveDescriptionUser::cXPosition<X>& start,
                          const cPostProcessCurveDescriptionUser::cXPosition<X>& stop)
{
    return stop.index - start.index;
}

// double to float with values beyond the float range going to the infinities.
float roundToFloatRange(double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    if (value > largest)
        return std::numeric_limits<float>::infinity();
    if (value < -largest)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// One walk of the merge: the array, the current and stop indices, the step and whether it
// has advanced yet.
template <typename X>
struct cMergeWalk
{
    const X* values;
    std::int64_t index;
    std::int64_t stop;
    std::int64_t step;
    bool advanced;
};

template <typename X>
std::vector<cMergeWalk<X>>
mergeWalks(const std::vector<cPostProcessCurveDescriptionUser::cXPosition<X>>& starts,
           const std::vector<cPostProcessCurveDescriptionUser::cXPosition<X>>& stops)
{
    std::vector<cMergeWalk<X>> walks;
    for (std::size_t k = 0; k < starts.size(); ++k)
        walks.push_back({starts[k].values, starts[k].index, stops[k].index,
                         stops[k].index >= starts[k].index ? 1 : -1, false});
    return walks;
}

// The merge of monotone walks into out, which has room for every value of every walk;
// answers the number of values written. Each pass takes the smallest current value (never
// a NaN; a float walk compares in float, so a double and a float value equal in float give
// the double one) and advances every walk holding it. Without fullUnion values count from
// the pass in which every walk has advanced once and stop once a walk is exhausted. A pass
// finding nothing below 1e300 ends the merge.
constexpr double mergeNothing = 1e300;

std::uint64_t mergeWalksInto(std::vector<cMergeWalk<double>>& doubles,
                             std::vector<cMergeWalk<float>>& floats, bool fullUnion, double* out)
{
    std::uint64_t written = 0;
    bool latch = false;
    for (;;) {
        double pass = mergeNothing;
        bool exhausted = false;
        for (const cMergeWalk<double>& w : doubles) {
            if (w.index == w.stop) {
                exhausted = true;
                continue;
            }
            const double v = w.values[w.index];
            if (v < pass)
                pass = v;
        }
        for (const cMergeWalk<float>& w : floats) {
            if (w.index == w.stop) {
                exhausted = true;
                continue;
            }
            const float v = w.values[w.index];
            if (v < roundToFloatRange(pass))
                pass = v;
        }
        if (pass == mergeNothing)
            return written;
        bool all = true;
        for (cMergeWalk<double>& w : doubles) {
            if (w.index != w.stop && w.values[w.index] == pass) {
                w.index += w.step;
                w.advanced = true;
            }
            all = all && w.advanced;
        }
        const float passF = roundToFloatRange(pass);
        for (cMergeWalk<float>& w : floats) {
            if (w.index != w.stop && w.values[w.index] == passF) {
                w.index += w.step;
                w.advanced = true;
            }
            all = all && w.advanced;
        }
        if (!fullUnion) {
            latch = latch || all;
            if (exhausted)
                return written;
            if (!latch)
                continue;
        }
        out[written++] = pass;
    }
}

// The same passes for two double walks, the x vectors of c1 op c2, with the walks in
// registers.
std::uint64_t mergeTwoDoubleWalksInto(cMergeWalk<double> a, cMergeWalk<double> b, bool fullUnion,
                                      double* out)
{
    std::uint64_t written = 0;
    // With the full union every pass counts.
    bool latch = fullUnion;
    while (a.index != a.stop && b.index != b.stop) {
        const double va = a.values[a.index];
        const double vb = b.values[b.index];
        double pass = mergeNothing;
        if (va < pass)
            pass = va;
        if (vb < pass)
            pass = vb;
        if (pass == mergeNothing)
            return written;
        if (va == pass) {
            a.index += a.step;
            a.advanced = true;
        }
        if (vb == pass) {
            b.index += b.step;
            b.advanced = true;
        }
        latch = latch || (a.advanced && b.advanced);
        if (latch)
            out[written++] = pass;
    }
    // An exhausted walk ends the common part; the full union goes on with the other.
    if (!fullUnion)
        return written;
    cMergeWalk<double>& rest = a.index != a.stop ? a : b;
    for (; rest.index != rest.stop; rest.index += rest.step) {
        const double v = rest.values[rest.index];
        if (!(v < mergeNothing))
            break;
        out[written++] = v;
    }
    return written;
}

}  // namespace

bool cPostProcessCurveDescriptionUser::buildXVectors(
    const std::vector<cPostProcessCurveDescription>& descriptions,
    std::vector<cXPosition<double>>& doubleStarts, std::vector<cXPosition<double>>& doubleStops,
    std::vector<cXPosition<float>>& floatStarts, std::vector<cXPosition<float>>& floatStops,
    std::set<const cCurvePlotSweepVariable*>& sweepVariables, bool& monotone)
{
    monotone = true;
    for (const cPostProcessCurveDescription& description : descriptions) {
        cCurvePlotDataSection* section = description.section;
        if (section == nullptr)
            continue;
        if (description.curveIndex >= section->mVariables.size())
            return false;
        cCurvePlotVariable& curve = section->mVariables[description.curveIndex];
        if (curve.loadDataFromDb(nullptr, *section, description.curveIndex, false) !=
            returnCode::ok)
            return false;
        const xSource source = xSourceOf(curve.getDataType());
        if (source == xSource::none) {
            flagDataTypeError = true;
            return false;
        }
        bool walkMonotone = true;
        if (source == xSource::sweepVariable) {
            const unsigned k = description.getSweepVariableIndex();
            if (k >= section->mSweepVariables.size())
                return false;
            cCurvePlotSweepVariable& sweep = section->mSweepVariables[k];
            if (sweepVariables.count(&sweep) != 0)
                continue;
            if (sweep.loadDataFromDb(nullptr, *section, k, true) != returnCode::ok)
                return false;
            const value_monotony_type monotony = sweep.computeMonotonyTypeIfNecessary();
            sweepVariables.insert(&sweep);
            const std::uint64_t n = sweep.getNumberOfValues();
            if (const double* values = sweep.doubleValues())
                walkMonotone = appendWalk(values, n, monotony, doubleStarts, doubleStops);
            else if (const float* values = sweep.floatValues())
                walkMonotone = appendWalk(values, n, monotony, floatStarts, floatStops);
            else
                return false;
        } else {
            // A derived curve's x values are those of the curve holding its data.
            cCurvePlotVariable* holder = &curve;
            if (curve.mDerivationConversion != derivedCurveFunction::conversion_own_values &&
                curve.mDerivationSource < section->mVariables.size())
                holder = &section->mVariables[curve.mDerivationSource];
            const value_monotony_type monotony = holder->computeMonotonyTypeIfNecessary();
            const std::uint64_t n = holder->getNumberOfValues();
            if (source == xSource::ownDouble && holder->doubleValues() != nullptr)
                walkMonotone = appendWalk(std::as_const(*holder).doubleValues(), n, monotony,
                                          doubleStarts, doubleStops);
            else if (source == xSource::ownFloat && holder->floatValues() != nullptr)
                walkMonotone = appendWalk(std::as_const(*holder).floatValues(), n, monotony,
                                          floatStarts, floatStops);
            else
                return false;
        }
        monotone = monotone && walkMonotone;
    }
    return true;
}

bool cPostProcessCurveDescriptionUser::checkXVectorsForExactMatch(
    const std::vector<cXPosition<double>>& doubleStarts,
    const std::vector<cXPosition<double>>& doubleStops,
    const std::vector<cXPosition<float>>& floatStarts,
    const std::vector<cXPosition<float>>& floatStops, double tolerance) const
{
    const std::size_t nd = doubleStarts.size();
    const std::size_t nf = floatStarts.size();
    if (nd + nf < 2)
        return true;
    const std::int64_t length = nd != 0 ? signedLength(doubleStarts[0], doubleStops[0])
                                        : signedLength(floatStarts[0], floatStops[0]);
    for (std::size_t k = 0; k < nd; ++k)
        if (signedLength(doubleStarts[k], doubleStops[k]) != length)
            return false;
    for (std::size_t k = 0; k < nf; ++k)
        if (signedLength(floatStarts[k], floatStops[k]) != length)
            return false;
    const std::int64_t steps = length < 0 ? -length : length;
    const std::int64_t direction = length < 0 ? -1 : 1;
    const auto at = [direction](const auto& start, std::int64_t step) {
        return static_cast<double>(start.values[start.index + direction * step]);
    };
    for (std::int64_t step = 0; step < steps; ++step) {
        const double reference = nd != 0 ? at(doubleStarts[0], step) : at(floatStarts[0], step);
        // A comparison with NaN is false, so NaN matches.
        for (std::size_t k = 0; k < nd; ++k)
            if (std::fabs(at(doubleStarts[k], step) - reference) > tolerance)
                return false;
        for (std::size_t k = 0; k < nf; ++k)
            if (std::fabs(at(floatStarts[k], step) - reference) > tolerance)
                return false;
    }
    return true;
}

bool cPostProcessCurveDescriptionUser::checkNewXRequired(
    const std::vector<cPostProcessCurveDescription>& descriptions, double tolerance)
{
    std::vector<cXPosition<double>> doubleStarts, doubleStops;
    std::vector<cXPosition<float>> floatStarts, floatStops;
    std::set<const cCurvePlotSweepVariable*> sweepVariables;
    bool monotone = true;
    if (!buildXVectors(descriptions, doubleStarts, doubleStops, floatStarts, floatStops,
                       sweepVariables, monotone))
        return true;
    if (doubleStarts.size() + floatStarts.size() <= 1)
        return false;
    return !checkXVectorsForExactMatch(doubleStarts, doubleStops, floatStarts, floatStops,
                                       tolerance);
}

bool cPostProcessCurveDescriptionUser::buildX(
    const std::vector<cPostProcessCurveDescription>& descriptions,
    const std::vector<cPostProcessCurveDescription>& moreDescriptions, cCurvePlotVariable& xCurve,
    bool fullUnion, bool failOnNonMonotone)
{
    xCurve.clearValues();
    xCurve.allowGrowth = true;
    std::vector<cXPosition<double>> doubleStarts, doubleStops;
    std::vector<cXPosition<float>> floatStarts, floatStops;
    std::set<const cCurvePlotSweepVariable*> sweepVariables;
    bool mergeable = true;
    for (const std::vector<cPostProcessCurveDescription>* list :
         {&descriptions, &moreDescriptions}) {
        bool monotone = true;
        if (!buildXVectors(*list, doubleStarts, doubleStops, floatStarts, floatStops,
                           sweepVariables, monotone))
            return false;
        if (!monotone && failOnNonMonotone) {
            errorText = nonMonotoneText;
            return false;
        }
        mergeable = mergeable && monotone;
    }
    const std::size_t arrays = doubleStarts.size() + floatStarts.size();
    const auto walkedLength = [](const auto& start, const auto& stop) {
        const std::int64_t length = signedLength(start, stop);
        return static_cast<std::uint64_t>(length < 0 ? -length : length);
    };
    if (arrays != 1 && mergeable) {
        std::uint64_t bound = 0;
        for (std::size_t k = 0; k < doubleStarts.size(); ++k)
            bound += walkedLength(doubleStarts[k], doubleStops[k]);
        for (std::size_t k = 0; k < floatStarts.size(); ++k)
            bound += walkedLength(floatStarts[k], floatStops[k]);
        // The merge writes at most every value once: one allocation, values stored in place.
        xCurve.resizeStorage(bound * sizeof(double));
        auto* out = reinterpret_cast<double*>(xCurve.getBuffer());
        std::vector<cMergeWalk<double>> doubles = mergeWalks(doubleStarts, doubleStops);
        std::vector<cMergeWalk<float>> floats = mergeWalks(floatStarts, floatStops);
        const std::uint64_t written =
            doubles.size() == 2 && floats.empty()
                ? mergeTwoDoubleWalksInto(doubles[0], doubles[1], fullUnion, out)
                : mergeWalksInto(doubles, floats, fullUnion, out);
        xCurve.usedBytes = written * sizeof(double);
        return true;
    }
    if (arrays > 1 &&
        !checkXVectorsForExactMatch(doubleStarts, doubleStops, floatStarts, floatStops, 0.0)) {
        errorText = nonMonotoneText;
        return false;
    }
    // One array, or arrays that match: the first in its walking order.
    const auto copyWalk = [&xCurve](const auto& start, const auto& stop) {
        const std::int64_t step = stop.index >= start.index ? 1 : -1;
        xCurve.resizeStorage(static_cast<std::uint64_t>((stop.index - start.index) * step) *
                             sizeof(double));
        for (std::int64_t i = start.index; i != stop.index; i += step)
            xCurve.pushBackValue(static_cast<double>(start.values[i]));
    };
    if (!doubleStarts.empty())
        copyWalk(doubleStarts[0], doubleStops[0]);
    else
        copyWalk(floatStarts[0], floatStops[0]);
    return true;
}

bool cPostProcessCurveDescriptionUser::buildX(
    const std::vector<cPostProcessCurveDescription>& descriptions, cCurvePlotVariable& xCurve,
    bool fullUnion, bool failOnNonMonotone)
{
    return buildX(descriptions, {}, xCurve, fullUnion, failOnNonMonotone);
}

bool cPostProcessCurveDescriptionUser::createEquiDistantXVector(std::uint64_t count, double step,
                                                                double* doubleX, float* floatX)
{
    if (doubleX != nullptr) {
        for (std::uint64_t i = 0; i < count; ++i)
            doubleX[i] = static_cast<double>(i) * step;
        return true;
    }
    if (floatX != nullptr) {
        for (std::uint64_t i = 0; i < count; ++i)
            floatX[i] = roundToFloatRange(static_cast<double>(i) * step);
        return true;
    }
    return false;
}

bool cPostProcessCurveDescriptionUser::copyX(double* doubleTarget, float* floatTarget,
                                             const double* doubleSource, const float* floatSource,
                                             std::uint64_t count) const
{
    if (doubleTarget != nullptr && (doubleSource != nullptr || floatSource != nullptr)) {
        for (std::uint64_t i = 0; i < count; ++i)
            doubleTarget[i] = doubleSource != nullptr ? doubleSource[i] : floatSource[i];
        return true;
    }
    if (floatTarget != nullptr && (doubleSource != nullptr || floatSource != nullptr)) {
        for (std::uint64_t i = 0; i < count; ++i)
            floatTarget[i] =
                doubleSource != nullptr ? roundToFloatRange(doubleSource[i]) : floatSource[i];
        return true;
    }
    return false;
}

void cPostProcessCurveDescriptionUser::computeMinMaxXValues(
    cPostProcessCurveDescription& description, cCurvePlotVariable& curve, double& xFrom,
    double& xTo) const
{
    if (!std::isnan(xFrom) && !std::isnan(xTo))
        return;
    if (description.section != nullptr)
        curve.computeMinMaxValues(*description.section);
    if (std::isnan(xFrom))
        xFrom = curve.getMinXAxisValue();
    if (std::isnan(xTo))
        xTo = curve.getMaxXAxisValue();
}

}  // namespace qv3
