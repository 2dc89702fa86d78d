// The dispatch's branches to the drawers by data type: complex curves and their sweep-matrix
// cuts, derived views of a source curve, logic values, buses and enumerations, over the x
// sweep variable or the curve's own x values.
#include <algorithm>
#include <cstdint>

#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"

namespace
{

namespace typesDerived = qv3::derivedCurveFunction;
namespace typesCodes = qv3::curvePlotProperties;

// The samples of a sparse or interleaved curve: the smaller of its count and what its used
// bytes hold.
std::uint64_t plotTypesRecordCount(const qv3::cCurvePlotVariable& curve)
{
    const std::uint64_t size = curve.elementSize;
    if (size == 0)
        return 0;
    return std::min<std::uint64_t>(curve.getNumberOfValues(), curve.usedBytes / size);
}

unsigned plotTypesToUnsigned(std::uint64_t n)
{
    return static_cast<unsigned>(std::min<std::uint64_t>(n, 0xFFFFFFFFu));
}

// Width of the vector at each sample of a logic curve: its element size less the position
// (sparse and interleaved layouts), or the type's vector width.
unsigned plotTypesLogicWidth(const qv3::cCurvePlotVariable& curve)
{
    const unsigned width = curve.getVectorSize();
    return width == 0 ? 1u : width;
}

// The number of components of a struct source: its sub-types, else its vector width.
unsigned plotTypesComponents(const qv3::cCurvePlotVariable& source)
{
    const qv3::cCurvePlotDataType* type = source.getType();
    if (type != nullptr && !type->mSubTypes.empty())
        return static_cast<unsigned>(type->mSubTypes.size());
    return plotTypesLogicWidth(source);
}

}  // namespace

void wxSinglePlotWidgetData::drawCurveOfDataType(gtkQvMemoryDrawContextInverted& dc,
                                                 const qv3::cCurvePlotVariable& curve,
                                                 const qv3::cCurvePlotSweepVariable& sweep,
                                                 unsigned first, unsigned end,
                                                 wxPlotDrawerColBuffer& buffer)
{
    const auto monotony = sweep.mMonotony;
    const double* xd = sweep.doubleValues();
    const float* xf = sweep.floatValues();
    const std::uint64_t xCount = sweep.getNumberOfValues();
    const bool convert = curveNeedsConversion();
    // Complex values (float or double pairs) over the double or float x values: both parts
    // converted, or the parts as they are.
    const auto drawPairs = [&](const auto* v) {
        const auto draw = [&](const auto* x) {
            if (convert) {
                drawDerived(dc, x, v, monotony, realConversion, 2, first, end, false, buffer);
                drawDerived(dc, x, v, monotony, imagConversion, 2, first, end, true, buffer);
            } else {
                drawComplex(dc, x, v, monotony, first, end, buffer);
            }
        };
        if (xd != nullptr)
            draw(xd);
        else if (xf != nullptr)
            draw(xf);
    };
    switch (curve.getDataType()) {
    case typesCodes::data_float_complex:
        drawPairs(reinterpret_cast<const float*>(curve.floatComplexValues()));
        return;
    case typesCodes::data_double_complex:
        drawPairs(reinterpret_cast<const double*>(curve.doubleComplexValues()));
        return;
    case typesCodes::data_float_complex_sweep_matrix:
    case typesCodes::data_double_complex_sweep_matrix: {
        std::uint64_t offset = 0, stride = 1, count = 0;
        if (!curveDescription.reference.computeSweepMatrixCoordinates(offset, stride, count))
            return;
        count = std::min<std::uint64_t>(count, xCount);
        if (first >= count || stride == 0 || 2 * stride > 0xFFFFFFFFu)
            return;
        const unsigned s = static_cast<unsigned>(2 * stride);
        const unsigned n = static_cast<unsigned>(count - first);
        const std::uint64_t at = 2 * stride * first + 2 * offset;
        const auto drawCut = [&](const auto* x, const auto* v) {
            if (x == nullptr || v == nullptr)
                return;
            drawDerived(dc, x + first, v + at, monotony, realConversion, s, 0, n, false, buffer);
            drawDerived(dc, x + first, v + at, monotony, imagConversion, s, 0, n, true, buffer);
        };
        if (curve.getDataType() == typesCodes::data_float_complex_sweep_matrix)
            drawCut(xf, reinterpret_cast<const float*>(curve.floatComplexValues()));
        else
            drawCut(xd, reinterpret_cast<const double*>(curve.doubleComplexValues()));
        return;
    }
    default:
        break;
    }
    if (xd == nullptr)
        return;  // logic and enumeration curves only over a double x axis
    const char* bytes = curve.getBuffer();
    if (bytes == nullptr)
        return;
    const unsigned count = plotTypesToUnsigned(plotTypesRecordCount(curve));
    switch (curve.getDataType()) {
    case typesCodes::data_sparse_logic:
    case typesCodes::data_sparse_logic_vector: {
        const unsigned width = plotTypesLogicWidth(curve);
        if (curve.elementSize != width + 8)
            return;
        const auto* positions = reinterpret_cast<const unsigned long long*>(bytes);
        const char* states = bytes + std::size_t(count) * 8;
        if (width > 1)
            drawLogicVector(dc, xd, positions, states, monotony, width, width, 0, count, buffer,
                            xCount);
        else
            drawLogicValue(dc, xd, positions, states, monotony, 0, count, buffer, 1, 0, xCount);
        return;
    }
    case typesCodes::data_interleaved_sparse_logic:
    case typesCodes::data_interleaved_sparse_logic_vector:
    case typesCodes::data_interleaved_sparse_logic_with_strength: {
        const unsigned width = plotTypesLogicWidth(curve);
        if (curve.elementSize < width + 8)
            return;
        if (width > 1)
            drawLogicVectorInterleaved(dc, xd, bytes, monotony, width, curve.elementSize, 0, count,
                                       buffer, xCount);
        else
            drawLogicValueInterleaved(dc, xd, bytes, monotony, 0, count, buffer,
                                      curve.elementSize - 8, 0, xCount);
        return;
    }
    case typesCodes::data_interleaved_sparse_discrete:
        if (curve.elementSize == 9)
            drawSparseEnum(dc, xd, reinterpret_cast<const unsigned char*>(bytes), monotony, 0,
                           count, buffer, xCount);
        return;
    case typesCodes::data_discrete:
        drawDenseEnum(dc, xd, curve.uint8Values(), monotony, first,
                      static_cast<unsigned>(std::min<std::uint64_t>(end, xCount)), buffer);
        return;
    default:
        return;
    }
}

