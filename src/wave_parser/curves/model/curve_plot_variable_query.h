// The arrays and records one value query of a curve works on (waveform data): what the
// lookup, distance, crossing and gradient queries of cCurvePlotVariable hand to the
// numeric kernels of the value buffer. Internal to the curve's query sources.
#pragma once

#include <cstdint>
#include <string>

#include "base/core/qv_complex.h"
#include "wave_parser/curves/model/curve_arrays.h"
#include "wave_parser/curves/types/derived_curve_function.h"

namespace qv3
{

class cCurvePlotVariable;
class cCurvePlotDataSection;

namespace curveQuery
{

using value_monotony_type = derivedCurveFunction::value_monotony_type;

// The x and y arrays of a query over one cut: y of sample k is element yOffset + k yStride
// of the one y array given, x of sample k is x[k]. count never reaches past the values
// held nor past the x array.
struct cArrays : cCurveArrays
{
    std::uint64_t yOffset = 0;
    std::uint64_t yStride = 1;
};

// The curve whose values curve reads: itself, or the end of its chain of derivations (a
// struct member stops at its struct); null for a source out of range or a loop.
const cCurvePlotVariable* valueOwner(const cCurvePlotVariable& curve,
                                     const cCurvePlotDataSection& section);

// The arrays of curve for the cut (sweepIndex, start, stride, count) in section; the cut
// stride and start count in values, the arrays' in elements (a struct member's values are
// a struct apart).
cArrays takeArrays(const cCurvePlotVariable& curve, const cCurvePlotDataSection& section,
                   unsigned sweepIndex, std::uint64_t start, std::uint64_t stride,
                   std::uint64_t count);

// Whether x lies within the x range of the cut (bounds that are NaN let every x pass).
bool checkInsideXRange(const cCurvePlotVariable& curve, const cCurvePlotDataSection& section,
                       unsigned sweepIndex, double x);

enum class logicLayout
{
    sparse,         // 70, 71: u64 positions into the x axis, then the states
    parameterized,  // 37, 72, 73: own x values, then the states
    interleaved     // 74 to 76: records of a u64 position followed by the states
};

// The records of a logic curve, or of the bus whose bit a struct member (conversion 11) is.
struct cLogicRecords
{
    // Holds the records; the record-counting kernels run on it.
    const cCurvePlotVariable* owner = nullptr;
    logicLayout layout = logicLayout::sparse;
    const std::uint64_t* positions = nullptr;
    const double* x = nullptr;
    // The states of record 0 (sparse, parameterized) or the records (interleaved).
    const char* block = nullptr;
    // Bytes from one record's states to the next one's.
    std::uint64_t recordSize = 0;
    // Where the states start in a record (8 for interleaved records).
    std::uint64_t stateOffset = 0;
    // State characters of a record.
    std::uint64_t width = 0;
    std::uint64_t count = 0;
    // A single bit of the records: the character at component.
    bool bit = false;
    std::uint64_t component = 0;

    // The states of record 0 as the one-bit kernels and level conversions read them.
    const char* levelRecords() const { return block + stateOffset + (bit ? component : 0); }
    // The state text of the record at x (the last record whose x is at most x), from the
    // hint index; a bit gives its one character.
    bool stateAt(double xValue, std::uint64_t& index, std::string& text) const;
};

// The records of curve (its own code decides the layout; a struct member takes its
// source's records, which must be of the same family); x of sparse and interleaved
// records from sweep variable sweepIndex (double values only). False without records,
// with fewer bytes than they need, or a bit beyond the states.
bool takeLogicRecords(const cCurvePlotVariable& curve, const cCurvePlotDataSection& section,
                      unsigned sweepIndex, cLogicRecords& records);

// Whether a storage code is a logic layout (37, 70 to 76).
bool checkIsLogicCode(unsigned code);

}  // namespace curveQuery
}  // namespace qv3
