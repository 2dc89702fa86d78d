// Value helpers of export and sweep tables that do not depend on the curve reference type:
// comparing and ordering sweep values, reading one sweep value, integer and text cells
// (waveform data).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wave_parser/curves/types/derived_curve_function.h"
#include "wave_parser/export_grid/export_grid_sweep_value.h"

namespace qv3
{
class cCurvePlotVariable;
}

namespace exportGridSectionData
{

// Pairwise up to the shorter length: whether candidate is the same sweep point as
// reference within the relative eps (kinds above 5 are skipped, kind 0 never passes).
bool valuesCorrespond(const std::vector<cSweepValue>& reference,
                      const std::vector<cSweepValue>& candidate, double relEps);
// Column by column, the current value becomes the candidate when the candidate comes
// first (larger false) or last (larger true) in the column's walking order; NaN and kind
// 0 change nothing.
void replaceIfBefore(std::vector<cSweepValue>& current, const std::vector<cSweepValue>& candidate,
                     bool larger);

// to becomes a copy of from; a text is copied only where either side has one (one copy per
// row and record while a table is read).
void copySweepValues(std::vector<cSweepValue>& to, const std::vector<cSweepValue>& from);

// How readSweepValue reads the reals of a data type: from float values (17, 29, 31), from
// double values (18, 30, 32 to 37, 48 to 50, 72, 73) or by another rule.
enum class eRealArray
{
    none,
    floats,
    doubles,
};
eRealArray realArrayOf(unsigned dataType);

// Reads the value of variable at index by its data type (index already checked against the
// values): texts, integers (real and integer fields), 128-bit time texts in the value's
// shown representation, reals and complex values. False for other types and when the
// real or complex array is missing; a missing integer array stores nothing and succeeds.
bool readSweepValue(const qv3::cCurvePlotVariable& variable, cSweepValue& value,
                    std::uint64_t index);

// The integer of data type 7 to 14 at index as decimal text or as a real (uint_64 read as
// unsigned); false for other types, without the array or beyond the values.
bool integerValueText(const qv3::cCurvePlotVariable& variable, std::uint64_t index,
                      std::string& text);
bool integerValueAsDouble(const qv3::cCurvePlotVariable& variable, std::uint64_t index,
                          double& value);
// The text of a text value at index: data type 2, 3 and 27 (string table), 4 and 28
// (constant size); empty for other types and beyond the values.
std::string textValue(const qv3::cCurvePlotVariable& variable, std::uint64_t index);
// The 128-bit time stamp at index as date/time text (the default representation when
// conversion is null); empty beyond the values.
std::string timeStampText(const qv3::cCurvePlotVariable& variable, std::uint64_t index,
                          const qv3::derivedCurveFunction::double_data_conversion_type* conversion);
// The integer of the parameterized integer types 33 (int_32), 35 (uint_32) and 34 (uint_8)
// at index, behind the block of x values; false beyond the values or for other types.
bool parameterizedIntegerText(const qv3::cCurvePlotVariable& variable, std::uint64_t index,
                              std::string& text);
// The enumeration name of the byte value at index of data types 36 and 78; false beyond
// the values.
bool enumerationByteText(const qv3::cCurvePlotVariable& variable, std::uint64_t index,
                         std::string& text);

}  // namespace exportGridSectionData