void wxSinglePlotWidgetData::drawDerivedCurve(gtkQvMemoryDrawContextInverted& dc,
                                              const qv3::cCurvePlotVariable& curve, unsigned first,
                                              unsigned end, wxPlotDrawerColBuffer& buffer)
{
    const qv3::cCurvePlotSweepVariable* sweep = curveDescription.xAxisSweepVariableOrNull();
    const qv3::cCurvePlotVariable* source = curveDescription.reference.getDerived();
    if (sweep == nullptr || source == nullptr || source == &curve)
        return;
    const double* x = sweep->doubleValues();
    if (x == nullptr)
        return;  // derived views only over a double x axis
    const auto monotony = sweep->mMonotony;
    const std::uint64_t xCount = sweep->getNumberOfValues();
    end = static_cast<unsigned>(std::min<std::uint64_t>(end, xCount));
    if (curve.mDerivationConversion == typesDerived::conversion_struct_member) {
        const unsigned component = curve.mDerivationComponent;
        if (const double* values = source->doubleValues()) {
            // Sample i is the double at component + i * stride of the source's values.
            const unsigned stride = plotTypesComponents(*source);
            const std::uint64_t doubles = source->usedBytes / sizeof(double);
            if (component >= stride || doubles <= component)
                return;
            const std::uint64_t samples = (doubles - component - 1) / stride + 1;
            end = static_cast<unsigned>(std::min<std::uint64_t>(end, samples));
            drawDerived(dc, x, values + component, monotony, typesDerived::conversion_real, stride,
                        first, end, false, buffer);
            return;
        }
        const char* bytes = source->getBuffer();
        if (bytes == nullptr)
            return;
        const unsigned count = plotTypesToUnsigned(plotTypesRecordCount(*source));
        const unsigned width = plotTypesComponents(*source);
        if (component >= width)
            return;
        switch (source->getDataType()) {
        case typesCodes::data_sparse_logic:
        case typesCodes::data_sparse_logic_vector:
            if (source->elementSize == width + 8)
                drawLogicValue(dc, x, reinterpret_cast<const unsigned long long*>(bytes),
                               bytes + std::size_t(count) * 8, monotony, 0, count, buffer, width,
                               component, xCount);
            return;
        case typesCodes::data_interleaved_sparse_logic:
        case typesCodes::data_interleaved_sparse_logic_vector:
        case typesCodes::data_interleaved_sparse_logic_with_strength:
            if (source->elementSize >= width + 8)
                drawLogicValueInterleaved(dc, x, bytes, monotony, 0, count, buffer,
                                          source->elementSize - 8, component, xCount);
            return;
        default:
            return;
        }
    }
    const auto* values = reinterpret_cast<const double*>(source->doubleComplexValues());
    if (values != nullptr) {
        end = static_cast<unsigned>(std::min<std::uint64_t>(end, source->getNumberOfValues()));
        drawDerived(dc, x, values, monotony, curve.mDerivationConversion, 2, first, end, false,
                    buffer);
    }
}

