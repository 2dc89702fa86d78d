// Definitions of cParserBaseExpression. Included by the unit that instantiates the scanner
// (waveform_expression_parser.cpp) and by nothing else.
#pragma once

#include "wave_parser/expressions/language/parser_base_expression.h"

#include <algorithm>
#include <climits>
#include <memory>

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
    out.clear();
    out.setOperator(baseExpression::real_type);
    out.doubleValues().push_back(value);
    return true;
}

template <class Iterator, class Node>
bool cParserBaseExpression<Iterator, Node>::parseExpressionRecursion(
    Iterator& pos, const Iterator& end, Node& out, cParserBaseExpressionOptions& options)
{
    if (!parserBaseExpressionDetail::checkMayNest(options))
        return false;
    const parserBaseExpressionDetail::cNestingLevel level(options);
    const Iterator start = pos;
    if (parseOperand(pos, end, out, options) && parseContinuation(pos, end, out, options))
        return true;
    pos = start;
    out.clear();
    return false;
}

// Fails only when the nesting bound was reached on the way. Nothing but the chain is kept
// in the frame across the recursion into an operand (the position before each operator
// waits in its entry), so deep nesting inside chains costs little stack.
template <class Iterator, class Node>
bool cParserBaseExpression<Iterator, Node>::parseContinuation(Iterator& pos, const Iterator& end,
                                                              Node& out,
                                                              cParserBaseExpressionOptions& options)
{
    using namespace baseExpression;
    // The operands before the last one (which is out), each with the operator after it.
    cChain chain;
    for (;;) {
        expressionSkip(pos, end, options);
        Iterator afterOperator = pos;
        op_type code;
        if (checkIsArithmeticOperator(afterOperator, end, code)) {
            chain.emplace_back(std::move(out), code, pos);
            pos = afterOperator;
            expressionSkip(pos, end, options);
            const std::uint64_t operandPosition = pos.position();
            if (!options.checkOperandFailed(operandPosition) &&
                parseOperand(pos, end, out, options))
                continue;
            if (!options.depthExceeded)
                options.failedOperands.insert(operandPosition);
            cChainEntry& last = chain.back();
            out.swap(last.operand);
            pos = last.beforeOperator;
            chain.pop_back();
            if (options.depthExceeded)
                return false;
            if (code == percent_type) {
                // A "%" without a right side is a postfix percent; the "%" and the blanks
                // after it stay read.
                static_cast<void>(checkIsArithmeticOperator(pos, end, code));
                expressionSkip(pos, end, options);
                wrap(percent_type, out);
            }
        }
        bool indexed = false;
        while (parseIndex(pos, end, out, options)) {
            expressionSkip(pos, end, options);
            indexed = true;
        }
        if (options.depthExceeded)
            return false;
        if (!indexed)
            break;
    }
    if (!chain.empty())
        foldChain(chain, out);
    return true;
}

// The right fold out = x_n, then out.insertFront((op_{k+1}, x_k)) for k = n-1 down to 0,
// done in O(n log n): the first operands from the root down (the left spine, where every
// insertion happens) are kept as a stack with the highest precedence level seen so far,
// so the node where an insertion stops is found by binary search instead of a walk.
template <class Iterator, class Node>
void cParserBaseExpression<Iterator, Node>::foldChain(cChain& chain, Node& out)
{
    using namespace baseExpression;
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
        const op_type code = chain[k].code;
        const int level = getPrecedence(code);
        const bool colon = code == colon_type;
        const auto stop = std::partition_point(
            spine.begin(), spine.end(), [level, colon](const cSpineEntry& entry) {
                return (colon ? entry.maxLevelForColon : entry.maxLevel) <= level;
            });
        Node* target = stop->node;
        spine.erase(stop, spine.end());
        Node inserted(code, std::move(chain[k].operand), std::move(*target));
        *target = std::move(inserted);
        pushSpine(target);
    }
}

template <class Iterator, class Node>
void cParserBaseExpression<Iterator, Node>::wrap(op_type code, Node& node)
{
    node = Node(code, std::move(node));
}

template <class Iterator, class Node>
void cParserBaseExpression<Iterator, Node>::insertIndexed(Node& index, Node& indexed)
{
    index.insertFront(Node(baseExpression::index_type, std::move(indexed)));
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
        wrap(baseExpression::percent_type, out);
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
    if (!(pos < end) || *pos != '[' || options.checkIndexFailed(pos.position()))
        return false;
    const Iterator start = pos;
    ++pos;
    if (!(pos < end)) {
        pos = start;
        return false;
    }
    expressionSkip(pos, end, options);
    // The indexed expression waits on the heap while the index is read into out.
    const std::unique_ptr<Node> indexed = std::make_unique<Node>(std::move(out));
    if (parseExpressionRecursion(pos, end, out, options)) {
        expressionSkip(pos, end, options);
        if (pos < end && *pos == ']') {
            ++pos;
            insertIndexed(out, *indexed);
            return true;
        }
    }
    out.swap(*indexed);
    pos = start;
    if (!options.depthExceeded)
        options.failedIndexes.insert(start.position());
    return false;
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
    const Iterator start = pos;
    out.clear();
    if (parseList(pos, end, out, opener, options))
        return true;
    pos = start;
    out.clear();
    return false;
}

