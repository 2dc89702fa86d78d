// Test support of curves in expressions: an evaluator session over a container with a
// section of operand curves ("data") and the caller's section ("user"), in-memory curves
// registered under their names, and a result curve read back.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "base/core/qv_complex.h"
#include "evaluator_test_support.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"

namespace curveExpressionTest
{

using expressionTest::cWaveformExpression;
namespace codes = qv3::baseExpression;
namespace properties = qv3::curvePlotProperties;

// A curve read back: its x values and its values (complex ones as pairs).
struct cCurveValues
{
    bool found = false;
    bool complex = false;
    std::vector<double> x;
    std::vector<double> y;
};

class cCurveExpressionSession : public evaluatorTest::cEvaluatorSession
{
public:
    cCurveExpressionSession()
    {
        data = container.addDataSection("data", "/nonexistent/curve_expression_data.csv");
        user = container.addDataSection("user", "/nonexistent/curve_expression_user.csv");
        evaluator.dataFile = &container;
        evaluator.currentSection = user;
    }

    // A parameterized curve of (x[i], y[i]) in section (data by default), known to the
    // evaluator under name; complex y as pairs when complex.
    qv3::cPostProcessCurveDescription addCurve(const std::string& name,
                                               const std::vector<double>& x,
                                               const std::vector<double>& y, bool complex = false,
                                               qv3::cCurvePlotDataSection* section = nullptr)
    {
        section = section != nullptr ? section : data;
        const qv3::cCurvePlotDataType* type =
            container.addType("v",
                              complex ? properties::data_parameterized_double_complex
                                      : properties::data_parameterized_double,
                              qv3::curvePlotDataType::unit_volt);
        const unsigned index = section->addVariable(type, name);
        qv3::cCurvePlotVariable& curve = section->mVariables[index];
        curve.mXAxisType =
            container.addType("time", properties::data_double, qv3::curvePlotDataType::unit_second);
        curve.setSize(x.size());
        if (!x.empty()) {
            std::memcpy(curve.getBuffer(), x.data(), x.size() * sizeof(double));
            std::memcpy(curve.getBuffer() + x.size() * sizeof(double), y.data(),
                        y.size() * sizeof(double));
        }
        const qv3::cPostProcessCurveDescription reference(section, index);
        evaluator.insertLoadedCurve(name, reference);
        return reference;
    }

    // The values of the curve the evaluated tree names.
    cCurveValues resultOf(const cWaveformExpression& tree)
    {
        cCurveValues values;
        const qv3::cPostProcessCurveDescription* reference = evaluator.getResultCurvePtr(tree);
        if (reference == nullptr || reference->getCurvePtr() == nullptr)
            return values;
        return read(*reference);
    }

    static cCurveValues read(const qv3::cPostProcessCurveDescription& reference)
    {
        cCurveValues values;
        const qv3::cCurvePlotVariable* curve = reference.getCurvePtr();
        if (curve == nullptr)
            return values;
        const double* xD = nullptr;
        const float* xF = nullptr;
        const double* yD = nullptr;
        const float* yF = nullptr;
        const qv3::double_complex* yCD = nullptr;
        const qv3::float_complex* yCF = nullptr;
        std::uint64_t stride = 1;
        std::uint64_t count = 0;
        qv3::derivedCurveFunction::value_monotony_type monotony{};
        curve->computeDataVectors(*reference.section, reference.sweepVariableIndices,
                                  reference.sweepMatrixIndices, xD, xF, yD, yF, yCD, yCF, stride,
                                  count, monotony);
        values.found = true;
        values.complex = yCD != nullptr || yCF != nullptr || curve->flagComplex();
        for (std::uint64_t i = 0; i < count; ++i) {
            values.x.push_back(xD != nullptr ? xD[i] : xF != nullptr ? xF[i] : 0.0);
            if (yD != nullptr) {
                values.y.push_back(yD[i * stride]);
            } else if (yF != nullptr) {
                values.y.push_back(yF[i * stride]);
            } else if (yCD != nullptr) {
                values.y.push_back(yCD[i * stride].real());
                values.y.push_back(yCD[i * stride].imag());
            } else if (yCF != nullptr) {
                values.y.push_back(yCF[i * stride].real());
                values.y.push_back(yCF[i * stride].imag());
            }
        }
        return values;
    }

    qv3::cCurvePlotDataFile container;
    qv3::cCurvePlotDataSection* data = nullptr;
    qv3::cCurvePlotDataSection* user = nullptr;
};

}  // namespace curveExpressionTest
