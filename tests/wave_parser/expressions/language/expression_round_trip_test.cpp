// Printing and parsing back, as an independent check of the precedence rules: random trees
// of every operator, prefix, list, index and call, with numbers of every sign and exponent,
// print to a text that parses to the same tree (a parenthesised group of one element being
// plain grouping).
#include "wave_parser/expressions/language/waveform_expression_parser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>
#include <string>

#include "expression_test_support.h"

namespace expression_round_trip_test
{

using namespace expressionTest;

namespace
{

// Where a generated node stands. The generator makes only trees the printed text says
// unambiguously: a name directly before ".", "%" or "!" would take the character into the
// name, a prefix "!" or "~" takes everything after it, and a negation before a tighter
// operator goes below it, so those shapes appear only where the text keeps them.
enum class ePlace
{
    top,
    element,      // list element or call argument
    left,         // first operand of a binary operator (in brackets when binary)
    right,        // second operand of a binary operator
    assignLeft,   // target of "=", printed without brackets
    assignRight,  // value of "=", printed without brackets
    indexBase,
    indexContent,
    negated,   // operand of a negation
    percented  // operand of a postfix percent
};

const codes::op_type binaryOperators[] = {codes::plus_type,
                                          codes::minus_type,
                                          codes::multiply_type,
                                          codes::divide_type,
                                          codes::percent_type,
                                          codes::power_type,
                                          codes::dot_type,
                                          codes::colon_type,
                                          codes::conditional_type,
                                          codes::arrow_type,
                                          codes::multiply_assign_type,
                                          codes::plus_assign_type,
                                          codes::minus_assign_type,
                                          codes::divide_assign_type,
                                          codes::not_equal_type,
                                          codes::and_type,
                                          codes::less_type,
                                          codes::less_equal_type,
                                          codes::equal_type,
                                          codes::greater_type,
                                          codes::greater_equal_type,
                                          codes::match_type,
                                          codes::mismatch_type,
                                          codes::bitwise_or_type,
                                          codes::bitwise_and_type,
                                          codes::or_type};

const char* const names[] = {"a", "b", "x", "y1", "v_2", "Total", "e", "j", "k9"};
const char* const texts[] = {"abc", "", "a b", "x+1"};
const codes::op_type functions[] = {
    codes::sin_type,    codes::max_type,           codes::poly_type, codes::interpolate_spline_type,
    codes::strcmp_type, codes::hann_periodic_type, codes::log10_type};

// Operators that join to a name before them ('.', '%', '!' are name characters).
bool takesNameCharacter(codes::op_type code)
{
    return code == codes::dot_type || code == codes::percent_type ||
           code == codes::not_equal_type || code == codes::mismatch_type;
}

class cTreeGenerator
{
public:
    explicit cTreeGenerator(std::uint64_t seed) : m_random(seed) {}

    cWaveformExpression make(ePlace place, codes::op_type parent, int depth)
    {
        enum eKind
        {
            numberKind,
            nameKind,
            stringKind,
            listKind,
            callKind,
            functionKind,
            binaryKind,
            assignKind,
            negationKind,
            notKind,
            indexKind,
            percentKind
        };
        for (;;) {
            const bool leavesOnly = depth >= m_maxDepth;
            // Binary operators take a third of the inner nodes.
            const int kind = leavesOnly     ? static_cast<int>(pick(3))
                             : pick(3) == 0 ? static_cast<int>(binaryKind)
                                            : static_cast<int>(pick(12));
            switch (kind) {
            case numberKind:
                if (place == ePlace::left && parent == codes::dot_type)
                    continue;
                if (place == ePlace::negated)
                    return makeNumber(true);
                return makeNumber(false);
            case nameKind:
                if ((place == ePlace::left && takesNameCharacter(parent)) ||
                    place == ePlace::percented)
                    continue;
                return name(names[pick(std::size(names))]);
            case stringKind: {
                cWaveformExpression literal(texts[pick(std::size(texts))]);
                literal.setOperator(codes::string_literal_type);
                return literal;
            }
            case listKind: {
                const codes::op_type lists[] = {codes::parentheses_list_type,
                                                codes::square_bracket_list_type,
                                                codes::brace_list_type};
                return makeArguments(lists[pick(3)], depth);
            }
            case callKind: {
                cWaveformExpression call = makeArguments(codes::function_call_type, depth);
                call.setStringValue(std::string("f") + names[pick(std::size(names))]);
                return call;
            }
            case functionKind:
                return makeArguments(functions[pick(std::size(functions))], depth);
            case binaryKind:
                if (place == ePlace::negated || place == ePlace::indexBase)
                    continue;
                return makeBinary(place, depth);
            case assignKind:
                if (place != ePlace::top && place != ePlace::element && place != ePlace::left &&
                    place != ePlace::right && place != ePlace::percented)
                    continue;
                return cWaveformExpression(
                    codes::assign_type, make(ePlace::assignLeft, codes::assign_type, depth + 1),
                    make(ePlace::assignRight, codes::assign_type, depth + 1));
            case negationKind:
                if (place == ePlace::indexBase || place == ePlace::indexContent ||
                    place == ePlace::percented ||
                    (place == ePlace::left && takesNameCharacter(parent)) ||
                    (place == ePlace::right && cWaveformExpression::getPrecedence(parent) >= 28))
                    continue;
                return cWaveformExpression(codes::negation_type,
                                           make(ePlace::negated, codes::negation_type, depth + 1));
            case notKind: {
                if (place != ePlace::top && place != ePlace::element &&
                    place != ePlace::assignRight &&
                    !(place == ePlace::right && cWaveformExpression::getPrecedence(parent) < 28))
                    continue;
                // "~" right after "=" would read as "=~".
                const bool tilde = pick(2) == 0 && place != ePlace::assignRight;
                return cWaveformExpression(tilde ? codes::bitwise_not_type : codes::not_type,
                                           make(ePlace::top, codes::not_type, depth + 1));
            }
            case indexKind:
                if (place == ePlace::negated || place == ePlace::indexContent)
                    continue;
                return cWaveformExpression(
                    codes::index_type, make(ePlace::indexBase, codes::index_type, depth + 1),
                    make(ePlace::indexContent, codes::index_type, depth + 1));
            case percentKind:
                if (place != ePlace::element)
                    continue;
                return cWaveformExpression(codes::percent_type,
                                           make(ePlace::percented, codes::percent_type, depth + 1));
            }
        }
    }

private:
    std::size_t pick(std::size_t count) { return m_random() % count; }

