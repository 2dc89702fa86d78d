// Reals written as text in scientific notation, fast and with exactly the characters
// std::to_chars gives; base library (text tables, curve file writers).
#pragma once

#include <charconv>

namespace qv3
{

namespace realNumberFormat
{

// The same as std::to_chars(first, last, value, std::chars_format::scientific, precision)
// ("-1.23457e-05": precision digits after the point, an exponent of at least two digits):
// finite non-zero values with up to 15 significant digits (precision 0 to 14) and decimal
// exponents within the exact powers of ten are computed with one product or quotient and
// an integer conversion; a value whose rounding that product cannot decide, and every
// other value, goes to std::to_chars. The result is that of std::to_chars in every case,
// also when the buffer is too small (errc::value_too_large).
std::to_chars_result toCharsScientific(char* first, char* last, double value, int precision);

}  // namespace realNumberFormat

}  // namespace qv3
