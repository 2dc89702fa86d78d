// cCurvePlotVariableComparison: the results of comparing two curves, one group of eight
// reals for the real parts and one for the imaginary parts (waveform data).
#pragma once

#include <cstdint>

namespace qv3
{

// Plain record; unset reals hold NaN. The two counters and the flag at the end belong to
// the comparison that fills the record; the operations here do not touch them.
class cCurvePlotVariableComparison
{
public:
    static constexpr unsigned nb_results = 8;

    // All sixteen reals NaN.
    cCurvePlotVariableComparison();
    void clear();
    // Real slots 0, 2, 3, 5, 6 and 7 from other; slots 1 and 4 only where other's value
    // is not NaN.
    void copyToReal(const cCurvePlotVariableComparison& other);
    // Real slots 1 and 4 from other where its value is not NaN, then all imaginary slots
    // from other's imaginary slots.
    void copyToImag(const cCurvePlotVariableComparison& other);
    // The imaginary slots take other's (or this record's own) real slots.
    void copyRealToImag(const cCurvePlotVariableComparison& other);
    void copyRealToImag();

    double mReal[nb_results];
    double mImag[nb_results];
    std::uint32_t mCount1 = 0;
    std::uint32_t mCount2 = 0;
    bool mFlag = false;
};

}  // namespace qv3
