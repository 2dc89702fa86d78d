// The expression parser over text held in memory.
#include "wave_parser/expressions/language/waveform_expression_parser.h"

#include "wave_parser/expressions/language/parser_base_expression_impl.h"

namespace qv3
{

template class cParserBaseExpression<cParserBaseStringIterator, cWaveformExpression>;

cWaveformExpressionParser::cWaveformExpressionParser(const cQvLogger& logger)
{
    setLoggerCallBack(logger.getLoggerCallBack());
}

bool cWaveformExpressionParser::parseString(const std::string& text, cWaveformExpression& out)
{
    out.clear();
    // The scanner reads the byte at the end position, which a string keeps as a zero.
    cParserBaseStringIterator pos(0, 0, text.data());
    const cParserBaseStringIterator end(0, text.size(), nullptr);
    if (!parseExpression(pos, end, out)) {
        errorMsg("Failed to parse expression.");
        return false;
    }
    if (pos.position() < text.size()) {
        const std::size_t read = static_cast<std::size_t>(pos.position());
        errorMsg("Failed to entirely parse expression.");
        infoMsg(text.substr(0, read));
        errorMsg(" ... " + text.substr(read));
        return false;
    }
    return true;
}

}  // namespace qv3