void wxSinglePlotWidgetData::drawParametrizedDerivedCurve(gtkQvMemoryDrawContextInverted& dc,
                                                          const qv3::cCurvePlotVariable& curve,
                                                          unsigned first, unsigned end,
                                                          wxPlotDrawerColBuffer& buffer)
{
    const qv3::cCurvePlotVariable* source = curveDescription.reference.getDerived();
    if (source == nullptr || source == &curve)
        return;
    const std::uint64_t n = source->getNumberOfValues();
    const double* x = source->doubleValues();
    if (x == nullptr)
        return;
    const auto monotony = curve.mMonotony;
    end = static_cast<unsigned>(std::min<std::uint64_t>(end, n));
    if (curve.mDerivationConversion == typesDerived::conversion_struct_member) {
        if (source->getDataType() != typesCodes::data_double_parameterized_logic_vector)
            return;
        const unsigned width = plotTypesLogicWidth(*source);
        if (curve.mDerivationComponent < width &&
            source->usedBytes >= n * (8 + static_cast<std::uint64_t>(width)))
            drawParameterizedLogicValue(dc, x, reinterpret_cast<const char*>(x + n), monotony,
                                        first, plotTypesToUnsigned(n), buffer, width,
                                        curve.mDerivationComponent);
        return;
    }
    if (source->getDataType() == typesCodes::data_parameterized_double_complex)
        drawDerived(dc, x, x + n, monotony, curve.mDerivationConversion, 2, first, end, false,
                    buffer);
}

void wxSinglePlotWidgetData::drawParametrizedCurveOfDataType(gtkQvMemoryDrawContextInverted& dc,
                                                             const qv3::cCurvePlotVariable& curve,
                                                             unsigned first, unsigned end,
                                                             wxPlotDrawerColBuffer& buffer)
{
    const auto monotony = curve.mMonotony;
    const std::uint64_t n = curve.getNumberOfValues();
    end = static_cast<unsigned>(std::min<std::uint64_t>(end, n));
    const bool convert = curveNeedsConversion();
    const auto drawComplexCurve = [&](const auto* x) {
        if (x == nullptr)
            return;
        const auto* y = x + n;
        if (convert) {
            drawDerived(dc, x, y, monotony, realConversion, 2, first, end, false, buffer);
            drawDerived(dc, x, y, monotony, imagConversion, 2, first, end, true, buffer);
        } else {
            drawComplex(dc, x, y, monotony, first, end, buffer);
        }
    };
    switch (curve.getDataType()) {
    case typesCodes::data_parameterized_float_complex:
        drawComplexCurve(curve.floatValues());
        return;
    case typesCodes::data_parameterized_double_complex:
    case typesCodes::data_double_complex_algebraic:
        drawComplexCurve(curve.doubleValues());
        return;
    case typesCodes::data_parameterized_logic:
    case typesCodes::data_double_parameterized_logic:
    case typesCodes::data_double_parameterized_logic_vector: {
        const double* x = curve.doubleValues();
        const unsigned width = plotTypesLogicWidth(curve);
        if (x == nullptr || curve.usedBytes < n * (8 + static_cast<std::uint64_t>(width)))
            return;
        const char* states = reinterpret_cast<const char*>(x + n);
        const unsigned count = plotTypesToUnsigned(n);
        if (width > 1)
            drawParameterizedLogicVector(dc, x, states, monotony, width, width, first, count,
                                         buffer);
        else
            drawParameterizedLogicValue(dc, x, states, monotony, first, count, buffer, 1, 0);
        return;
    }
    default:
        return;
    }
}
