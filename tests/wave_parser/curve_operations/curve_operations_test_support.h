// Test support of the curve operations: a container with an operand and a result
// section, curves of every layout the operations read (parameterized in both precisions,
// dense over a sweep variable, the double-parameterized integer layouts), result curves,
// and their values read back.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "base/core/qv_complex.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"

namespace curveOperationsTest
{

using qv3::cCurvePlotVariable;
using qv3::cPostProcessCurveDescription;
namespace codes = qv3::curvePlotProperties;

template <typename T>
inline constexpr bool isComplex =
    std::is_same_v<T, qv3::float_complex> || std::is_same_v<T, qv3::double_complex>;

// The parameterized code of x type X and y type Y (29 to 32).
template <typename X, typename Y>
constexpr codes::data_type parameterizedCode()
{
    if constexpr (std::is_same_v<X, float>)
        return isComplex<Y> ? codes::data_parameterized_float_complex
                            : codes::data_parameterized_float;
    else
        return isComplex<Y> ? codes::data_parameterized_double_complex
                            : codes::data_parameterized_double;
}

// The dense code of y type Y (17 to 20).
template <typename Y>
constexpr codes::data_type denseCode()
{
    if constexpr (std::is_same_v<Y, float>)
        return codes::data_float;
    else if constexpr (std::is_same_v<Y, double>)
        return codes::data_double;
    else if constexpr (std::is_same_v<Y, qv3::float_complex>)
        return codes::data_float_complex;
    else
        return codes::data_double_complex;
}

class cCurveOperationsCurves
{
public:
    cCurveOperationsCurves()
    {
        data = container.addDataSection("data", "/nonexistent/curve_operations_data.csv");
        results = container.addDataSection("results", "/nonexistent/curve_operations_results.csv");
    }

    const qv3::cCurvePlotDataType* type(codes::data_type code)
    {
        return container.addType("v", code, qv3::curvePlotDataType::unit_volt);
    }

    // A parameterized curve of the pairs (x[i], y[i]) in the data section; its reference.
    template <typename X, typename Y>
    cPostProcessCurveDescription addCurve(const std::vector<X>& x, const std::vector<Y>& y,
                                          qv3::cCurvePlotDataSection* section = nullptr)
    {
        section = section != nullptr ? section : data;
        const unsigned index = section->addVariable(
            type(parameterizedCode<X, Y>()), "c" + std::to_string(section->mVariables.size()));
        cCurvePlotVariable& curve = section->mVariables[index];
        curve.mXAxisType = container.addType(
            "time", std::is_same_v<X, float> ? codes::data_float : codes::data_double,
            qv3::curvePlotDataType::unit_second);
        curve.setSize(x.size());
        char* bytes = curve.getBuffer();
        if (!x.empty()) {
            std::memcpy(bytes, x.data(), x.size() * sizeof(X));
            std::memcpy(bytes + x.size() * sizeof(X), y.data(), y.size() * sizeof(Y));
        }
        return cPostProcessCurveDescription(section, index);
    }

    // A dense curve of y over the section's sweep variable (the data section's by default),
    // which the first call creates from x (later calls share it).
    template <typename X, typename Y>
    cPostProcessCurveDescription addSweptCurve(const std::vector<X>& x, const std::vector<Y>& y,
                                               qv3::cCurvePlotDataSection* section = nullptr)
    {
        qv3::cCurvePlotDataSection* const data = section != nullptr ? section : this->data;
        if (data->mSweepVariables.empty()) {
            const qv3::cCurvePlotDataType* xType = container.addType(
                "time", std::is_same_v<X, float> ? codes::data_float : codes::data_double,
                qv3::curvePlotDataType::unit_second);
            data->mSweepVariables.emplace_back(nullptr, xType, "time", 0);
            qv3::cCurvePlotSweepVariable& sweep = data->mSweepVariables.back();
            sweep.setSize(x.size());
            if (!x.empty())
                std::memcpy(sweep.getBuffer(), x.data(), x.size() * sizeof(X));
        }
        const unsigned index =
            data->addVariable(type(denseCode<Y>()), "s" + std::to_string(data->mVariables.size()));
        cCurvePlotVariable& curve = data->mVariables[index];
        curve.setSize(y.size());
        if (!y.empty())
            std::memcpy(curve.getBuffer(), y.data(), y.size() * sizeof(Y));
        return cPostProcessCurveDescription(data, index);
    }

    // A double-parameterized integer curve (33 int32, 34 uint8, 35 uint32).
    template <typename I>
    cPostProcessCurveDescription addIntegerCurve(codes::data_type code,
                                                 const std::vector<double>& x,
                                                 const std::vector<I>& values)
    {
        const unsigned index = data->addVariable(type(code), "i" + std::to_string(code));
        cCurvePlotVariable& curve = data->mVariables[index];
        curve.setSize(x.size());
        std::memcpy(curve.getBuffer(), x.data(), x.size() * sizeof(double));
        std::memcpy(curve.getBuffer() + x.size() * sizeof(double), values.data(),
                    values.size() * sizeof(I));
        return cPostProcessCurveDescription(data, index);
    }

    // An empty result curve of the given code in the results section.
    cPostProcessCurveDescription addResult(codes::data_type code)
    {
        const unsigned index =
            results->addVariable(type(code), "r" + std::to_string(results->mVariables.size()));
        return cPostProcessCurveDescription(results, index);
    }

    // A result curve on the given x values (code 30, or 32 for complex values).
    cPostProcessCurveDescription addResultOn(const std::vector<double>& x, bool complex)
    {
        cPostProcessCurveDescription result = addResult(
            complex ? codes::data_parameterized_double_complex : codes::data_parameterized_double);
        cCurvePlotVariable& curve = result.curve();
        curve.setSize(x.size());
        if (!x.empty())
            std::memcpy(curve.getBuffer(), x.data(), x.size() * sizeof(double));
        return result;
    }

    // The x and y values of a parameterized curve (x read as double).
    static std::vector<double> xValues(const cCurvePlotVariable& curve)
    {
        const std::uint64_t n = curve.getNumberOfValues();
        if (const double* x = curve.doubleValues())
            return std::vector<double>(x, x + n);
        if (const float* x = curve.floatValues())
            return std::vector<double>(x, x + n);
        return {};
    }
    template <typename Y>
    static std::vector<Y> yValues(const cCurvePlotVariable& curve)
    {
        const std::uint64_t n = curve.getNumberOfValues();
        const std::uint64_t xWidth =
            curve.floatValues() != nullptr ? sizeof(float) : sizeof(double);
        std::vector<Y> values(n);
        if (n != 0)
            std::memcpy(values.data(), curve.getBuffer() + n * xWidth, n * sizeof(Y));
        return values;
    }

    qv3::cCurvePlotDataFile container;
    qv3::cCurvePlotDataSection* data = nullptr;
    qv3::cCurvePlotDataSection* results = nullptr;
};

}  // namespace curveOperationsTest
