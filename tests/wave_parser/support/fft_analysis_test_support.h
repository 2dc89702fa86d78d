// Test support of the FFT analysis, resampling and convolution tests: a curve container
// with a data and a results section, curves built from x and y values, and the cases of
// fft_analysis_reference.py.
#pragma once

#include <complex>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/core/qv_complex.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace fftAnalysisTest
{

// A container with a section "data" for the arguments and a section "results".
class cCurves
{
public:
    cCurves()
    {
        data = container.addDataSection("data", "/nonexistent/fft_analysis_data.csv");
        results = container.addDataSection("results", "/nonexistent/fft_analysis_results.csv");
    }

    // A parameterized curve (code 30 or 32) of the pairs (x[i], y[i]); x in seconds.
    template <typename Y>
    unsigned addCurve(qv3::cCurvePlotDataSection& section, const std::string& name,
                      const std::vector<double>& x, const std::vector<Y>& y)
    {
        constexpr bool complex = !std::is_arithmetic_v<Y>;
        const qv3::cCurvePlotDataType* type =
            container.addType("v",
                              complex ? qv3::curvePlotProperties::data_parameterized_double_complex
                                      : qv3::curvePlotProperties::data_parameterized_double,
                              qv3::curvePlotDataType::unit_volt);
        const unsigned index = section.addVariable(type, name);
        qv3::cCurvePlotVariable& curve = section.mVariables[index];
        curve.mXAxisType = container.addType("time", qv3::curvePlotProperties::data_double,
                                             qv3::curvePlotDataType::unit_second);
        curve.setSize(x.size());
        double* xs = curve.doubleValues();
        for (std::size_t i = 0; i < x.size(); ++i)
            xs[i] = x[i];
        if constexpr (complex) {
            qv3::double_complex* ys = reinterpret_cast<qv3::double_complex*>(xs + x.size());
            for (std::size_t i = 0; i < y.size(); ++i)
                ys[i] = y[i];
        } else {
            for (std::size_t i = 0; i < y.size(); ++i)
                xs[x.size() + i] = y[i];
        }
        return index;
    }

    // The sweep variable of section (code 18, or 17 for float x) gets x; a dense curve (code
    // 18 or 20, 17 or 19 for float y) over it gets y.
    template <typename X, typename Y>
    unsigned addSweptCurve(qv3::cCurvePlotDataSection& section, const std::string& name,
                           const std::vector<X>& x, const std::vector<Y>& y)
    {
        using namespace qv3::curvePlotProperties;
        if (section.mSweepVariables.empty()) {
            const qv3::cCurvePlotDataType* xType =
                container.addType("time", std::is_same_v<X, float> ? data_float : data_double,
                                  qv3::curvePlotDataType::unit_second);
            section.mSweepVariables.emplace_back(nullptr, xType, "time", 0);
            qv3::cCurvePlotSweepVariable& sweep = section.mSweepVariables.back();
            sweep.setSize(x.size());
            std::copy(x.begin(), x.end(), reinterpret_cast<X*>(sweep.getBuffer()));
        }
        data_type code;
        if constexpr (std::is_same_v<Y, float>)
            code = data_float;
        else if constexpr (std::is_same_v<Y, double>)
            code = data_double;
        else if constexpr (std::is_same_v<Y, qv3::float_complex>)
            code = data_float_complex;
        else
            code = data_double_complex;
        const unsigned index = section.addVariable(
            container.addType("v", code, qv3::curvePlotDataType::unit_volt), name);
        qv3::cCurvePlotVariable& curve = section.mVariables[index];
        curve.setSize(y.size());
        std::copy(y.begin(), y.end(), reinterpret_cast<Y*>(curve.getBuffer()));
        return index;
    }

    // The x and y values of a parameterized result curve.
    static std::vector<double> xValues(const qv3::cCurvePlotVariable& curve)
    {
        const double* x = curve.doubleValues();
        return std::vector<double>(x, x + curve.getNumberOfValues());
    }
    static std::vector<double> yValues(const qv3::cCurvePlotVariable& curve)
    {
        const double* x = curve.doubleValues();
        const std::uint64_t n = curve.getNumberOfValues();
        return std::vector<double>(x + n, x + 2 * n);
    }
    static std::vector<qv3::double_complex> complexValues(const qv3::cCurvePlotVariable& curve)
    {
        const double* x = curve.doubleValues();
        const std::uint64_t n = curve.getNumberOfValues();
        const auto* y = reinterpret_cast<const qv3::double_complex*>(x + n);
        return std::vector<qv3::double_complex>(y, y + n);
    }

    qv3::cCurvePlotDataFile container;
    qv3::cCurvePlotDataSection* data = nullptr;
    qv3::cCurvePlotDataSection* results = nullptr;
};

// One line of the reference index: kind, name, parameters and the arrays beside it.
struct cReferenceCase
{
    std::string kind;
    std::string name;
    std::map<std::string, std::string> parameters;
    std::string folder;

    double number(const std::string& key) const;
    std::vector<double> array(const std::string& field) const;
    std::vector<qv3::double_complex> complexArray(const std::string& field) const;
};

// The cases of the reference script (generated on first use); empty when /usr/bin/python3
// with NumPy and SciPy is missing.
const std::vector<cReferenceCase>& referenceCases();
// The case of that name; the test fails when it is missing.
const cReferenceCase& referenceCase(const std::string& name);

// The largest distance between the two, relative to the largest magnitude of expected.
template <typename T>
double relativeError(const std::vector<T>& actual, const std::vector<T>& expected)
{
    if (actual.size() != expected.size())
        return 1e300;
    double largest = 0, error = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        largest = std::max(largest, static_cast<double>(std::abs(expected[i])));
        error = std::max(error, static_cast<double>(std::abs(actual[i] - expected[i])));
    }
    return largest > 0 ? error / largest : error;
}

}  // namespace fftAnalysisTest
