// Fuzz target: arbitrary bytes as lines of expressions, parsed and evaluated in turn by one
// fresh evaluator, so that later lines use the names and functions earlier lines define.
// Every evaluation must end with a final code (no status left unreported, no internal
// one), with the evaluator's modes back at rest, and leave a tree that prints.
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"
#include "wave_parser/expressions/language/waveform_expression_parser.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

bool checkIsFinalCode(qv3::baseExpression::op_type code)
{
    using namespace qv3::baseExpression;
    return code == empty_type || code == failed_type || code == failure_passed_on_type ||
           code >= integer_type;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qv3;
    const std::string text(reinterpret_cast<const char*>(data), size);
    cWaveformExpressionParser parser;
    cWaveformExpressionEvaluator evaluator;
    evaluator.initStd();
    // Smaller than the defaults, so that an input runs in milliseconds and stays far below
    // the fuzzer's memory limits (a line like v[6e7] = 1 alone asks for 480 MB).
    evaluator.maxSubstitutedNodes = 20000;
    evaluator.setMaximumAssignedVectorSize(4096);
    std::size_t begin = 0;
    for (unsigned line = 0; begin <= text.size() && line < 64; ++line) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        cWaveformExpression tree;
        static_cast<void>(parser.parseString(text.substr(begin, end - begin), tree));
        begin = end + 1;
        const baseExpression::op_type code = evaluator.topLevelEvaluate(tree);
        if (!checkIsFinalCode(code))
            std::abort();
        if (evaluator.substitutionDepth != 0 || evaluator.inDefinition || evaluator.inLeftSide ||
            !evaluator.currentFunctionDefinitionArguments().empty())
            std::abort();
        static_cast<void>(tree.getExpressionAsString(4096));
    }
    return 0;
}