    // A number of up to six significant digits, so that it prints exactly.
    cWaveformExpression makeNumber(bool negative)
    {
        std::string text = negative || pick(3) == 0 ? "-" : "";
        const std::size_t digits = 1 + pick(6);
        const std::size_t point = pick(digits + 1);
        for (std::size_t i = 0; i < digits; ++i) {
            if (i == point && i > 0)
                text += '.';
            text += static_cast<char>('0' + (i == 0 ? 1 + pick(9) : pick(10)));
        }
        if (pick(3) == 0)
            text += "e" + std::to_string(static_cast<int>(pick(41)) - 20);
        return number(std::strtod(text.c_str(), nullptr));
    }

    cWaveformExpression makeArguments(codes::op_type code, int depth)
    {
        cWaveformExpression result;
        result.setOperator(code);
        const std::size_t count = pick(4);
        for (std::size_t i = 0; i < count; ++i)
            result.pushOperand(make(ePlace::element, code, depth + 1));
        return result;
    }

    cWaveformExpression makeBinary(ePlace place, int depth)
    {
        for (;;) {
            const codes::op_type code = binaryOperators[pick(std::size(binaryOperators))];
            const int level = cWaveformExpression::getPrecedence(code);
            if (place == ePlace::indexContent && code != codes::colon_type)
                continue;
            if (place == ePlace::assignLeft) {
                // Written without brackets before "=": only operators of "=" 's level or
                // tighter, over operands that stand alone.
                if (level < cWaveformExpression::getPrecedence(codes::assign_type))
                    continue;
                return cWaveformExpression(code, makeAtom(takesNameCharacter(code)),
                                           makeAtom(false));
            }
            if (place == ePlace::assignRight &&
                level <= cWaveformExpression::getPrecedence(codes::assign_type))
                continue;
            return cWaveformExpression(code, make(ePlace::left, code, depth + 1),
                                       make(ePlace::right, code, depth + 1));
        }
    }

    cWaveformExpression makeAtom(bool closedOnly)
    {
        if (closedOnly || pick(2) == 0) {
            cWaveformExpression literal(texts[pick(std::size(texts))]);
            literal.setOperator(codes::string_literal_type);
            return literal;
        }
        return name(names[pick(std::size(names))]);
    }

