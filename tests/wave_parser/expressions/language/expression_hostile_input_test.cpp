// Hostile input on a thread with a 256 KiB stack: nesting up to the parser's bound reads,
// nesting beyond it fails with the parser's message, and operator chains, huge names and
// very deep trees are read, copied, printed and destroyed without exhausting the stack.
#include "wave_parser/expressions/language/waveform_expression_parser.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "expression_test_support.h"

namespace expression_hostile_input_test
{

using namespace expressionTest;

namespace
{

constexpr unsigned bound = qv3::baseExpression::maximumNestingDepth;

std::string repeat(const std::string& text, std::size_t count)
{
    std::string result;
    result.reserve(text.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        result += text;
    return result;
}

// The levels the first operands go down from the node, all of the code.
std::size_t leftSpine(const cWaveformExpression& tree, codes::op_type code)
{
    std::size_t levels = 0;
    const cWaveformExpression* node = &tree;
    while (node->getOperator() == code && node->size() == 2) {
        node = &node->operands()[0];
        ++levels;
    }
    return levels;
}

}  // namespace

// Every kind of nesting reads up to the bound and fails one level beyond it.
TEST(ExpressionHostileInput, NestingUpToTheBound)
{
    struct cForm
    {
        const char* open;
        const char* close;
        bool printsBack;  // the tree prints as the text again
    };
    const cForm forms[] = {
        {"(", ")", true},    {"[", "]", true},   {"{", "}", true},   {"f(", ")", true},
        {"sin(", ")", true}, {"-", "", true},    {"!", "", true},    {"~", "", true},
        {"+ ", "", false},   {"v[", "]", false}, {"(1,", ")", true}, {"a+(", ")", true},
    };
    runOnSmallStack([&forms]() {
        for (const cForm& form : forms) {
            for (const unsigned levels : {bound - 1, bound}) {
                const std::string text =
                    repeat(form.open, levels) + "x" + repeat(form.close, levels);
                const cParsed parsed = parse(text);
                if (levels < bound) {
                    EXPECT_TRUE(parsed.ok) << form.open;
                    if (form.printsBack) {
                        EXPECT_EQ(parsed.tree.getExpressionAsString(), text) << form.open;
                    }
                } else {
                    EXPECT_FALSE(parsed.ok) << form.open;
                    ASSERT_EQ(parsed.messages.size(), 1u) << form.open;
                    EXPECT_EQ(parsed.messages[0].second, "Failed to parse expression.");
                    EXPECT_EQ(parsed.tree.getOperator(), codes::empty_type);
                }
            }
        }
        // Far beyond the bound.
        const cParsed deep = parse(repeat("(", 100000) + "x" + repeat(")", 100000));
        EXPECT_FALSE(deep.ok);
        ASSERT_EQ(deep.messages.size(), 1u);
        EXPECT_EQ(deep.messages[0].second, "Failed to parse expression.");
        const cParsed unclosed = parse(repeat("-[", 100000));
        EXPECT_FALSE(unclosed.ok);
    });
}

// An expression after a prefix operator ends where its own operand or index failed, and the
// expression around it tries the same there: each such attempt is made once, so texts that
// fail late deep inside are read in linear time instead of time doubling with each level.
TEST(ExpressionHostileInput, FailedAttemptsAreNotRepeated)
{
    runOnSmallStack([]() {
        for (const char* unit : {"+a[", "-a[", "!a[", "a[+", "+a-(", "-(+a-(", "~a[b]+[", "+a%("}) {
            const cParsed parsed = parse(repeat(unit, 400));
            EXPECT_FALSE(parsed.ok) << unit;
            EXPECT_FALSE(parsed.messages.empty()) << unit;
        }
        // What such a text reads is what it read before: the part up to the failure.
        const cParsed partial = parse("+a[+a[+a" + repeat("[+a", 60) + "]");
        EXPECT_FALSE(partial.ok);
        EXPECT_EQ(notation(partial.tree), "a");
    });
}

// Chains of 100,000 operators read without recursion into trees as deep as the chain,
// which copy, print, walk and go without recursion either.
TEST(ExpressionHostileInput, LongOperatorChains)
{
    runOnSmallStack([]() {
        const std::size_t terms = 100000;
        const std::string sum = "a" + repeat("+a", terms - 1);
        const cParsed parsed = parse(sum);
        ASSERT_TRUE(parsed.ok);
        EXPECT_EQ(leftSpine(parsed.tree, codes::plus_type), terms - 1);
        EXPECT_EQ(parsed.tree.getTotalSize(), terms);
        EXPECT_FALSE(parsed.tree.checkIsComplex());
        EXPECT_FALSE(parsed.tree.checkIfExpressionIsUndefined());
        std::set<std::string> names;
        parsed.tree.computeVariableNames(names);
        EXPECT_EQ(names, std::set<std::string>{"a"});

        cWaveformExpression copy = parsed.tree;
        ASSERT_TRUE(copy.substituteFunctionArguments({name("a")}, {number(2)}, true));
        std::string expected = repeat("(", terms - 2) + "2+2";
        for (std::size_t i = 2; i < terms; ++i)
            expected += ")+2";
        EXPECT_EQ(copy.getExpressionAsString(), expected);

        // Mixed levels: products inside a long difference, and a long power chain.
        const std::string mixed = "a*b" + repeat("-c*d", 50000);
        const cParsed products = parse(mixed);
        ASSERT_TRUE(products.ok);
        EXPECT_EQ(leftSpine(products.tree, codes::minus_type), 50000u);
        const cParsed powers = parse("x" + repeat("^x", 100000));
        ASSERT_TRUE(powers.ok);
        EXPECT_EQ(leftSpine(powers.tree, codes::power_type), 100000u);
        const cParsed ranges = parse("v[1]" + repeat(":v[1]", 20000));
        ASSERT_TRUE(ranges.ok);
    });
}

// Huge names, strings and numbers read as one node.
TEST(ExpressionHostileInput, HugeTokens)
{
    runOnSmallStack([]() {
        const std::size_t size = 10 * 1024 * 1024;
        const std::string huge(size, 'n');
        const cParsed name = parse(huge);
        ASSERT_TRUE(name.ok);
        EXPECT_EQ(name.tree.getOperator(), codes::name_type);
        EXPECT_EQ(name.tree.stringValues()[0].size(), size);
        const cParsed call = parse(huge + "(1)");
        ASSERT_TRUE(call.ok);
        EXPECT_EQ(call.tree.getOperator(), codes::function_call_type);
        const cParsed text = parse("\"" + huge + "\"");
        ASSERT_TRUE(text.ok);
        EXPECT_EQ(text.tree.getOperator(), codes::string_literal_type);
        const cParsed digits = parse(std::string(size, '9'));
        ASSERT_TRUE(digits.ok);
        EXPECT_EQ(digits.tree.getOperator(), codes::real_type);
        const cParsed rest = parse("1 " + huge);
        EXPECT_FALSE(rest.ok);
        ASSERT_EQ(rest.messages.size(), 3u);
        EXPECT_EQ(rest.messages[2].second.size(), size + 4);
    });
}

// A tree 200,000 levels deep, made without the parser, goes through every walk of the
// node on the small stack.
TEST(ExpressionHostileInput, DeepTreesWithoutRecursion)
{
    runOnSmallStack([]() {
        const std::size_t depth = 200000;
        cWaveformExpression tree = name("x");
        for (std::size_t i = 0; i < depth; ++i)
            tree = cWaveformExpression(codes::negation_type, std::move(tree));
        cWaveformExpression copy = tree;
        EXPECT_EQ(copy.getTotalSize(), 1u);
        EXPECT_FALSE(copy.checkIsComplex());
        cWaveformExpression call = node(codes::function_call_type, {cWaveformExpression(1.0, 0.0)});
        call.setStringValue("f");
        EXPECT_TRUE(copy.substituteSingleFunctionArgument(call, false));
        EXPECT_TRUE(copy.checkIsComplex());
        const std::string text = tree.getExpressionAsString();
        EXPECT_EQ(text.size(), depth + 1);
        EXPECT_EQ(text.substr(depth - 2), "--x");
        std::vector<cWaveformExpression> list{tree, copy};
        cWaveformExpression vector = node(codes::square_bracket_list_type, {});
        vector.pushOperand(list);
        tree = tree.operands()[0];
        copy.clear();
    });
}

}  // namespace expression_hostile_input_test
