// cInt128: a 128-bit integer as a signed high and an unsigned low 64-bit part; TDMS
// time stamps (whole seconds since 1904 and a fraction) and 128-bit curve values.
#pragma once

#include <cstdint>
#include <string>

#include "wave_parser/curves/types/derived_curve_function.h"

namespace qv3
{

// Plain record with the layout of 128-bit curve values: high part first.
class cInt128
{
public:
    cInt128() = default;
    cInt128(long long high, unsigned long long low) : mHigh(high), mLow(low) {}

    // Local-time text of a TDMS time stamp: the high part counts whole seconds since
    // 1904-01-01 00:00:00 local time, the low part the fraction in units of 2^-64 s,
    // shown to the nearest millisecond (a fraction that rounds to 1000 ms carries into
    // the seconds). "" when the time cannot be converted to local time. Reads the time
    // zone of the process (TZ).
    std::string
    convertToTdmsTimeString(derivedCurveFunction::double_data_conversion_type type) const;
    // The same as "month/day/year".
    std::string convertToTdmsTimeStringDefault() const;

    long long mHigh = 0;
    unsigned long long mLow = 0;
};

static_assert(sizeof(cInt128) == 16, "128-bit curve values are stored as two 64-bit words");

}  // namespace qv3