    std::mt19937_64 m_random;
    int m_maxDepth = 5;
};

// The precedence levels of the binary operators, written out again for the printer with the
// fewest brackets below (a higher level binds more tightly; every level associates to the
// left).
int levelOf(codes::op_type code)
{
    switch (code) {
    case codes::multiply_assign_type:
        return 1;
    case codes::divide_assign_type:
        return 2;
    case codes::minus_assign_type:
        return 3;
    case codes::plus_assign_type:
        return 4;
    case codes::assign_type:
        return 5;
    case codes::percent_type:
        return 6;
    case codes::conditional_type:
        return 7;
    case codes::colon_type:
        return 8;
    case codes::or_type:
        return 9;
    case codes::and_type:
        return 10;
    case codes::bitwise_or_type:
        return 11;
    case codes::bitwise_and_type:
        return 13;
    case codes::not_equal_type:
        return 14;
    case codes::equal_type:
        return 15;
    case codes::mismatch_type:
        return 16;
    case codes::match_type:
        return 17;
    case codes::less_equal_type:
        return 18;
    case codes::less_type:
        return 19;
    case codes::greater_equal_type:
        return 20;
    case codes::greater_type:
        return 21;
    case codes::plus_type:
    case codes::minus_type:
        return 24;
    case codes::multiply_type:
        return 25;
    case codes::divide_type:
        return 27;
    case codes::power_type:
        return 30;
    case codes::dot_type:
        return 35;
    case codes::arrow_type:
        return 36;
    default:
        return 100;  // operands that are no binary operators
    }
}

const char* operatorText(codes::op_type code)
{
    switch (code) {
    case codes::multiply_assign_type:
        return "*=";
    case codes::divide_assign_type:
        return "/=";
    case codes::minus_assign_type:
        return "-=";
    case codes::plus_assign_type:
        return "+=";
    case codes::assign_type:
        return "=";
    case codes::not_equal_type:
        return "!=";
    case codes::mismatch_type:
        return "!~";
    case codes::match_type:
        return "=~";
    default:
        return cWaveformExpression::getOperatorAsString(code);
    }
}

// The text of a tree of binary operators with brackets only where the levels need them: a
// left operand of a lower level, a right operand of a lower or the same level.
std::string printWithFewestBrackets(const cWaveformExpression& tree)
{
    if (levelOf(tree.getOperator()) == 100)
        return tree.getExpressionAsString();
    const int level = levelOf(tree.getOperator());
    std::string left = printWithFewestBrackets(tree.operands()[0]);
    std::string right = printWithFewestBrackets(tree.operands()[1]);
    if (levelOf(tree.operands()[0].getOperator()) < level)
        left = "(" + left + ")";
    if (levelOf(tree.operands()[1].getOperator()) <= level)
        right = "(" + right + ")";
    return left + operatorText(tree.getOperator()) + right;
}

// A parenthesised group of one element is plain grouping: it is dropped for comparing.
cWaveformExpression withoutGroups(const cWaveformExpression& tree)
{
    if (tree.getOperator() == codes::parentheses_list_type && tree.size() == 1)
        return withoutGroups(tree.operands()[0]);
    cWaveformExpression result = tree;
    for (cWaveformExpression& operand : result.operands())
        operand = withoutGroups(operand);
    return result;
}

}  // namespace

TEST(ExpressionRoundTrip, RandomTreesPrintAndParseBack)
{
    for (std::uint64_t seed = 1; seed <= 5000; ++seed) {
        cTreeGenerator generator(seed);
        const cWaveformExpression tree = generator.make(ePlace::top, codes::empty_type, 0);
        const std::string text = tree.getExpressionAsString();
        const cParsed parsed = parse(text);
        ASSERT_TRUE(parsed.ok) << "seed " << seed << ": " << text;
        ASSERT_EQ(notation(withoutGroups(parsed.tree)), notation(withoutGroups(tree)))
            << "seed " << seed << ": " << text;
        ASSERT_EQ(parsed.tree.getExpressionAsString(), text) << "seed " << seed;
    }
}

// Trees of binary operators printed with the fewest brackets the precedence table needs
// parse back to themselves: the parser's levels and left association agree with the table.
TEST(ExpressionRoundTrip, FewestBracketsFollowThePrecedenceTable)
{
    std::vector<codes::op_type> operators(std::begin(binaryOperators), std::end(binaryOperators));
    operators.push_back(codes::assign_type);
    // Leaves that no operator character joins: strings, calls and lists.
    const char* const leaves[] = {"\"s\"", "f(x)", "[1]", "g()", "\"t\""};
    std::mt19937_64 random(77);
    std::function<cWaveformExpression(int)> make = [&](int depth) {
        if (depth >= 5 || random() % 4 == 0)
            return parse(leaves[random() % std::size(leaves)]).tree;
        const codes::op_type code = operators[random() % operators.size()];
        cWaveformExpression left = make(depth + 1);
        return cWaveformExpression(code, std::move(left), make(depth + 1));
    };
    for (int round = 0; round < 5000; ++round) {
        const cWaveformExpression tree = make(0);
        const std::string text = printWithFewestBrackets(tree);
        const cParsed parsed = parse(text);
        ASSERT_TRUE(parsed.ok) << text;
        ASSERT_EQ(notation(withoutGroups(parsed.tree)), notation(tree)) << text;
    }
}

}  // namespace expression_round_trip_test
