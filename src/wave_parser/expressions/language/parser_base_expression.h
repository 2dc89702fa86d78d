// cParserBaseExpression: the scanner of the expression language, reading one expression
// into a tree of nodes; cParserBaseExpressionOptions: what every scanning step is handed.
#pragma once

#include "parsers/base/parser_base.h"
#include "wave_parser/expressions/language/base_expression_codes.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace qv3
{

// The options of one parse, handed down through every scanning operation, with the state
// of that parse: the nesting it has reached and the positions known not to start an
// operand or an index.
class cParserBaseExpressionOptions
{
public:
    cParserBaseExpressionOptions() = default;
    explicit cParserBaseExpressionOptions(unsigned optionsWord) : word(optionsWord) {}

    // 1: blanks and tabs between tokens are skipped; any other value skips nothing.
    unsigned word = 1;
    bool checkSkipsBlanks() const { return word == 1; }

    // Nesting levels entered (a bracket list, an index or a prefix operator each), and
    // whether baseExpression::maximumNestingDepth was reached: that fails the whole parse.
    unsigned depth = 0;
    bool depthExceeded = false;

    // Whether an operand or an index read at a position depends on the text alone, so a
    // failed attempt is not made again: an expression after a prefix operator ends where
    // its own operator or index failed, and the expression around it tries the same there.
    // Without this, texts such as +a[+a[+a[... take time exponential in their length.
    bool checkOperandFailed(std::uint64_t position) const
    {
        return !failedOperands.empty() && failedOperands.count(position) != 0;
    }
    bool checkIndexFailed(std::uint64_t position) const
    {
        return !failedIndexes.empty() && failedIndexes.count(position) != 0;
    }
    std::unordered_set<std::uint64_t> failedOperands;
    std::unordered_set<std::uint64_t> failedIndexes;
};

// Reads the expression language over one iterator type into nodes of type Node. Every
// operation takes the scanning position and the end, answers whether it read what it was
// asked for, and on failure leaves the position where it was. Nothing is logged here; the
// parser above (cWaveformExpressionParser) reports.
//
// The grammar, with (c, a, b) a node of code c over operands a and b:
//   expression  operand, then any of: an operator and its right side; indexes.
//   operand     a number (a sign directly before the digits belongs to it); "-", "+", "!"
//               or "~" before an expression; a list in (), [] or {}; a name, a call
//               name(list) or a double-quoted string.
// A chain x0 op1 x1 ... opn xn is read without recursion and shaped as if each operator's
// right side were read first and the operator then inserted by precedence
// (cBaseExpression::insertFront): operators of one level associate to the left.
template <class Iterator, class Node>
class cParserBaseExpression : public cParserBase<Iterator>
{
public:
    using op_type = baseExpression::op_type;

    cParserBaseExpression() = default;

    // A word kept for the scanner's users; scanning does not read it.
    void setSkipType(unsigned skipType) { m_skipType = skipType; }
    unsigned getSkipType() const { return m_skipType; }

    // One expression with blanks skipped between tokens.
    bool parseExpression(Iterator& pos, const Iterator& end, Node& out);
    bool parseExpression(Iterator& pos, const Iterator& end, Node& out,
                         cParserBaseExpressionOptions& options);
    // Blanks and tabs (never line ends), when the options skip blanks.
    void expressionSkip(Iterator& pos, const Iterator& end,
                        const cParserBaseExpressionOptions& options) const;
    // The longest operator token at the position; none when the text ends right after its
    // first character or right after the token.
    bool checkIsArithmeticOperator(Iterator& pos, const Iterator& end, op_type& code) const;
    static op_type stringToOpFunctionType(const std::string& name);
    // A name: one byte or more up to the end or a delimiter (blanks, line ends, quotes,
    // brackets, & * + , - / < = > ? ^ | ~ and a single colon; two colons belong to it).
    bool parseFunctionName(Iterator& pos, const Iterator& end, std::string& name) const;
    // A number literal as a real node.
    bool parseDoubleExpression(Iterator& pos, const Iterator& end, Node& out) const;
    // An operand with everything that follows it.
    bool parseExpressionRecursion(Iterator& pos, const Iterator& end, Node& out,
                                  cParserBaseExpressionOptions& options);
    // An operator token and its right side, inserted by precedence with out as the left
    // side; a "%" without a right side makes out a postfix percent.
    bool parseArithmeticExpression(Iterator& pos, const Iterator& end, Node& out,
                                   cParserBaseExpressionOptions& options);
    // The right side of an operator whose token was read, with out as the left side.
    bool parseArithmeticExpressionLhs(Iterator& pos, const Iterator& end, op_type code, Node& out,
                                      cParserBaseExpressionOptions& options);
    // "[" index "]" after out; out is kept as it was on failure.
    bool parseIndex(Iterator& pos, const Iterator& end, Node& out,
                    cParserBaseExpressionOptions& options);
    // A list in "(" ")" (36), "[" "]" (37) or "{" "}" (38); out is emptied on failure.
    bool parseBracketsExpression(Iterator& pos, const Iterator& end, Node& out,
                                 cParserBaseExpressionOptions& options);
    bool parseParenthesesExpression(Iterator& pos, const Iterator& end, Node& out,
                                    cParserBaseExpressionOptions& options);
    // A name (25), a call of a function (its code) or of another name (40), or a string
    // literal (26).
    bool parseFunctionExpression(Iterator& pos, const Iterator& end, Node& out,
                                 cParserBaseExpressionOptions& options);

private:
    // An operand read in a chain, with the operator after it and where that operator began.
    struct cChainEntry
    {
        cChainEntry(Node&& left, op_type token, const Iterator& before)
            : operand(std::move(left)), code(token), beforeOperator(before)
        {}
        Node operand;
        op_type code;
        Iterator beforeOperator;
    };
    using cChain = std::vector<cChainEntry>;

    // The steps on the recursive path keep their frames small (no node is held in them),
    // so that the nesting bound holds on a small stack; the position is restored by their
    // caller.
    bool parseOperand(Iterator& pos, const Iterator& end, Node& out,
                      cParserBaseExpressionOptions& options);
    // What follows the first operand: operators with their right sides, and indexes.
    [[gnu::noinline]] bool parseContinuation(Iterator& pos, const Iterator& end, Node& out,
                                             cParserBaseExpressionOptions& options);
    [[gnu::noinline]] bool parsePrefixed(Iterator& pos, const Iterator& end, Node& out,
                                         cParserBaseExpressionOptions& options);
    [[gnu::noinline]] bool parseList(Iterator& pos, const Iterator& end, Node& out, char opener,
                                     cParserBaseExpressionOptions& options);
    [[gnu::noinline]] bool parseNameCallOrString(Iterator& pos, const Iterator& end, Node& out,
                                                 cParserBaseExpressionOptions& options);
    [[gnu::noinline]] static void foldChain(cChain& chain, Node& out);
    [[gnu::noinline]] static void wrap(op_type code, Node& node);
    [[gnu::noinline]] static void insertIndexed(Node& index, Node& indexed);

    unsigned m_skipType = 0;
};

}  // namespace qv3