template <class Iterator, class Node>
bool cParserBaseExpression<Iterator, Node>::parseParenthesesExpression(
    Iterator& pos, const Iterator& end, Node& out, cParserBaseExpressionOptions& options)
{
    if (!(pos < end) || *pos != '(')
        return false;
    const Iterator start = pos;
    out.clear();
    if (parseList(pos, end, out, '(', options))
        return true;
    pos = start;
    out.clear();
    return false;
}

// The elements are read straight into the list node's operands. The node's strings are
// kept (a call's name); on failure its operands are dropped.
template <class Iterator, class Node>
bool cParserBaseExpression<Iterator, Node>::parseList(Iterator& pos, const Iterator& end, Node& out,
                                                      char opener,
                                                      cParserBaseExpressionOptions& options)
{
    using namespace baseExpression;
    const char closer = opener == '(' ? ')' : opener == '[' ? ']' : '}';
    std::vector<Node>& elements = out.operands();
    elements.clear();
    out.doubleValues().clear();
    ++pos;
    if (!(pos < end))
        return false;
    out.setOperator(opener == '('   ? parentheses_list_type
                    : opener == '[' ? square_bracket_list_type
                                    : brace_list_type);
    expressionSkip(pos, end, options);
    elements.emplace_back();
    if (!parseExpressionRecursion(pos, end, elements.back(), options)) {
        elements.pop_back();
        if (options.depthExceeded || !(pos < end) || *pos != closer)
            return false;
        ++pos;
        return true;
    }
    for (;;) {
        expressionSkip(pos, end, options);
        if (!(pos < end))
            break;
        if (*pos == closer) {
            ++pos;
            return true;
        }
        if (*pos != ',')
            break;
        ++pos;
        if (!(pos < end))
            break;
        expressionSkip(pos, end, options);
        elements.emplace_back();
        if (!parseExpressionRecursion(pos, end, elements.back(), options))
            break;
    }
    elements.clear();
    return false;
}

template <class Iterator, class Node>
bool cParserBaseExpression<Iterator, Node>::parseFunctionExpression(
    Iterator& pos, const Iterator& end, Node& out, cParserBaseExpressionOptions& options)
{
    const Iterator start = pos;
    if (parseNameCallOrString(pos, end, out, options))
        return true;
    pos = start;
    return false;
}

// The name is read straight into the node's strings, where a call keeps it.
template <class Iterator, class Node>
bool cParserBaseExpression<Iterator, Node>::parseNameCallOrString(
    Iterator& pos, const Iterator& end, Node& out, cParserBaseExpressionOptions& options)
{
    using namespace baseExpression;
    out.clear();
    std::string& text = out.stringValues().emplace_back();
    if (parseFunctionName(pos, end, text)) {
        expressionSkip(pos, end, options);
        if (pos < end && *pos == '(') {
            const Iterator open = pos;
            if (parseList(pos, end, out, '(', options)) {
                const op_type code = stringToOpFunctionType(out.stringValues()[0]);
                if (code == empty_type) {
                    out.setOperator(function_call_type);
                } else {
                    out.setOperator(code);
                    out.stringValues().clear();
                }
                return true;
            }
            if (options.depthExceeded)
                return false;
            pos = open;
        }
        out.setOperator(name_type);
        return true;
    }
    if (this->parseQuotedString(pos, end, text)) {
        out.setOperator(string_literal_type);
        return true;
    }
    out.clear();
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
        out.stringValues().clear();
        return parseList(pos, end, out, *pos, options);
    default:
        return parseNameCallOrString(pos, end, out, options);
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
    const char prefix = *pos;
    ++pos;
    if (!(pos < end))
        return false;
    expressionSkip(pos, end, options);
    if (!parseExpressionRecursion(pos, end, out, options))
        return false;
    switch (prefix) {
    case '-':
        if (out.size() >= 2 &&
            (checkIsBinaryOperator(out.getOperator()) || out.getOperator() == index_type))
            wrap(negation_type, out.operands()[0]);
        else
            wrap(negation_type, out);
        return true;
    case '+':
        return true;
    case '!':
        wrap(not_type, out);
        return true;
    default:
        wrap(bitwise_not_type, out);
        return true;
    }
}

}  // namespace qv3
