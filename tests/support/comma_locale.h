// Test support: a locale whose decimal mark is ",", for checking that number conversions
// do not follow the process locale.
#pragma once

namespace qvtest
{

// The name to hand to setlocale for a locale with "," as decimal mark, or nullptr when
// none could be built. Built once per build folder from the system's locale sources with
// localedef (the machine need not have it installed); sets LOCPATH to find it.
const char* commaLocaleName();

}  // namespace qvtest
