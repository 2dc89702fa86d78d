// The waveform data interface's calculator: evaluation of expression texts over the
// container and the reduction of curves through reduce_waveform.
#include "wave_parser/data_interface/qv_waveform_calculator_interface.h"

#include <sstream>

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"

namespace qv3
{

namespace
{

// Whether the curve had no values in memory (its values were never loaded or released).
bool checkCalculatorSourceUnloaded(const cPostProcessCurveDescription& curve)
{
    const cCurvePlotVariable* variable = curve.getCurvePtr();
    return variable != nullptr && variable->getNumberOfValues() == 0;
}

void unloadCalculatorSource(cPostProcessCurveDescription& curve, bool unloadedBefore)
{
    cCurvePlotVariable* variable = curve.getCurvePtr();
    if (unloadedBefore && variable != nullptr)
        variable->releaseDb();
}

}  // namespace

cQvWaveformCalculatorInterface::cQvWaveformCalculatorInterface()
{
    mEvaluator.clearEvaluator();
    // Vector indices inside the calculator's expressions count from 0.
    mEvaluator.setFlagFirstVectorIndexIsOne(false);
}

cQvWaveformCalculatorInterface::cQvWaveformCalculatorInterface(cCurvePlotDataFile& file)
    : cQvWaveformCalculatorInterface()
{
    mDataFile = &file;
}

void cQvWaveformCalculatorInterface::releaseCalculator()
{
    mEvaluator.clearEvaluator();
}

cPostProcessCurveDescription* cQvWaveformCalculatorInterface::evaluate(const std::string& text)
{
    mEvaluator.clearEvaluator();
    mEvaluator.initStd();
    mEvaluator.curveNumbersCountSweepVariables = true;
    mEvaluator.currentSection = mResultSection;
    mEvaluator.dataFile = mDataFile;
    mParser.setLoggerCallBack(mEvaluator.getLoggerCallBack());
    if (!mParser.parseString(text, mExpression))
        return nullptr;
    static_cast<void>(mEvaluator.topLevelEvaluate(mExpression, true));
    if (!mEvaluator.checkIfEvaluationResultMakesSense(mExpression))
        return nullptr;
    return mEvaluator.getResultCurvePtr(mExpression);
}

cPostProcessCurveDescription*
cQvWaveformCalculatorInterface::evaluate(cPostProcessCurveDescription& curve,
                                         const std::string& text)
{
    const bool unloaded = checkCalculatorSourceUnloaded(curve);
    cPostProcessCurveDescription* result = evaluate(text);
    unloadCalculatorSource(curve, unloaded);
    return result;
}

std::string cQvWaveformCalculatorInterface::generateExpressionReduceWaveform(
    const cPostProcessCurveDescription& curve, double tolerance) const
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    const std::size_t sweeps = curve.section != nullptr ? curve.section->mSweepVariables.size() : 0;
    out << "reduce_waveform(waveform(" << curve.getSectionId() << ", "
        << static_cast<unsigned long long>(curve.curveIndex + sweeps);
    if (curve.section != nullptr && curve.section->checkDefinesSweepMatrix()) {
        std::string indices;
        cPostProcessCurveDescription::createVectorString(curve.sweepVariableIndices, indices);
        out << "," << indices;
        cPostProcessCurveDescription::createVectorString(curve.sweepMatrixIndices, indices);
        out << "," << indices;
    }
    out << ")," << tolerance << ")";
    return out.str();
}

int cQvWaveformCalculatorInterface::calcReduceCurve(cPostProcessCurveDescription& source,
                                                    double tolerance,
                                                    cPostProcessCurveDescription& result)
{
    if (mDataFile == nullptr || mResultSection == nullptr)
        return 1;
    const cCurvePlotVariable* sourceCurve = source.getCurvePtr();
    if (sourceCurve == nullptr)
        return 1;
    const std::string text = generateExpressionReduceWaveform(source, tolerance);
    cPostProcessCurveDescription* reduced = evaluate(source, text);
    if (reduced == nullptr)
        return 1;
    // The result's name: the curve result names, else "reduced(<source>)" made unique.
    std::string name;
    if (const cCurvePlotVariable* named = result.getCurvePtr();
        named != nullptr && result.section == mResultSection) {
        name = named->mName;
    } else {
        name = sourceCurve->mName.empty() ? std::string("reduced")
                                          : "reduced(" + sourceCurve->mName + ")";
        name = mResultSection->generateUniqueCurveName(name);
    }
    unsigned index = 0;
    if (name.empty() || !mEvaluator.defineOrUpdateCurve(name, *reduced, index) ||
        index >= mResultSection->mVariables.size()) {
        result.setCurve(nullptr, 0);
        return 1;
    }
    result.setCurve(mResultSection, index);
    cCurvePlotProperties properties;
    properties.addProperty(curvePlotProperties::property_expression, text);
    properties.addProperty(curvePlotProperties::property_initial_section,
                           source.sectionName(false));
    properties.addProperty(curvePlotProperties::property_initial_curve, source.getCompleteName());
    mResultSection->setCurveProperties(index, properties);
    cCurvePlotVariable* curve = result.getCurvePtr();
    if (curve == nullptr)
        return 1;
    curve->computeMinMaxValues(*mResultSection);
    return 0;
}

int cQvWaveformCalculatorInterface::calcGetReducedCurveData(
    cPostProcessCurveDescription& source, double tolerance, int* xType, std::int64_t* xSize,
    const double** x, int* yType, std::int64_t* ySize, const double** y,
    const std::map<std::string, double>& enumLevels)
{
    if (mDataFile == nullptr || source.getCurvePtr() == nullptr || xType == nullptr ||
        xSize == nullptr || x == nullptr || yType == nullptr || ySize == nullptr || y == nullptr)
        return 1;
    // Enumerated curves are reduced as the numbers of their levels.
    mEvaluator.createEnumLevels(source, enumLevels);
    const std::string text = generateExpressionReduceWaveform(source, tolerance);
    // evaluate clears the evaluator, which keeps the enumeration levels just made.
    cPostProcessCurveDescription* reduced = evaluate(source, text);
    const cCurvePlotVariable* curve = reduced != nullptr ? reduced->getCurvePtr() : nullptr;
    if (curve == nullptr)
        return 1;
    const auto code = curve->getDataType();
    const bool complex = code == curvePlotProperties::data_parameterized_double_complex;
    if (!complex && code != curvePlotProperties::data_parameterized_double)
        return 1;
    cCurvePlotVariable& values = const_cast<cCurvePlotVariable&>(*curve);
    // The arrays are read in the compact form: the x block, then the y block.
    values.restoreCompactLayout();
    const std::uint64_t n = values.getNumberOfValues();
    const auto* start = reinterpret_cast<const double*>(values.getBuffer());
    *xType = qv_wp_data_double;
    *xSize = static_cast<std::int64_t>(n * 8);
    *x = start;
    *yType = complex ? qv_wp_data_double_complex : qv_wp_data_double;
    *ySize = static_cast<std::int64_t>(n * (complex ? 16 : 8));
    *y = start + n;
    return 0;
}

}  // namespace qv3
