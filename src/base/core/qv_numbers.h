// Special values of the number types, named once for every library (base library).
#pragma once

#include <limits>

namespace qv3 {

// A quiet NaN: a value that was not set or could not be computed.
inline constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

}  // namespace qv3
