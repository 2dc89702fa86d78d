// The container's search for sweep variables and curves by an expression of the
// expression language (members of cCurvePlotDataFile defined above the evaluator).
#include "wave_parser/curves/model/curve_plot_data_file.h"

#include "base/logging/qv_logger.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"
#include "wave_parser/expressions/language/waveform_expression_parser.h"

namespace qv3
{

namespace curveSearch
{

cWaveformExpression makeTextNode(const std::string& text)
{
    cWaveformExpression node;
    node.setOperator(baseExpression::string_literal_type);
    node.stringValues().assign(1, text);
    return node;
}

}  // namespace curveSearch

void cCurvePlotDataFile::defineEvalUserExpressions(cWaveformExpressionEvaluator& evaluator,
                                                   const cCurvePlotVariable& variable,
                                                   const cCurvePlotDataSection& section) const
{
    evaluator.insertUserDefinedExpression("prop_variable_name",
                                          curveSearch::makeTextNode(variable.mName));
    if (const cCurvePlotDataType* type = variable.getType()) {
        std::string unit = variable.getUnitStr();
        if (unit.empty())
            unit = variable.getUnitName();
        evaluator.insertUserDefinedExpression("prop_variable_y_axis_unit",
                                              curveSearch::makeTextNode(unit));
        evaluator.insertUserDefinedParameterValue("prop_variable_y_axis_type_index",
                                                  type->mTypeIndex);
    } else {
        // Without a data type the names stay undefined: an earlier variable's unit must not
        // select this one.
        evaluator.removeUserDefinedExpression("prop_variable_y_axis_unit");
        evaluator.removeUserDefinedExpression("prop_variable_y_axis_type_index");
    }
    evaluator.insertUserDefinedExpression("prop_section_name",
                                          curveSearch::makeTextNode(section.completeName(false)));
    evaluator.insertUserDefinedParameterValue("prop_section_identifier", section.mSectionId);
}

void cCurvePlotDataFile::findMatchingCurvesImpl(
    const cCurvePlotDataSection& section, cWaveformExpressionEvaluator& evaluator,
    const cWaveformExpression& expression, std::vector<std::pair<unsigned, unsigned>>& pairs) const
{
    unsigned index = 0;
    const auto test = [&](const cCurvePlotVariable& variable) {
        defineEvalUserExpressions(evaluator, variable, section);
        cWaveformExpression copy = expression;
        static_cast<void>(evaluator.topLevelEvaluate(copy, true));
        int value = 0;
        if (copy.getAsInteger(value) && value != 0)
            pairs.emplace_back(section.mSectionId, index);
        ++index;
    };
    for (const cCurvePlotSweepVariable& sweep : section.mSweepVariables)
        test(sweep);
    for (const cCurvePlotVariable& curve : section.mVariables)
        test(curve);
}

void cCurvePlotDataFile::findMatchingCurves(const cQvLogger& logger, cCurvePlotDataSection* section,
                                            const std::string& searchExpression,
                                            std::vector<std::pair<unsigned, unsigned>>& pairs) const
{
    pairs.clear();
    cWaveformExpressionParser parser;
    cWaveformExpression expression;
    cWaveformExpressionEvaluator evaluator;
    evaluator.clearEvaluator();
    if (!parser.parseString(searchExpression, expression)) {
        logger.errorMsg("Failed to parse search expression.");
        return;
    }
    evaluator.setFlagAcceptWildCardsForStringComparison(true);
    if (section != nullptr) {
        findMatchingCurvesImpl(*section, evaluator, expression, pairs);
        return;
    }
    for (const cCurvePlotDataSection& each : mDataSections)
        findMatchingCurvesImpl(each, evaluator, expression, pairs);
}

}  // namespace qv3
