// Definitions of cParserBaseExpression. Included by the unit that instantiates the scanner
// (waveform_expression_parser.cpp) and by nothing else.
#pragma once

#include "wave_parser/expressions/language/parser_base_expression.h"

#include <algorithm>
#include <climits>

namespace qv3
{

namespace parserBaseExpressionDetail
{

// Counts one nesting level for as long as it lives.
class cNestingLevel
{
public:
    explicit cNestingLevel(cParserBaseExpressionOptions& options) : m_options(options)
    {
        ++m_options.depth;
    }
    ~cNestingLevel() { --m_options.depth; }
    cNestingLevel(const cNestingLevel&) = delete;
    cNestingLevel& operator=(const cNestingLevel&) = delete;

private:
    cParserBaseExpressionOptions& m_options;
};

// Enters one more nesting level, or marks the parse as too deep.
inline bool checkMayNest(cParserBaseExpressionOptions& options)
{
    if (options.depthExceeded)
        return false;
    if (options.depth >= baseExpression::maximumNestingDepth) {
        options.depthExceeded = true;
        return false;
    }
    return true;
}

inline bool checkIsNameDelimiter(char c)
{
    switch (c) {
    case ' ':
    case '\t':
    case '\r':
    case '\n':
    case '"':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case '-':
    case '/':
    case '<':
    case '=':
    case '>':
    case '?':
    case '[':
    case ']':
    case '^':
    case '`':
    case '{':
    case '}':
    case '|':
    case '~':
        return true;
    default:
        return false;
    }
}

}  // namespace parserBaseExpressionDetail

template <class Iterator, class Node>
bool cParserBaseExpression<Iterator, Node>::parseExpression(Iterator& pos, const Iterator& end,
                                                            Node& out)
{
    cParserBaseExpressionOptions options;
    return parseExpression(pos, end, out, options);
}

template <class Iterator, class Node>
bool cParserBaseExpression<Iterator, Node>::parseExpression(Iterator& pos, const Iterator& end,
                                                            Node& out,
                                                            cParserBaseExpressionOptions& options)
{
    return parseExpressionRecursion(pos, end, out, options);
}

template <class Iterator, class Node>
void cParserBaseExpression<Iterator, Node>::expressionSkip(
    Iterator& pos, const Iterator& end, const cParserBaseExpressionOptions& options) const
{
    if (!options.checkSkipsBlanks())
        return;
    while (pos < end && (*pos == ' ' || *pos == '\t'))
        ++pos;
}

template <class Iterator, class Node>
bool cParserBaseExpression<Iterator, Node>::checkIsArithmeticOperator(Iterator& pos,
                                                                      const Iterator& end,
                                                                      op_type& code) const
{
    using namespace baseExpression;
    if (!(pos < end))
        return false;
    Iterator p = pos;
    const char first = *p;
    ++p;
    if (!(p < end))
        return false;
    const char second = *p;
    op_type found = empty_type;
    bool pair = false;
    const auto choose = [&](char next, op_type twoCharacters, op_type oneCharacter) {
        if (second == next) {
            found = twoCharacters;
            pair = true;
        } else {
            found = oneCharacter;
        }
    };
    switch (first) {
    case '+':
        choose('=', plus_assign_type, plus_type);
        break;
    case '-':
        if (second == '>') {
            found = arrow_type;
            pair = true;
        } else {
            choose('=', minus_assign_type, minus_type);
        }
        break;
    case '*':
        if (second == '*') {
            found = power_type;
            pair = true;
        } else {
            choose('=', multiply_assign_type, multiply_type);
        }
        break;
    case '/':
        choose('=', divide_assign_type, divide_type);
        break;
    case '%':
        found = percent_type;
        break;
    case '^':
        found = power_type;
        break;
    case '.':
        found = dot_type;
        break;
    case ':':
        choose('=', assign_type, colon_type);
        break;
    case '?':
        found = conditional_type;
        break;
    case '<':
        choose('=', less_equal_type, less_type);
        break;
    case '>':
        choose('=', greater_equal_type, greater_type);
        break;
    case '=':
        if (second == '~') {
            found = match_type;
            pair = true;
        } else {
            choose('=', equal_type, assign_type);
        }
        break;
    case '!':
        if (second == '=')
            found = not_equal_type;
        else if (second == '~')
            found = mismatch_type;
        pair = true;
        break;
    case '~':
        if (second == '=')
            found = not_equal_type;
        pair = true;
        break;
    case '&':
        choose('&', and_type, bitwise_and_type);
        break;
    case '|':
        choose('|', or_type, bitwise_or_type);
        break;
    default:
        break;
    }
    if (found == empty_type)
        return false;
    if (pair) {
        ++p;
        if (!(p < end))
            return false;
    }
    pos = p;
    code = found;
    return true;
}

template <class Iterator, class Node>
baseExpression::op_type
cParserBaseExpression<Iterator, Node>::stringToOpFunctionType(const std::string& name)
{
    return baseExpression::stringToOpFunctionType(name.data(), name.size());
}

template <class Iterator, class Node>
bool cParserBaseExpression<Iterator, Node>::parseFunctionName(Iterator& pos, const Iterator& end,
                                                              std::string& name) const
{
    Iterator p = pos;
    std::string text;
    while (p < end) {
        const char c = *p;
        if (parserBaseExpressionDetail::checkIsNameDelimiter(c))
            break;
        if (c == ':') {
            Iterator next = p;
            ++next;
            if (!(next < end) || *next != ':')
                break;
            text.push_back(':');
            p = next;
        }
        text.push_back(c);
        ++p;
    }
    if (text.empty())
        return false;
    name = std::move(text);
    pos = p;
    return true;
}

template <class Iterator, class Node>
bool cParserBaseExpression<Iterator, Node>::parseDoubleExpression(Iterator& pos,
                                                                  const Iterator& end,
                                                                  Node& out) const
{
    double value;
    if (!this->parseDoubleNoUnits(pos, end, value, false))
        return false;
    out = Node(value);
    return true;
}

template <class Iterator, class Node>
bool cParserBaseExpression<Iterator, Node>::parseExpressionRecursion(
    Iterator& pos, const Iterator& end, Node& out, cParserBaseExpressionOptions& options)
{
    using namespace baseExpression;
    if (!parserBaseExpressionDetail::checkMayNest(options))
        return false;
    const parserBaseExpressionDetail::cNestingLevel level(options);
    const Iterator start = pos;
    Node current;
    if (!parseOperand(pos, end, current, options)) {
        pos = start;
        return false;
    }
    // The operands read so far, each with the operator after it; current is the last one.
    cChain chain;
    for (;;) {
        expressionSkip(pos, end, options);
        const Iterator beforeOperator = pos;
        op_type code;
        if (checkIsArithmeticOperator(pos, end, code)) {
            expressionSkip(pos, end, options);
            Node next;
            if (parseOperand(pos, end, next, options)) {
                chain.emplace_back(std::move(current), code);
                current = std::move(next);
                continue;
            }
            if (options.depthExceeded) {
                pos = start;
                return false;
            }
            if (code == percent_type)
                current = Node(percent_type, std::move(current));
            else
                pos = beforeOperator;
        }
        bool indexed = false;
        while (parseIndex(pos, end, current, options)) {
            expressionSkip(pos, end, options);
            indexed = true;
        }
        if (options.depthExceeded) {
            pos = start;
            return false;
        }
        if (!indexed)
            break;
    }
    foldChain(chain, current, out);
    return true;
}

// The right fold out = x_n, then out.insertFront((op_{k+1}, x_k)) for k = n-1 down to 0,
// done in O(n log n): the first operands from the root down (the left spine, where every
// insertion happens) are kept as a stack with the highest precedence level seen so far,
// so the node where an insertion stops is found by binary search instead of a walk.
template <class Iterator, class Node>
void cParserBaseExpression<Iterator, Node>::foldChain(cChain& chain, Node& last, Node& out)
{
    using namespace baseExpression;
    out = std::move(last);
    if (chain.empty())
        return;
    struct cSpineEntry
    {
        Node* node;
        // Highest level from the root down to here; a node without operands counts as
        // INT_MAX (an insertion never enters it). The second maximum serves insertions of a
        // colon, which enter an index whatever its level.
        int maxLevel;
        int maxLevelForColon;
    };
    std::vector<cSpineEntry> spine;
    const auto pushSpine = [&spine](Node* node) {
        for (;;) {
            const bool leaf = node->operands().empty();
            const op_type code = node->getOperator();
            const int level = leaf ? INT_MAX : getPrecedence(code);
            const int colonLevel = leaf ? INT_MAX : code == index_type ? INT_MIN : level;
            if (spine.empty())
                spine.push_back({node, level, colonLevel});
            else
                spine.push_back({node, std::max(spine.back().maxLevel, level),
                                 std::max(spine.back().maxLevelForColon, colonLevel)});
            if (leaf)
                return;
            node = &node->operands()[0];
        }
    };
    pushSpine(&out);
    for (std::size_t k = chain.size(); k-- > 0;) {
        const op_type code = chain[k].second;
        const int level = getPrecedence(code);
        const bool colon = code == colon_type;
        const auto stop = std::partition_point(
            spine.begin(), spine.end(), [level, colon](const cSpineEntry& entry) {
                return (colon ? entry.maxLevelForColon : entry.maxLevel) <= level;
            });
        Node* target = stop->node;
        spine.erase(stop, spine.end());
        Node inserted(code, std::move(chain[k].first), std::move(*target));
        *target = std::move(inserted);
        pushSpine(target);
    }
}

template <class Iterator, class Node>
bool cParserBaseExpression<Iterator, Node>::parseArithmeticExpression(
    Iterator& pos, const Iterator& end, Node& out, cParserBaseExpressionOptions& options)
{
    const Iterator start = pos;
    op_type code;
    if (!checkIsArithmeticOperator(pos, end, code))
        return false;
    if (parseArithmeticExpressionLhs(pos, end, code, out, options))
        return true;
    pos = start;
    return false;
}

template <class Iterator, class Node>
bool cParserBaseExpression<Iterator, Node>::parseArithmeticExpressionLhs(
    Iterator& pos, const Iterator& end, op_type code, Node& out,
    cParserBaseExpressionOptions& options)
{
    const Iterator start = pos;
    expressionSkip(pos, end, options);
    Node right;
    if (parseExpressionRecursion(pos, end, right, options)) {
        right.insertFront(Node(code, std::move(out)));
        out = std::move(right);
        return true;
    }
    if (code == baseExpression::percent_type && !options.depthExceeded) {
        out = Node(baseExpression::percent_type, std::move(out));
        return true;
    }
    pos = start;
    return false;
}

template <class Iterator, class Node>
bool cParserBaseExpression<Iterator, Node>::parseIndex(Iterator& pos, const Iterator& end,
                                                       Node& out,
                                                       cParserBaseExpressionOptions& options)
{
    if (!(pos < end) || *pos != '[')
        return false;
    const Iterator start = pos;
    ++pos;
    if (!(pos < end)) {
        pos = start;
        return false;
    }
    expressionSkip(pos, end, options);
    Node index;
    if (!parseExpressionRecursion(pos, end, index, options)) {
        pos = start;
        return false;
    }
    expressionSkip(pos, end, options);
    if (!(pos < end) || *pos != ']') {
        pos = start;
        return false;
    }
    ++pos;
    index.insertFront(Node(baseExpression::index_type, std::move(out)));
    out = std::move(index);
    return true;
}

template <class Iterator, class Node>
bool cParserBaseExpression<Iterator, Node>::parseBracketsExpression(
    Iterator& pos, const Iterator& end, Node& out, cParserBaseExpressionOptions& options)
{
    if (!(pos < end))
        return false;
    const char opener = *pos;
    if (opener != '(' && opener != '[' && opener != '{')
        return false;
    return parseList(pos, end, out, opener, options);
}

template <class Iterator, class Node>
bool cParserBaseExpression<Iterator, Node>::parseParenthesesExpression(
    Iterator& pos, const Iterator& end, Node& out, cParserBaseExpressionOptions& options)
{
    if (!(pos < end) || *pos != '(')
        return false;
    return parseList(pos, end, out, '(', options);
}

template <class Iterator, class Node>
bool cParserBaseExpression<Iterator, Node>::parseList(Iterator& pos, const Iterator& end,
                                                      Node& out, char opener,
                                                      cParserBaseExpressionOptions& options)
{
    using namespace baseExpression;
    const op_type code = opener == '(' ? parentheses_list_type
                         : opener == '[' ? square_bracket_list_type
                                         : brace_list_type;
    const char closer = opener == '(' ? ')' : opener == '[' ? ']' : '}';
    const Iterator start = pos;
    const auto fail = [&]() {
        pos = start;
        out.clear();
        return false;
    };
    out.clear();
    ++pos;
    if (!(pos < end))
        return fail();
    out.setOperator(code);
    expressionSkip(pos, end, options);
    Node element;
    if (!parseExpressionRecursion(pos, end, element, options)) {
        if (options.depthExceeded || !(pos < end) || *pos != closer)
            return fail();
        ++pos;
        return true;
    }
    out.operands().push_back(std::move(element));
    for (;;) {
        expressionSkip(pos, end, options);
        if (!(pos < end))
            return fail();
        if (*pos == closer) {
            ++pos;
            return true;
        }
        if (*pos != ',')
            return fail();
        ++pos;
        if (!(pos < end))
            return fail();
        expressionSkip(pos, end, options);
        if (!parseExpressionRecursion(pos, end, element, options))
            return fail();
        out.operands().push_back(std::move(element));
    }
}

template <class Iterator, class Node>
bool cParserBaseExpression<Iterator, Node>::parseFunctionExpression(
    Iterator& pos, const Iterator& end, Node& out, cParserBaseExpressionOptions& options)
{
    using namespace baseExpression;
    std::string name;
    if (parseFunctionName(pos, end, name)) {
        expressionSkip(pos, end, options);
        if (pos < end && *pos == '(') {
            Node list;
            if (parseParenthesesExpression(pos, end, list, options)) {
                const op_type code = stringToOpFunctionType(name);
                if (code == empty_type) {
                    list.setOperator(function_call_type);
                    list.setStringValue(name);
                } else {
                    list.setOperator(code);
                }
                out = std::move(list);
                return true;
            }
            if (options.depthExceeded)
                return false;
        }
        out = Node(name);
        return true;
    }
    std::string text;
    if (this->parseQuotedString(pos, end, text)) {
        out = Node(text);
        out.setOperator(string_literal_type);
        return true;
    }
    return false;
}

template <class Iterator, class Node>
bool cParserBaseExpression<Iterator, Node>::parseOperand(Iterator& pos, const Iterator& end,
                                                         Node& out,
                                                         cParserBaseExpressionOptions& options)
{
    if (!(pos < end))
        return false;
    if (parseDoubleExpression(pos, end, out))
        return true;
    switch (*pos) {
    case '-':
    case '+':
    case '!':
    case '~':
        return parsePrefixed(pos, end, out, options);
    case '(':
    case '[':
    case '{':
        return parseBracketsExpression(pos, end, out, options);
    default: {
        const Iterator start = pos;
        if (parseFunctionExpression(pos, end, out, options))
            return true;
        pos = start;
        return false;
    }
    }
}

// A prefix "-", "+", "!" or "~" and the expression after it. The negation goes onto the
// first operand of a binary operator or index that follows (so -x^2 is (-x)^2), while "!"
// and "~" take the whole expression.
template <class Iterator, class Node>
bool cParserBaseExpression<Iterator, Node>::parsePrefixed(Iterator& pos, const Iterator& end,
                                                          Node& out,
                                                          cParserBaseExpressionOptions& options)
{
    using namespace baseExpression;
    const Iterator start = pos;
    const char prefix = *pos;
    ++pos;
    if (!(pos < end)) {
        pos = start;
        return false;
    }
    expressionSkip(pos, end, options);
    Node operand;
    if (!parseExpressionRecursion(pos, end, operand, options)) {
        pos = start;
        return false;
    }
    switch (prefix) {
    case '-':
        if (operand.size() >= 2 &&
            (checkIsBinaryOperator(operand.getOperator()) || operand.getOperator() == index_type)) {
            Node& first = operand.operands()[0];
            first = Node(negation_type, std::move(first));
            out = std::move(operand);
        } else {
            out = Node(negation_type, std::move(operand));
        }
        return true;
    case '+':
        out = std::move(operand);
        return true;
    case '!':
        out = Node(not_type, std::move(operand));
        return true;
    default:
        out = Node(bitwise_not_type, std::move(operand));
        return true;
    }
}

}  // namespace qv3
