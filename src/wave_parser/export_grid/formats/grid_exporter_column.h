// gridExporter::cColumn: one exported column of a table export, with the per-format
// bookkeeping the table formats keep for it (curve file writers).
#pragma once

#include <cstdint>
#include <string>

#include "wave_parser/curves/types/curve_plot_data_codes.h"
#include "wave_parser/curves/types/derived_curve_function.h"

namespace qv3
{

namespace gridExporter
{

// A plain record, copied member by member.
struct cColumn
{
    // The source column in the table: sweep columns first, then the curve columns.
    std::uint32_t mTableColumn = 0;
    // 0, or 1 for the second part of a split complex column.
    std::uint32_t mPart = 0;
    // 18 real, 20 complex, 2 any other column (text, logic, bus, enumeration); the PWF
    // export stores 74 for digital columns.
    curvePlotProperties::data_type mColumnType = curvePlotProperties::data_unclear;
    // 2: the column's own view; a part of a split complex column holds the part's view.
    derivedCurveFunction::complex_data_conversion_type mConversion =
        derivedCurveFunction::conversion_identity;
    std::string mName;
    std::string mUnit;
    // TDMS: byte size of the column's string raw data, and the stream position of its
    // string-size field.
    std::uint64_t mStringDataSize = 0;
    std::uint64_t mStringSizePosition = 0;
    // PWF: the column's curve in the file.
    std::uint64_t mPwfCurveId = 0;
    // VCD variable type with its width as the table gives it ("real 64"), and the
    // identifier code.
    std::string mVcdType;
    std::string mVcdCode;
    // Bit width of a digital curve as the table gives it (0 for sweep columns).
    std::uint32_t mWidth = 0;
    // VCD: the text of the value last written for this column.
    std::string mLastValueText;
};

}  // namespace gridExporter

}  // namespace qv3
