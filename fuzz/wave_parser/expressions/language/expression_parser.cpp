// Fuzz target: arbitrary bytes as the text of one expression. Every parse must end with a
// result, and whatever tree was read prints, copies and walks; the printed text is parsed
// again. (It need not give the same tree: the language's own texts are ambiguous in places,
// a number's point and the dot operator for one, so "2.x" prints from (2).x and reads as
// "2." and a name.)
#include "wave_parser/expressions/language/waveform_expression_parser.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qv3;
    const std::string text(reinterpret_cast<const char*>(data), size);
    cWaveformExpressionParser parser;
    cWaveformExpression tree;
    const bool parsed = parser.parseString(text, tree);
    const std::string printed = tree.getExpressionAsString();

    const cWaveformExpression copy = tree;
    if (copy.getExpressionAsString() != printed)
        std::abort();
    if (tree.getTotalSize() == 0)
        std::abort();
    static_cast<void>(tree.checkIsComplex());
    static_cast<void>(tree.checkIfExpressionIsUndefined());
    std::set<std::string> names;
    tree.computeVariableNames(names);
    if (!names.empty())
        static_cast<void>(tree.substituteSingleFunctionArgument(copy, false));

    if (parsed) {
        cWaveformExpression again;
        static_cast<void>(parser.parseString(printed, again));
    }
    return 0;
}
