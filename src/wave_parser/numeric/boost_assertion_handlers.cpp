// Boost's assertion hooks: a failed BOOST_ASSERT inside Boost becomes a
// qv3::cBoostException, which the numeric helpers catch and turn into NaN.
#include "wave_parser/numeric/boost_math_policy.h"

#include <string>

#include "base/core/logged_exception.h"

namespace
{

const char* textOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

}  // namespace

namespace boost
{

void assertion_failed(char const* expr, char const* function, char const* file, long line)
{
    throw qv3::cBoostException(std::string("Expr: ") + textOrEmpty(expr) +
                               " Function: " + textOrEmpty(function) +
                               " File: " + textOrEmpty(file) + " Line: " + std::to_string(line));
}

void assertion_failed_msg(char const* expr, char const* msg, char const* function, char const* file,
                          long line)
{
    throw qv3::cBoostException(std::string("Expr: ") + textOrEmpty(expr) + " Message: " +
                               textOrEmpty(msg) + " Function: " + textOrEmpty(function) +
                               " File: " + textOrEmpty(file) + " Line: " + std::to_string(line));
}

}  // namespace boost
