// cWaveformExpressionParser: turns the text of one expression into a tree of
// cWaveformExpression nodes, reporting what it could not read.
#pragma once

#include "parsers/base/parser_base_string_iterator.h"
#include "wave_parser/expressions/language/parser_base_expression.h"
#include "wave_parser/expressions/language/waveform_expression.h"

#include <string>

namespace qv3
{

// Defined once in the library (waveform_expression_parser.cpp).
extern template class cParserBaseExpression<cParserBaseStringIterator, cWaveformExpression>;

// The parser's messages go to the receiver of the logger it was made with. Text nested
// deeper than baseExpression::maximumNestingDepth is refused as unreadable.
class cWaveformExpressionParser
    : public cParserBaseExpression<cParserBaseStringIterator, cWaveformExpression>
{
public:
    // Messages go nowhere.
    cWaveformExpressionParser() = default;
    explicit cWaveformExpressionParser(const cQvLogger& logger);

    // Parses the whole text into out. False when nothing could be read ("Failed to parse
    // expression.") or when text is left over ("Failed to entirely parse expression.",
    // then the text read at level information and " ... " with the rest as an error); out
    // then keeps the tree of what was read.
    bool parseString(const std::string& text, cWaveformExpression& out);
};

}  // namespace qv3
