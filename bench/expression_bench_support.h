// Helpers of the expression evaluator's benchmarks: the vector of 10^6 reals their formulas
// run over (the values their NumPy peers make too) and the timing of one formula over it.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"
#include "wave_parser/expressions/language/waveform_expression_parser.h"

namespace expressionBench
{

inline constexpr std::size_t vectorElements = 1000000;

// 0.5 (i mod 1000) - 7 for i below vectorElements.
inline std::vector<double> inputVector()
{
    std::vector<double> values(vectorElements);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = 0.5 * static_cast<double>(i % 1000) - 7.0;
    return values;
}

// The parsed tree of the text (reported when it does not parse).
inline qv3::cWaveformExpression parsed(const std::string& text)
{
    qv3::cWaveformExpressionParser parser;
    qv3::cWaveformExpression tree;
    if (!parser.parseString(text, tree))
        std::fprintf(stderr, "did not parse: %s\n", text.c_str());
    return tree;
}

// The formula over the input vector stored as v, evaluated on a fresh copy of its parsed
// tree per iteration (the stored v copied into the tree, the passes of the formula, one
// result vector); the best time kept in `best`. An error when a run gives no real vector
// of vectorElements values.
inline void timeVectorFormula(benchmark::State& state, const std::string& formula, double& best)
{
    qv3::cWaveformExpressionEvaluator evaluator;
    qv3::cWaveformExpression v;
    v.setOperator(qv3::baseExpression::real_vector_type);
    v.doubleValues() = inputVector();
    evaluator.insertUserDefinedExpression("v", v);
    const qv3::cWaveformExpression tree = parsed(formula);
    bool ok = true;
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(best);
        qv3::cWaveformExpression copy = tree;
        ok = evaluator.topLevelEvaluate(copy) == qv3::baseExpression::real_vector_type &&
             copy.doubleSize() == vectorElements && ok;
        benchmark::DoNotOptimize(copy.doubleValues().data());
    }
    if (!ok)
        state.SkipWithError((formula + " gave no vector").c_str());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * vectorElements));
}

}  // namespace expressionBench
