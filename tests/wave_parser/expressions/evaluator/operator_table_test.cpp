// The operator table walked row by row: every function through its language name with one
// argument fewer and one more than it accepts, the operators the language refuses (only a
// node of 200000 operands reaches their stubs), the rows that fail silently or stay as
// written, and the printed names of the table forms.
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evaluator_test_support.h"

namespace operator_table_test
{

using evaluatorTest::cEvaluatorSession;
using evaluatorTest::cOutcome;
using expressionTest::cWaveformExpression;
using expressionTest::number;
namespace codes = qv3::baseExpression;

struct cCountRow
{
    const char* name;
    int fewest;
    int most;  // -1: no limit
    // The name the message gives; empty for the short form.
    const char* printed;
};

std::string callText(const std::string& name, int count)
{
    std::string text = name + "(";
    for (int i = 0; i < count; ++i)
        text += i == 0 ? "1" : ", 1";
    return text + ")";
}

std::string badCountMessage(const char* printed)
{
    const std::string name = printed;
    return name.empty() ? "Bad number of arguments."
                        : "Bad number of arguments for \"" + name + "\".";
}

// One below the fewest and one above the most: status 8 with the message; the fewest and
// the most: never that message.
TEST(OperatorTable, ArgumentCountsOfEveryFunction)
{
    const std::vector<cCountRow> rows = {
        {"abs", 1, 1, "abs"},
        {"magnitude", 1, 1, "magnitude"},
        {"mag", 1, 1, "mag"},
        {"sin", 1, 1, "sin"},
        {"sinh", 1, 1, "sinh"},
        {"asinh", 1, 1, "asinh"},
        {"acosh", 1, 1, "acosh"},
        {"atanh", 1, 1, "atanh"},
        {"tan", 1, 1, "tan"},
        {"tanh", 1, 1, "tanh"},
        {"acos", 1, 1, "acos"},
        {"asin", 1, 1, "asin"},
        {"atan", 1, 1, "atan"},
        {"cos", 1, 1, "cos"},
        {"cosh", 1, 1, "cosh"},
        {"sind", 1, 1, "sind"},
        {"sinhd", 1, 1, "sinhd"},
        {"asinhd", 1, 1, "asinhd"},
        {"acoshd", 1, 1, "acoshd"},
        {"atanhd", 1, 1, "atanhd"},
        {"tand", 1, 1, "tand"},
        {"tanhd", 1, 1, "tanhd"},
        {"acosd", 1, 1, "acosd"},
        {"asind", 1, 1, "asind"},
        {"atand", 1, 1, "atand"},
        {"cosd", 1, 1, "cosd"},
        {"coshd", 1, 1, "coshd"},
        {"ceil", 1, 1, "ceil"},
        {"db", 1, 1, "db"},
        {"exp", 1, 1, "exp"},
        {"floor", 1, 1, "floor"},
        {"trunc", 1, 1, "trunc"},
        {"ln", 1, 1, "ln"},
        {"log", 1, 1, "log"},
        {"log10", 1, 1, "log10"},
        {"max", 1, -1, "max"},
        {"min", 1, -1, "min"},
        {"pow", 2, 2, "pow"},
        {"power", 2, 2, "power"},
        {"pwr", 2, 2, "pwr"},
        {"round", 1, 1, "round"},
        {"sgn", 1, 1, "sgn"},
        {"sign", 1, 2, "sign"},
        {"sqrt", 1, 1, "sqrt"},
        {"real", 1, 1, "real"},
        {"imag", 1, 1, "imag"},
        {"angle", 1, 1, "angle"},
        {"conj", 1, 1, "conj"},
        {"phase", 1, 1, "phase"},
        {"arg", 1, 1, "arg"},
        {"argument", 1, 1, "argument"},
        {"fft", 1, 2, "fft"},
        {"ifft", 1, 2, "ifft"},
        {"fftshift", 1, 1, "fftshift"},
        {"ifftshift", 1, 1, "ifftshift"},
        {"smooth_average", 1, 3, "smooth_average"},
        {"smooth_sgolay", 1, 3, "smooth_sgolay"},
        {"random_seed", 0, 1, "random_seed"},
        {"random_number", 1, 1, "random_number"},
        {"normal_distribution", 2, 3, "normal_distribution"},
        {"uniform_distribution", 2, 3, "uniform_distribution"},
        {"bartlett", 1, 1, "bartlett"},
        {"blackman", 1, 1, "blackman"},
        {"blackman_periodic", 1, 1, "blackman_periodic"},
        {"hamming", 1, 1, "hamming"},
        {"hamming_periodic", 1, 1, "hamming_periodic"},
        {"hann", 1, 1, "hann"},
        {"hann_periodic", 1, 1, "hann_periodic"},
        {"kaiser", 1, 2, "kaiser"},
        {"triang", 1, 1, "triang"},
        {"simplify", 1, 1, "simplify"},
        {"size", 1, 1, "size"},
        {"poly", 2, 2, "poly"},
        {"piecewise_poly", 3, 3, "piecewise_poly"},
        {"interpolate_poly", 3, 3, "interpolate_poly"},
        // Two arguments (a number and a curve) only where a curve answers: none here.
        {"interpolate_linear", 3, 3, "interpolate_linear"},
        {"interpolate_spline", 3, 3, "interpolate_spline"},
        {"extrapolate_poly", 3, 3, "extrapolate_poly"},
        {"extrapolate_linear", 3, 3, "extrapolate_linear"},
        {"extrapolate_spline", 3, 3, "extrapolate_spline"},
        {"strcmp", 2, 2, ""},
        {"strncmp", 3, 3, ""},
    };
    cEvaluatorSession session;
    for (const cCountRow& row : rows) {
        const std::vector<std::string> refused{badCountMessage(row.printed)};
        std::vector<int> wrong{row.fewest - 1};
        if (row.most >= 0)
            wrong.push_back(row.most + 1);
        for (const int count : wrong) {
            if (count < 0)
                continue;
            const cOutcome outcome = session.run(callText(row.name, count));
            EXPECT_EQ(outcome.code, codes::failed_type) << row.name << " " << count;
            EXPECT_EQ(outcome.messages, refused) << row.name << " " << count;
        }
        for (const int count : {row.fewest, row.most < 0 ? row.fewest + 3 : row.most}) {
            const cOutcome outcome = session.run(callText(row.name, count));
            for (const std::string& message : outcome.messages)
                EXPECT_NE(message, refused[0]) << row.name << " " << count;
        }
    }
}

// Operators the language does not evaluate: any count but 200000 is refused with the
// message (named where the operator has a printed name); 200000 operands reach the base's
// stub, which fails without one.
TEST(OperatorTable, RefusedOperatorsAndTheirStubs)
{
    struct cRefused
    {
        codes::op_type code;
        const char* printed;
    };
    const std::vector<cRefused> refused = {
        {codes::if_then_else_type, ""},
        {codes::dot_type, "."},
        {codes::dots_type, "..."},
        {codes::conditional_type, "?"},
        {codes::percent_type, "%"},
        {codes::interval_type, ""},
        {codes::to_string_type, ""},
        {codes::conditional_value_type, ""},
        {codes::evaluate_text_type, ""},
        {codes::maximum_in_interval_type, ""},
        {codes::minimum_in_interval_type, ""},
        {codes::fm_source_type, ""},
        {codes::sine_source_type, ""},
        {codes::cosine_source_type, ""},
        {codes::pulse_source_type, ""},
        {codes::exponential_source_type, ""},
        {codes::am_source_type, ""},
        {codes::noise_source_type, ""},
        {codes::dollar_reference_type, ""},
    };
    cWaveformExpression stubCall;
    stubCall.operands().assign(200000, number(1.0));
    cEvaluatorSession session;
    for (const cRefused& row : refused) {
        for (const std::size_t count : {0u, 1u, 2u, 3u}) {
            cWaveformExpression call;
            call.setOperator(row.code);
            call.operands().assign(count, number(1.0));
            const cOutcome outcome = session.evaluate(call);
            EXPECT_EQ(outcome.code, codes::failed_type) << row.code << " " << count;
            EXPECT_EQ(outcome.messages, std::vector<std::string>{badCountMessage(row.printed)})
                << row.code << " " << count;
        }
        stubCall.setOperator(row.code);
        const cOutcome outcome = session.evaluate(stubCall);
        EXPECT_EQ(outcome.code, codes::failed_type) << row.code;
        EXPECT_TRUE(outcome.messages.empty()) << row.code;
    }
}

// Rows that fail without a message for every count, and rows that evaluate their operands
// and stay as written.
TEST(OperatorTable, SilentAndUnevaluatedRows)
{
    cEvaluatorSession session;
    for (const codes::op_type code :
         {codes::plot_value_type, codes::plot_value_selection_type,
          codes::piecewise_linear_list_type, codes::piecewise_constant_source_type,
          codes::piecewise_linear_source_type, codes::piecewise_linear_source_alt_type,
          codes::piecewise_constant_source_alt_type, codes::piecewise_linear_step_source_type}) {
        for (const std::size_t count : {0u, 1u, 3u}) {
            cWaveformExpression call;
            call.setOperator(code);
            call.operands().assign(count, number(1.0));
            const cOutcome outcome = session.evaluate(call);
            EXPECT_EQ(outcome.code, codes::failed_type) << code << " " << count;
            EXPECT_TRUE(outcome.messages.empty()) << code << " " << count;
        }
    }
    // + and - without operands, - with one: silent failures.
    for (const codes::op_type code : {codes::plus_type, codes::multiply_type, codes::minus_type}) {
        cWaveformExpression call;
        call.setOperator(code);
        const cOutcome outcome = session.evaluate(call);
        EXPECT_EQ(outcome.code, codes::failed_type) << code;
        EXPECT_TRUE(outcome.messages.empty()) << code;
    }
    struct cTextRow
    {
        const char* text;
        codes::op_type code;
    };
    for (const cTextRow& row : std::vector<cTextRow>{
             {"normal_distribution(1, 2, 3)", codes::failed_type},
             {"uniform_distribution(1, 2, 3)", codes::failed_type},
             {"normal_distribution(1, 2)", codes::name_type},
             {"smooth_sgolay(1, 2, 3)", codes::name_type},
             {"smooth_average(1)", codes::name_type},
             {"1 & 2", codes::name_type},
             {"a += 1", codes::name_type},
             {"{1, 2}", codes::name_type},
             {"1:3", codes::name_type},
         }) {
        const cOutcome outcome = session.run(row.text);
        EXPECT_EQ(outcome.code, row.code) << row.text;
        EXPECT_TRUE(outcome.messages.empty()) << row.text;
    }
    // Three operands of + or - reach the value step, which refuses them.
    cWaveformExpression sum;
    sum.setOperator(codes::plus_type);
    sum.operands().assign(3, number(1.0));
    const cOutcome outcome = session.evaluate(sum);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{"Bad number of arguments for \"+\"."});
}

