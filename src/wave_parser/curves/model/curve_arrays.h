// The arrays of a curve's values in one record, as the computeDataVectors forms of
// cCurvePlotVariable give them (waveform data).
#pragma once

#include <cstdint>
#include <type_traits>

#include "base/core/qv_complex.h"
#include "wave_parser/curves/types/derived_curve_function.h"

namespace qv3
{

// x as double or float values, y as double, float, double complex or float complex ones
// (the arrays not given null), the value count and the x monotony. The read-only form
// (tWritable false) points to const values.
template <bool tWritable>
struct cCurveArraysOf
{
    template <typename T>
    using tPointer = std::conditional_t<tWritable, T*, const T*>;

    tPointer<double> xD = nullptr;
    tPointer<float> xF = nullptr;
    tPointer<double> yD = nullptr;
    tPointer<float> yF = nullptr;
    tPointer<double_complex> yCD = nullptr;
    tPointer<float_complex> yCF = nullptr;
    std::uint64_t count = 0;
    derivedCurveFunction::value_monotony_type monotony =
        derivedCurveFunction::monotony_undetermined;
};

using cCurveArrays = cCurveArraysOf<false>;
using cWritableCurveArrays = cCurveArraysOf<true>;

}  // namespace qv3
