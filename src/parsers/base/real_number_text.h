// Conversion of the decimal text of a real number, as the scanner delimits it, to the
// nearest double.
#pragma once

#include <cstddef>

namespace qv3::parserBase
{

// `text` holds digits with an optional decimal mark ('.' or ',') and an optional exponent
// (e or E, optional sign, digits); no sign and no blanks. `extraExponent` adds to the
// decimal exponent (scale suffixes such as k or u). The result is the double nearest to
// the exact decimal value, negated when `negative`; values beyond the double range give
// infinity, values below it zero. A text without any mantissa digit gives zero.
double convertRealText(const char* text, std::size_t length, bool negative, int extraExponent);

}  // namespace qv3::parserBase