// A table form with operands other than its one abscissa names the function it came from.
TEST(OperatorTable, PrintedNamesOfTheTableForms)
{
    struct cFormRow
    {
        codes::op_type code;
        const char* printed;
    };
    cEvaluatorSession session;
    for (const cFormRow& row : std::vector<cFormRow>{
             {codes::real_poly_table_type, "poly"},
             {codes::complex_poly_table_type, "poly"},
             {codes::real_piecewise_table_type, "piecewise_poly"},
             {codes::complex_piecewise_table_type, "piecewise_poly"},
             {codes::real_point_table_type, "interpolate_poly"},
             {codes::complex_point_table_type, "interpolate_poly"},
             {codes::real_spline_table_type, "interpolate_spline"},
             {codes::complex_spline_table_type, "interpolate_spline"},
             {codes::real_extrapolating_point_table_type, "extrapolate_poly"},
             {codes::complex_extrapolating_point_table_type, "extrapolate_poly"},
             {codes::real_extrapolating_spline_table_type, "extrapolate_spline"},
             {codes::complex_extrapolating_spline_table_type, "extrapolate_spline"},
         }) {
        for (const std::size_t count : {0u, 2u}) {
            cWaveformExpression form;
            form.setOperator(row.code);
            form.doubleValues() = {1.0, 0.0};
            form.operands().assign(count, number(1.0));
            const cOutcome outcome = session.evaluate(form);
            EXPECT_EQ(outcome.code, codes::failed_type) << row.code;
            EXPECT_EQ(outcome.messages, std::vector<std::string>{badCountMessage(row.printed)})
                << row.code;
        }
    }
}

}  // namespace operator_table_test
