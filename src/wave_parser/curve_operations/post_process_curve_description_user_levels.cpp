// Logic and enumeration curves turned into real curves of levels, each change drawn as an
// edge: the old level just before it and the new level at it.
#include "wave_parser/curve_operations/post_process_curve_description_user.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/types/curve_plot_properties.h"
#include "wave_parser/curves/types/derived_curve_function.h"

namespace qv3
{

namespace
{

// The points of a level curve, written into the target once complete.
struct cLevelPoints
{
    std::vector<double> x;
    std::vector<double> y;
    void add(double px, double py)
    {
        x.push_back(px);
        y.push_back(py);
    }
};

void writeLevelPoints(cCurvePlotVariable& target, const cLevelPoints& points)
{
    const std::uint64_t n = points.x.size();
    target.clearValues();
    target.resizeStorage(std::max<std::uint64_t>(n, 1) * target.elementSize);
    target.setSize(n);
    if (n == 0)
        return;
    std::memcpy(target.getBuffer(), points.x.data(), n * sizeof(double));
    std::memcpy(target.getBuffer() + n * sizeof(double), points.y.data(), n * sizeof(double));
}

// The level of a logic state by its class.
double logicLevel(char state, double low, double high, double unknown, double highImpedance)
{
    const char simple = cDerivedCurveFunction::simplifyDigitalValue(state);
    if (simple == '1')
        return high;
    if (simple == 'x' || simple == 'X')
        return unknown;
    if (simple == 'z' || simple == 'Z')
        return highImpedance;
    return low;
}

// The logic walk over records 0 .. n - 1: xOf(k) gives a record's x (false: skip it),
// stateOf(k) its state byte.
template <typename XOf, typename StateOf>
void walkLogicRecords(cLevelPoints& points, std::uint64_t n, XOf xOf, StateOf stateOf, double low,
                      double high, double unknown, double highImpedance, double edge)
{
    bool started = false;
    char previous = 0;
    double transition = 0.0;
    double level = low;
    for (std::uint64_t k = 0; k < n; ++k) {
        double x = 0.0;
        if (!xOf(k, x))
            continue;
        const char simple = cDerivedCurveFunction::simplifyDigitalValue(stateOf(k));
        if (!started || simple != previous) {
            if (started && x - edge > transition)
                points.add(x - edge, level);
            level = logicLevel(stateOf(k), low, high, unknown, highImpedance);
            points.add(x, level);
            transition = x;
            previous = simple;
            started = true;
        } else if (k + 1 == n) {
            points.add(x, level);
        }
    }
}

}  // namespace

bool cPostProcessCurveDescriptionUser::convertLogicToDouble(
    cCurvePlotDataFile&, cPostProcessCurveDescription& target,
    const cPostProcessCurveDescription& source, double low, double high, double unknown,
    double highImpedance, double edgeWidth)
{
    cCurvePlotVariable* out = target.getCurvePtr();
    const cCurvePlotVariable* in = source.getCurvePtr();
    const cCurvePlotVariable* data = source.getDerived();
    if (out == nullptr || in == nullptr || data == nullptr || source.section == nullptr)
        return false;
    if (in->getVectorSize() != 1 || out->mDataType == nullptr ||
        out->mDataType->mDataType != curvePlotProperties::data_parameterized_double)
        return false;
    const auto kind = in->mDerivationConversion;
    if (kind != derivedCurveFunction::conversion_own_values &&
        kind != derivedCurveFunction::conversion_identity &&
        kind != derivedCurveFunction::conversion_struct_member)
        return false;
    out->clearValues();
    const std::uint64_t n = data->getNumberOfValues();
    const std::uint64_t w = data->getVectorSize();
    const std::uint64_t b =
        kind == derivedCurveFunction::conversion_struct_member ? in->mDerivationComponent : 0;
    if (b >= std::max<std::uint64_t>(w, 1) && n != 0)
        return false;
    const char* bytes = data->getBuffer();
    const std::uint64_t held = data->usedBytes;
    const cCurvePlotSweepVariable* axis = source.getCurvePlotSweepVariablePtr();
    const std::uint64_t axisCount = axis != nullptr ? axis->getNumberOfValues() : 0;
    const double* axisX = axis != nullptr ? axis->doubleValues() : nullptr;
    cLevelPoints points;
    const auto code = in->mDataType != nullptr ? in->mDataType->mDataType : 0;
    if (code == curvePlotProperties::data_interleaved_sparse_logic_vector && axis != nullptr) {
        const std::uint64_t record = 8 + w;
        if (n == 0 || w == 0 || bytes == nullptr || held / record < n)
            return false;
        double scale = 1.0;
        const std::uint64_t* axisU = nullptr;
        if (axisX == nullptr) {
            axisU = axis->uint64Values();
            if (axisU == nullptr || axis->mProperties == nullptr ||
                !axis->mProperties->findDoubleProperty(curvePlotProperties::property_scale, scale))
                return false;
        }
        walkLogicRecords(
            points, n,
            [&](std::uint64_t k, double& x) {
                std::uint64_t position;
                std::memcpy(&position, bytes + k * record, sizeof position);
                if (position >= axisCount)
                    return false;  // a position from the file beyond the x axis
                x = axisX != nullptr ? axisX[position]
                                     : scale * static_cast<double>(axisU[position]);
                return true;
            },
            [&](std::uint64_t k) { return bytes[k * record + 8 + b]; }, low, high, unknown,
            highImpedance, edgeWidth);
    } else if (code == curvePlotProperties::data_double_parameterized_logic ||
               code == curvePlotProperties::data_double_parameterized_logic_vector) {
        const double* x = data->doubleValues();
        if (n != 0 && (x == nullptr || bytes == nullptr || held / (8 + w) < n))
            return false;
        walkLogicRecords(
            points, n,
            [&](std::uint64_t k, double& value) {
                value = x[k];
                return true;
            },
            [&](std::uint64_t k) { return bytes[8 * n + k * w + b]; }, low, high, unknown,
            highImpedance, edgeWidth);
    } else if ((code == curvePlotProperties::data_sparse_logic ||
                code == curvePlotProperties::data_sparse_logic_vector) &&
               axis != nullptr) {
        const std::uint64_t* positions = data->uint64SparseIndices();
        if (n != 0 &&
            (positions == nullptr || axisX == nullptr || bytes == nullptr || held / (8 + w) < n))
            return false;
        walkLogicRecords(
            points, n,
            [&](std::uint64_t k, double& value) {
                if (positions[k] >= axisCount)
                    return false;
                value = axisX[positions[k]];
                return true;
            },
            [&](std::uint64_t k) { return bytes[8 * n + k * w + b]; }, low, high, unknown,
            highImpedance, edgeWidth);
    } else {
        return false;
    }
    writeLevelPoints(*out, points);
    return true;
}

bool cPostProcessCurveDescriptionUser::convertEnumToDouble(
    cCurvePlotDataFile&, cPostProcessCurveDescription& target,
    const cPostProcessCurveDescription& source, const std::vector<double>& levels, double edgeWidth)
{
    cCurvePlotVariable* out = target.getCurvePtr();
    const cCurvePlotVariable* in = source.getCurvePtr();
    const cCurvePlotVariable* data = source.getDerived();
    if (out == nullptr || in == nullptr || data == nullptr || out->mDataType == nullptr ||
        out->mDataType->mDataType != curvePlotProperties::data_parameterized_double)
        return false;
    const auto kind = in->mDerivationConversion;
    if (kind != derivedCurveFunction::conversion_own_values &&
        kind != derivedCurveFunction::conversion_identity)
        return false;
    out->clearValues();
    const std::uint64_t n = data->getNumberOfValues();
    const double* x = data->doubleValues();
    const std::uint8_t* values = data->uint8Values();
    if (x == nullptr || values == nullptr || data->usedBytes / 9 < n)
        return false;
    const auto levelOf = [&](std::uint64_t k) {
        return values[k] < levels.size() ? levels[values[k]]
                                         : std::numeric_limits<double>::quiet_NaN();
    };
    cLevelPoints points;
    if (n != 0) {
        double previous = levelOf(0);
        double transition = x[0];
        points.add(x[0], previous);
        for (std::uint64_t k = 1; k < n; ++k) {
            const double level = levelOf(k);
            if (!(level == previous)) {
                if (x[k] - edgeWidth > transition)
                    points.add(x[k] - edgeWidth, previous);
                points.add(x[k], level);
                transition = x[k];
                previous = level;
            } else if (k + 1 == n) {
                points.add(x[k], level);
            }
        }
    }
    writeLevelPoints(*out, points);
    return true;
}

}  // namespace qv3
