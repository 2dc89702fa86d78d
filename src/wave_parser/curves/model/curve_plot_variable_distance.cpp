// Interactive queries of a curve: the distance from a point of the plot to the curve, the x
// near a given x where the curve reaches a level, and the gradient at an x for a level.
#include <cmath>
#include <limits>

#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/curve_plot_variable_query.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/curves/buffers/curve_sample.h"

namespace qv3
{

using namespace derivedCurveFunction;
using curveQuery::cArrays;
using curveQuery::cLogicRecords;
using curveQuery::logicLayout;

namespace
{

constexpr double infinity = std::numeric_limits<double>::infinity();

// The x monotony of the cut: the curve's own for layouts with their own x, else that of the
// sweep variable.
value_monotony_type axisMonotony(const cCurvePlotVariable& curve,
                                 const cCurvePlotDataSection& section, unsigned sweepIndex)
{
    if (curve.checkIsParameterizedCurve())
        return curve.mMonotony;
    return curve.getMonotonyType(section, sweepIndex);
}

// The window test of the distance and crossing queries, in plotted x (the units of the
// window): false, with index on the nearer end, when x lies farther than xWindow beyond the
// x range.
bool checkWindowReachesCurve(const cCurvePlotVariable& curve, const cCurvePlotDataSection& section,
                             unsigned sweepIndex, double x, std::uint64_t count, double xWindow,
                             bool logX, double logFloor, std::uint64_t& index)
{
    const double u = logX ? std::log10(x) : x;
    const double lowest =
        curveSample::plottedX(curve.getMinXAxisValue(section, sweepIndex), logX, logFloor);
    const double highest =
        curveSample::plottedX(curve.getMaxXAxisValue(section, sweepIndex), logX, logFloor);
    const bool decreasing = check_monotony_decreasing(axisMonotony(curve, section, sweepIndex));
    if (u < lowest - xWindow) {
        index = decreasing ? count - 1 : 0;
        return false;
    }
    if (u > highest + xWindow) {
        index = decreasing ? 0 : count - 1;
        return false;
    }
    return true;
}

// The distance kernel over x array xs and the y array of a.
template <typename X>
bool distanceOverArrays(const cCurvePlotVariable& curve, const cArrays& a, const X* xs, double x,
                        double y, std::uint64_t& index, double& distance, double& xFound,
                        double& yFound, complex_data_conversion_type view, double yScale,
                        double xWindow, bool pointsOnly, bool logX, double logFloor)
{
    const auto run = [&](const auto* ys) {
        return curve.computeDistanceToValue(xs, ys, x, y, index, distance, xFound, yFound, view,
                                            yScale, xWindow, pointsOnly, logX, logFloor, a.yOffset,
                                            a.yStride, a.count, a.monotony);
    };
    if (a.yD != nullptr)
        return run(a.yD);
    if (a.yF != nullptr)
        return run(a.yF);
    if (a.yCD != nullptr)
        return run(a.yCD);
    if (a.yCF != nullptr)
        return run(a.yCF);
    return false;
}

// The crossing kernel over x array xs and the y array of a.
template <typename X>
bool crossingOverArrays(const cCurvePlotVariable& curve, const cArrays& a, const X* xs, double x,
                        double level, std::uint64_t& index, double& distance, double& xFound,
                        complex_data_conversion_type view, double xWindow, bool pointsOnly,
                        bool logX, double logFloor)
{
    const auto run = [&](const auto* ys) {
        return curve.findClosestXValueForGivenY(xs, ys, x, level, index, distance, xFound, view,
                                                xWindow, pointsOnly, logX, logFloor, a.yOffset,
                                                a.yStride, a.count, a.monotony);
    };
    if (a.yD != nullptr)
        return run(a.yD);
    if (a.yF != nullptr)
        return run(a.yF);
    if (a.yCD != nullptr)
        return run(a.yCD);
    if (a.yCF != nullptr)
        return run(a.yCF);
    return false;
}

// The gradient kernel over x array xs and the y array of a; real levels for real y, the
// complex level for complex y.
template <typename X>
bool gradientOverArrays(const cCurvePlotVariable& curve, const cArrays& a, X x, const X* xs,
                        double levelReal, double levelImaginary, std::uint64_t& index,
                        double& gradientReal, double& gradientImaginary,
                        complex_data_conversion_type view)
{
    const auto run = [&](auto level, const auto* ys, auto& result) {
        return curve.computeInterpolatedGradientImpl(x, xs, level, ys, index, result, view,
                                                     a.yOffset, a.yStride, a.count, a.monotony);
    };
    if (a.yD != nullptr) {
        double r = 0;
        if (!run(levelReal, a.yD, r))
            return false;
        gradientReal = r;
        return true;
    }
    if (a.yF != nullptr) {
        float r = 0;
        if (!run(static_cast<float>(levelReal), a.yF, r))
            return false;
        gradientReal = r;
        return true;
    }
    if (a.yCD != nullptr) {
        double_complex r;
        if (!run(double_complex(levelReal, levelImaginary), a.yCD, r))
            return false;
        gradientReal = r.real();
        gradientImaginary = r.imag();
        return true;
    }
    if (a.yCF != nullptr) {
        float_complex r;
        const float_complex level(static_cast<float>(levelReal),
                                  static_cast<float>(levelImaginary));
        if (!run(level, a.yCF, r))
            return false;
        gradientReal = r.real();
        gradientImaginary = r.imag();
        return true;
    }
    return false;
}

// A level within 1e-15 of 0, 0.5 or 1 counts as that level.
double snappedLevel(double level)
{
    for (const double mark : {0.0, 0.5, 1.0}) {
        if (std::fabs(level - mark) <= 1e-15)
            return mark;
    }
    return level;
}

}  // namespace

// ---- distance --------------------------------------------------------------------------------

bool cCurvePlotVariable::computeDistanceToValueImpl(
    const cCurvePlotDataSection& section, double x, double y, unsigned sweepIndex,
    std::uint64_t start, std::uint64_t stride, std::uint64_t count, std::uint64_t& index,
    double& distance, double& xFound, double& yFound, std::string& text,
    complex_data_conversion_type view, double yScale, double xWindow, bool pointsOnly, bool logX,
    double logFloor) const
{
    text.clear();
    if (count == 0 || mDataType == nullptr)
        return false;
    if (!checkWindowReachesCurve(*this, section, sweepIndex, x, count, xWindow, logX, logFloor,
                                 index))
        return false;

    const unsigned code = getDataType();
    if (curveQuery::checkIsLogicCode(code)) {
        cLogicRecords r;
        if (!curveQuery::takeLogicRecords(*this, section, sweepIndex, r))
            return false;
        const std::uint64_t stateWidth = r.bit ? 1 : r.width;
        switch (r.layout) {
        case logicLayout::parameterized:
            return r.owner->computeDistanceToParameterizedSparseLogicValue(
                r.x, r.levelRecords(), r.recordSize, stateWidth, x, y, index, distance, xFound,
                yFound, text, yScale, xWindow, pointsOnly, logX, logFloor, r.count);
        case logicLayout::sparse:
            return r.owner->computeDistanceToSparseLogicValue(
                r.positions, r.x, r.levelRecords(), r.recordSize, stateWidth, x, y, index, distance,
                xFound, yFound, text, yScale, xWindow, pointsOnly, logX, logFloor, r.count);
        case logicLayout::interleaved:
            // Its kernel reads whole records: a single bit of them has none.
            if (r.bit)
                return false;
            return r.owner->computeDistanceToInterleavedSparseLogicValue(
                r.x, r.block, r.recordSize, x, y, index, distance, xFound, yFound, text, yScale,
                xWindow, pointsOnly, logX, logFloor);
        }
        return false;
    }

    const cArrays a = curveQuery::takeArrays(*this, section, sweepIndex, start, stride, count);
    std::uint64_t n = getNumberOfValues();
    switch (code) {
    case curvePlotProperties::data_parameterized_discrete:
    case curvePlotProperties::data_discrete: {
        const std::uint8_t* values = uint8Values();
        // The kernel reads as many x values as there are values.
        const bool xHoldsAll = a.count >= n;
        if (values == nullptr || n == 0 || !xHoldsAll)
            return false;
        if (index >= n)
            index = n - 1;
        bool found = false;
        if (a.xD != nullptr)
            found = computeDistanceToDenseEnumValue(a.xD, values, x, y, index, distance, xFound,
                                                    yFound, yScale, xWindow, pointsOnly, logX,
                                                    logFloor, a.monotony);
        else if (a.xF != nullptr)
            found = computeDistanceToDenseEnumValue(a.xF, values, x, y, index, distance, xFound,
                                                    yFound, yScale, xWindow, pointsOnly, logX,
                                                    logFloor, a.monotony);
        if (found && index < n)
            getEnumStringValue(values[index], text);
        return found;
    }
    case curvePlotProperties::data_interleaved_sparse_discrete: {
        const char* records = getBuffer();
        if (records == nullptr || elementSize < 9 || n == 0 ||
            n > getAllocatedBytes() / elementSize)
            return false;
        if (index >= n)
            index = n - 1;
        bool found = false;
        if (a.xD != nullptr)
            found = computeDistanceToSparseEnumValue(a.xD, records, elementSize, x, y, index,
                                                     distance, xFound, yFound, yScale, xWindow,
                                                     pointsOnly, logX, logFloor, a.monotony);
        else if (a.xF != nullptr)
            found = computeDistanceToSparseEnumValue(a.xF, records, elementSize, x, y, index,
                                                     distance, xFound, yFound, yScale, xWindow,
                                                     pointsOnly, logX, logFloor, a.monotony);
        if (found && index < n)
            getEnumStringValue(static_cast<unsigned char>(records[index * elementSize + 8]), text);
        return found;
    }
    default:
        n = a.count;
        if (n == 0)
            return false;
        if (index >= n)
            index = n - 1;
        if (a.xD != nullptr)
            return distanceOverArrays(*this, a, a.xD, x, y, index, distance, xFound, yFound, view,
                                      yScale, xWindow, pointsOnly, logX, logFloor);
        if (a.xF != nullptr)
            return distanceOverArrays(*this, a, a.xF, x, y, index, distance, xFound, yFound, view,
                                      yScale, xWindow, pointsOnly, logX, logFloor);
        return false;
    }
}

bool cCurvePlotVariable::computeDistanceToValue(const cCurvePlotDataSection& section, double x,
                                                double y, unsigned sweepIndex, std::uint64_t start,
                                                std::uint64_t stride, std::uint64_t count,
                                                std::uint64_t& index, double& distance,
                                                double& xFound, double& yFound, std::string& text,
                                                complex_data_conversion_type view, double yScale,
                                                double xWindow, bool pointsOnly, bool logX,
                                                double logFloor) const
{
    if (!computeDistanceToValueImpl(section, x, y, sweepIndex, start, stride, count, index,
                                    distance, xFound, yFound, text, view, yScale, xWindow,
                                    pointsOnly, logX, logFloor))
        return false;
    // An algebraic curve knows its exact value at the x found.
    double real = 0.0;
    double imaginary = 0.0;
    if (mDataType != nullptr && mDataType->checkIsAlgebraicCurve() && mAlgebraicCurve != nullptr &&
        computeAlgebraicValue(xFound, real, imaginary) && !logX) {
        const double viewed = view == derivedCurveFunction::conversion_own_values
                                  ? real
                                  : evalFunction(view, real, imaginary);
        yFound = yScale * viewed;
    }
    return true;
}

bool cCurvePlotVariable::computeDistanceToValue(const cCurvePlotDataSection& section, double x,
                                                double y, std::uint64_t& index, double& distance,
                                                double& xFound, double& yFound, std::string& text,
                                                complex_data_conversion_type view, double yScale,
                                                double xWindow, bool pointsOnly, bool logX,
                                                double logFloor) const
{
    return computeDistanceToValue(section, x, y, 0, 0, 1, getNbOfValuesForDerivedVariable(section),
                                  index, distance, xFound, yFound, text, view, yScale, xWindow,
                                  pointsOnly, logX, logFloor);
}

// ---- crossing --------------------------------------------------------------------------------

bool cCurvePlotVariable::findClosestXValueForGivenYImpl(
    const cCurvePlotDataSection& section, double x, double y, unsigned sweepIndex,
    std::uint64_t start, std::uint64_t stride, std::uint64_t count, std::uint64_t& index,
    double& distance, double& xFound, complex_data_conversion_type view, double xWindow,
    bool pointsOnly, bool logX, double logFloor, std::string& text) const
{
    text.clear();
    if (count == 0 || mDataType == nullptr)
        return false;
    if (!checkWindowReachesCurve(*this, section, sweepIndex, x, count, xWindow, logX, logFloor,
                                 index))
        return false;

    if (curveQuery::checkIsLogicCode(getDataType())) {
        cLogicRecords r;
        if (!curveQuery::takeLogicRecords(*this, section, sweepIndex, r))
            return false;
        const std::uint64_t stateWidth = r.bit ? 1 : r.width;
        switch (r.layout) {
        case logicLayout::parameterized:
            return r.owner->findClosestXValueForGivenYParameterizedSparseLogic(
                r.x, r.levelRecords(), r.recordSize, stateWidth, x, y, index, distance, xFound,
                text, xWindow, pointsOnly, logX, logFloor, r.count);
        case logicLayout::sparse:
            return r.owner->findClosestXValueForGivenYSparseLogic(
                r.positions, r.x, r.levelRecords(), r.recordSize, stateWidth, x, y, index, distance,
                xFound, text, xWindow, pointsOnly, logX, logFloor, r.count);
        case logicLayout::interleaved:
            if (r.bit)
                return false;
            return r.owner->findClosestXValueForGivenYInterleavedSparseLogic(
                r.x, r.block, r.recordSize, x, y, index, distance, xFound, text, xWindow,
                pointsOnly, logX, logFloor);
        }
        return false;
    }

    const cArrays a = curveQuery::takeArrays(*this, section, sweepIndex, start, stride, count);
    if (a.count == 0)
        return false;
    if (index >= a.count)
        index = a.count - 1;
    if (a.xD != nullptr)
        return crossingOverArrays(*this, a, a.xD, x, y, index, distance, xFound, view, xWindow,
                                  pointsOnly, logX, logFloor);
    if (a.xF != nullptr)
        return crossingOverArrays(*this, a, a.xF, x, y, index, distance, xFound, view, xWindow,
                                  pointsOnly, logX, logFloor);
    return false;
}

bool cCurvePlotVariable::findClosestXValueForGivenY(
    const cCurvePlotDataSection& section, double x, double y, unsigned sweepIndex,
    std::uint64_t start, std::uint64_t stride, std::uint64_t count, std::uint64_t& index,
    double& distance, double& xFound, complex_data_conversion_type view, double xWindow,
    bool pointsOnly, bool logX, double logFloor, std::string& text) const
{
    return findClosestXValueForGivenYImpl(section, x, y, sweepIndex, start, stride, count, index,
                                          distance, xFound, view, xWindow, pointsOnly, logX,
                                          logFloor, text);
}

bool cCurvePlotVariable::findClosestXValueForGivenY(const cCurvePlotDataSection& section, double x,
                                                    double y, std::uint64_t& index,
                                                    double& distance, double& xFound,
                                                    complex_data_conversion_type view,
                                                    double xWindow, bool pointsOnly, bool logX,
                                                    double logFloor, std::string& text) const
{
    return findClosestXValueForGivenY(section, x, y, 0, 0, 1,
                                      getNbOfValuesForDerivedVariable(section), index, distance,
                                      xFound, view, xWindow, pointsOnly, logX, logFloor, text);
}

// ---- gradient --------------------------------------------------------------------------------

bool cCurvePlotVariable::computeExtrapolatedGradient(const cCurvePlotDataSection& section, double x,
                                                     double levelReal, double levelImaginary,
                                                     unsigned sweepIndex, std::uint64_t start,
                                                     std::uint64_t stride, std::uint64_t count,
                                                     std::uint64_t& index, double& gradientReal,
                                                     double& gradientImaginary,
                                                     complex_data_conversion_type view) const
{
    if (mDataType == nullptr)
        return false;
    if (mDataType->checkIsAlgebraicCurve() && mAlgebraicCurve != nullptr &&
        computeAlgebraicGradient(x, gradientReal, gradientImaginary, view))
        return true;
    if (!curveQuery::checkInsideXRange(*this, section, sweepIndex, x))
        return false;
    gradientImaginary = 0;
    const double level = snappedLevel(levelReal);
    const bool onRail = level == 0.0 || level == 1.0;
    const unsigned code = getDataType();

    if (curveQuery::checkIsLogicCode(code)) {
        cLogicRecords r;
        if (!curveQuery::takeLogicRecords(*this, section, sweepIndex, r))
            return false;
        if (onRail) {
            gradientReal = 0;
            return true;
        }
        // The states the curve holds at x: along a middle state the level 0.5 is a line,
        // every other level is met at an edge.
        std::string text;
        if (!r.stateAt(x, index, text))
            return false;
        simplifyDigitalValue(text);
        unsigned high = 0;
        unsigned middle = 0;
        unsigned low = 0;
        analyzeDigitalValue(text, high, middle, low);
        gradientReal = middle != 0 && level == 0.5 ? 0.0 : infinity;
        return true;
    }

    const cArrays a = curveQuery::takeArrays(*this, section, sweepIndex, start, stride, count);
    if (code == curvePlotProperties::data_interleaved_sparse_discrete ||
        code == curvePlotProperties::data_discrete) {
        if (onRail) {
            gradientReal = 0;
            return true;
        }
        // Only an x inside the axis has a level there.
        const std::uint64_t* xU = nullptr;
        const double* xD = nullptr;
        const float* xF = nullptr;
        std::uint64_t xCount = 0;
        value_monotony_type monotony = monotony_undetermined;
        section.computeSweepDataVectors(xD, xF, xU, sweepIndex, xCount, monotony);
        std::uint64_t sample = code == curvePlotProperties::data_discrete ? index : 0;
        if (xCount == 0 || (xD == nullptr && xF == nullptr))
            return false;
        if (sample >= xCount)
            sample = xCount - 1;
        const double* noY = nullptr;
        if (xD != nullptr &&
            !adjustSweepIndex(x, xD, std::numeric_limits<double>::quiet_NaN(), noY, sample,
                              conversion_own_values, 0, 1, xCount, monotony))
            return false;
        if (xF != nullptr &&
            !adjustSweepIndex(static_cast<float>(x), xF, std::numeric_limits<double>::quiet_NaN(),
                              noY, sample, conversion_own_values, 0, 1, xCount, monotony))
            return false;
        if (code == curvePlotProperties::data_discrete) {
            if (uint8Values() == nullptr)
                return false;
            index = sample;
        }
        gradientReal = std::fabs(level - std::round(level)) <= 1e-15 ? 0.0 : infinity;
        return true;
    }

    if (a.count == 0)
        return false;
    if (index >= a.count)
        index = a.count - 1;
    if (a.xD != nullptr)
        return gradientOverArrays(*this, a, x, a.xD, levelReal, levelImaginary, index, gradientReal,
                                  gradientImaginary, view);
    if (a.xF != nullptr)
        return gradientOverArrays(*this, a, static_cast<float>(x), a.xF, levelReal, levelImaginary,
                                  index, gradientReal, gradientImaginary, view);
    return false;
}

bool cCurvePlotVariable::computeInterpolatedGradient(const cPostProcessCurveDescription& reference,
                                                     double x, double levelReal,
                                                     double levelImaginary, std::uint64_t& index,
                                                     double& gradientReal,
                                                     double& gradientImaginary,
                                                     complex_data_conversion_type view) const
{
    if (!reference.check())
        return false;
    const bool derived = mDerivationConversion != conversion_own_values;
    const bool sourceView =
        view == conversion_own_values ||
        (view == conversion_real && (mDataType == nullptr || !checkCurveIsDigital()));
    if (derived && sourceView) {
        // The source reads its values through this curve's derivation. A source that is
        // this curve again (a reference to another chain) is read as it is.
        const cCurvePlotVariable* source = reference.getDerived();
        if (source != nullptr && source != this)
            return source->computeInterpolatedGradient(reference, x, levelReal, levelImaginary,
                                                       index, gradientReal, gradientImaginary,
                                                       mDerivationConversion);
    }
    std::uint64_t start = 0;
    std::uint64_t stride = 1;
    std::uint64_t count = 0;
    if (!reference.computeSweepMatrixCoordinates(start, stride, count))
        count = getNbOfValuesForDerivedVariable(*reference.section);
    return computeExtrapolatedGradient(*reference.section, x, levelReal, levelImaginary,
                                       reference.getSweepVariableIndex(), start, stride, count,
                                       index, gradientReal, gradientImaginary, view);
}

}  // namespace qv3
