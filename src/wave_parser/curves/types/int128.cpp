// Time texts of TDMS time stamps.
#include "wave_parser/curves/types/int128.h"

#include <cmath>
#include <ctime>

namespace qv3
{

std::string
cInt128::convertToTdmsTimeString(derivedCurveFunction::double_data_conversion_type type) const
{
    std::tm epoch{};
    epoch.tm_mday = 1;
    epoch.tm_year = 4;  // 1904
    epoch.tm_isdst = 0;
    const std::time_t base = std::mktime(&epoch);
    if (base == static_cast<std::time_t>(-1))
        return std::string();

    // Fraction of a second: low / 2^64, to the nearest millisecond.
    long long milliseconds = std::llround(std::ldexp(static_cast<double>(mLow), -64) * 1000.0);
    std::time_t seconds = 0;
    if (__builtin_add_overflow(base, mHigh, &seconds))
        return std::string();
    // A fraction just below a whole second shows as the next second, never as a
    // four-digit millisecond field.
    if (milliseconds >= 1000) {
        milliseconds -= 1000;
        if (__builtin_add_overflow(seconds, 1, &seconds))
            return std::string();
    }
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
        return std::string();
    return cDerivedCurveFunction::convertTimeStampToString(type, &local,
                                                           static_cast<int>(milliseconds));
}

std::string cInt128::convertToTdmsTimeStringDefault() const
{
    return convertToTdmsTimeString(derivedCurveFunction::time_month_day_year);
}

}  // namespace qv3
