// Evaluation messages: each failure reported once, at the node where it arose, in the
// words of its status, naming the operator where it has a printed name.
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evaluator_test_support.h"

namespace evaluation_messages_test
{

using evaluatorTest::cEvaluatorSession;
using evaluatorTest::cOutcome;
using expressionTest::cWaveformExpression;
using expressionTest::notation;
namespace codes = qv3::baseExpression;

namespace
{

std::vector<std::string> reportedMessages(cEvaluatorSession& session, cWaveformExpression node,
                                          codes::op_type code, codes::op_type status,
                                          codes::op_type& after)
{
    session.receiver.messages.clear();
    after = status;
    session.evaluator.printErrorMessages(node, code, after);
    std::vector<std::string> messages;
    for (const auto& [level, text] : session.receiver.messages) {
        EXPECT_EQ(level, 3u);
        messages.push_back(text);
    }
    return messages;
}

}  // namespace

TEST(EvaluationMessages, TextsOfTheStatuses)
{
    struct cRow
    {
        codes::op_type status;
        const char* named;    // for the operator "+"
        const char* unnamed;  // for parentheses, which have no printed name
    };
    const cRow rows[] = {
        {codes::bad_arguments_type, "Bad arguments for \"+\".", "Bad arguments."},
        {codes::bad_first_argument_type, "Bad first argument for \"+\".", "Bad first argument."},
        {codes::bad_second_argument_type, "Bad second argument for \"+\".", "Bad second argument."},
        {codes::bad_third_argument_type, "Bad third argument for \"+\".", "Bad third argument."},
        {codes::bad_fourth_argument_type, "Bad 4th argument for \"+\".", "Bad 4th argument."},
        {codes::bad_number_of_arguments_type, "Bad number of arguments for \"+\".",
         "Bad number of arguments."},
        {codes::vector_sizes_differ_type, "The vector sizes do not match.",
         "The vector sizes do not match."},
        {codes::bad_vector_index_type, "The vector index is bad.", "The vector index is bad."},
        {codes::not_for_complex_type, "\"+\" does not apply to complex values.",
         "Does not apply to complex values."},
        {codes::incompatible_curve_types_type,
         "One or several curves in the expression have an incompatible data type.",
         "One or several curves in the expression have an incompatible data type."},
    };
    cEvaluatorSession session;
    codes::op_type after;
    for (const cRow& row : rows) {
        EXPECT_EQ(
            reportedMessages(session, cWaveformExpression(), codes::plus_type, row.status, after),
            std::vector<std::string>{row.named});
        EXPECT_EQ(after, codes::failed_type);
        EXPECT_EQ(reportedMessages(session, cWaveformExpression(), codes::parentheses_list_type,
                                   row.status, after),
                  std::vector<std::string>{row.unnamed});
    }
    // The unknown function names the call's function, when there is one.
    cWaveformExpression call = expressionTest::node(codes::function_call_type, {});
    call.setStringValue("gain");
    EXPECT_EQ(reportedMessages(session, call, codes::function_call_type,
                               codes::unknown_function_type, after),
              std::vector<std::string>{"The function \"gain\" is unknown."});
    EXPECT_EQ(reportedMessages(session, cWaveformExpression(), codes::function_call_type,
                               codes::unknown_function_type, after),
              std::vector<std::string>{"Unknown function."});
    // Status 2 fails without a message; other codes pass unchanged and silent.
    EXPECT_TRUE(reportedMessages(session, cWaveformExpression(), codes::plus_type,
                                 codes::failed_without_message_type, after)
                    .empty());
    EXPECT_EQ(after, codes::failed_type);
    for (const codes::op_type code :
         {codes::empty_type, codes::failed_type, codes::failure_passed_on_type,
          codes::elaborated_type, codes::evaluate_again_type, codes::real_type, codes::name_type,
          codes::assign_type}) {
        EXPECT_TRUE(reportedMessages(session, cWaveformExpression(), codes::plus_type, code, after)
                        .empty());
        EXPECT_EQ(after, code);
    }
}

// One message per failure, at the innermost failing node; the nodes around it fail quietly.
TEST(EvaluationMessages, OnceAtTheFailingNode)
{
    struct cCase
    {
        const char* text;
        codes::op_type code;
        std::vector<std::string> messages;
    };
    const cCase cases[] = {
        {"pow(1, 2, 3) + 3", codes::failed_type, {"Bad number of arguments for \"pow\"."}},
        {"2 * (1 + pow(pow(1), 2))", codes::failed_type, {"Bad number of arguments for \"pow\"."}},
        {"g(1) * 2", codes::failed_type, {"The function \"g\" is unknown."}},
        {"[1, 2] + [1, 2, 3] + 1", codes::failed_type, {"The vector sizes do not match."}},
        {"(1, 2) + 1", codes::failed_type, {"Bad number of arguments."}},
        {"size(1, 2)", codes::failed_type, {"Bad number of arguments for \"size\"."}},
        {"pwr(1)", codes::failed_type, {"Bad number of arguments for \"pwr\"."}},
        {"x = pow(1)", codes::failed_type, {"Bad number of arguments for \"pow\"."}},
        // A failing operand stops the operands after it: the second message never comes.
        {"pow(1) + g(2)", codes::failed_type, {"Bad number of arguments for \"pow\"."}},
        // A failed element of a list selected by a range is not evaluated a second time.
        {"[1, pow(1)][1:3]",
         codes::expression_vector_type,
         {"Bad number of arguments for \"pow\"."}},
        // What cannot be computed stays as written, without a message.
        {"q + 1", codes::name_type, {}},
        {"sin(q) * 2", codes::name_type, {}},
        {"{1, 2}", codes::name_type, {}},
        {"a += 1", codes::name_type, {}},
        {"1:3", codes::name_type, {}},
        {"normal_distribution(1, 2)", codes::name_type, {}},
        {"smooth_sgolay(1)", codes::name_type, {}},
        {"smooth_average(1, 2)", codes::name_type, {}},
        {"derivative(1)", codes::name_type, {}},
        // Operators the language does not evaluate, and wrong argument counts.
        {"1 ? 2", codes::failed_type, {"Bad number of arguments for \"?\"."}},
        {"a . b", codes::failed_type, {"Bad number of arguments for \".\"."}},
        {"5 % 2", codes::failed_type, {"Bad number of arguments for \"%\"."}},
        {"normal_distribution(1)",
         codes::failed_type,
         {"Bad number of arguments for \"normal_distribution\"."}},
        {"uniform_distribution(1, 2, 3)", codes::failed_type, {}},
        {"smooth_sgolay(1, 2, 3, 4)",
         codes::failed_type,
         {"Bad number of arguments for \"smooth_sgolay\"."}},
        {"simplify(1, 2)", codes::failed_type, {"Bad number of arguments for \"simplify\"."}},
    };
    cEvaluatorSession session;
    for (const cCase& entry : cases) {
        const cOutcome outcome = session.run(entry.text);
        EXPECT_EQ(outcome.code, entry.code) << entry.text;
        EXPECT_EQ(outcome.messages, entry.messages) << entry.text;
    }
    // The unevaluated sum keeps its operands as they are.
    EXPECT_EQ(notation(session.run("q + 1").tree), "(59, q, 1)");
}

// Nodes the parser does not make from text, given as trees: nameless operators and their
// argument counts, unary plus and too short sums and differences.
TEST(EvaluationMessages, OperatorsGivenAsTrees)
{
    using expressionTest::node;
    using expressionTest::number;
    struct cCase
    {
        cWaveformExpression tree;
        codes::op_type code;
        std::vector<std::string> messages;
    };
    std::vector<cCase> cases;
    cases.push_back({node(codes::if_then_else_type, {number(1), number(2), number(3)}),
                     codes::failed_type,
                     {"Bad number of arguments."}});
    cases.push_back(
        {node(codes::dollar_reference_type, {}), codes::failed_type, {"Bad number of arguments."}});
    cases.push_back({node(codes::sine_source_type, {number(1)}),
                     codes::failed_type,
                     {"Bad number of arguments."}});
    cases.push_back({node(codes::time_derivative_type, {number(1)}), codes::failed_type, {}});
    cases.push_back({node(codes::time_integral_type, {number(1), number(2)}),
                     codes::failed_type,
                     {"Bad number of arguments."}});
    cases.push_back(
        {node(codes::piecewise_linear_source_type, {number(1)}), codes::failed_type, {}});
    cases.push_back({node(codes::plot_value_type, {}), codes::failed_type, {}});
    cases.push_back({node(codes::frequency_estimate_type, {number(1)}), codes::failed_type, {}});
    cases.push_back({node(codes::plus_type, {}), codes::failed_type, {}});
    cases.push_back({node(codes::minus_type, {number(1)}), codes::failed_type, {}});
    cases.push_back({node(codes::plus_type, {number(1), number(2), number(3)}),
                     codes::failed_type,
                     {"Bad number of arguments for \"+\"."}});
    cases.push_back(
        {node(codes::multiply_type, {expressionTest::name("Pi")}), codes::real_type, {}});
    cases.push_back({node(codes::bitwise_and_type, {number(1), number(2)}), codes::name_type, {}});
    cases.push_back(
        {node(codes::index_type, {number(1)}), codes::failed_type, {"Bad number of arguments."}});
    cases.push_back({cWaveformExpression(), codes::name_type, {}});
    // The base's stub is reached only with exactly 200000 operands: it fails quietly.
    cases.push_back({node(codes::dot_type, std::vector<cWaveformExpression>(200000, number(0))),
                     codes::failed_type,
                     {}});
    cEvaluatorSession session;
    for (cCase& entry : cases) {
        const std::string before = notation(entry.tree).substr(0, 40);
        const cOutcome outcome = session.evaluate(std::move(entry.tree));
        EXPECT_EQ(outcome.code, entry.code) << before;
        EXPECT_EQ(outcome.messages, entry.messages) << before;
    }
}

}  // namespace evaluation_messages_test
