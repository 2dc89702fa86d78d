// The one place that configures Boost for the numeric helpers: errors of Boost.Math come
// back as values (NaN, +-infinity) instead of exceptions, and Boost's assertions call
// the program's handlers (boost_assertion_handlers.cpp), which throw qv3::cBoostException.
// Include this header before any Boost header in every unit that uses Boost.
#pragma once

#if defined(BOOST_MATH_POLICY_HPP) || defined(BOOST_ASSERT)
#error "wave_parser/numeric/boost_math_policy.h must come before every Boost header"
#endif

// The build defines it for every unit of the library and its users; without it a
// BOOST_ASSERT would abort the program instead of reaching the handlers.
#ifndef BOOST_ENABLE_ASSERT_HANDLER
#error "BOOST_ENABLE_ASSERT_HANDLER must be defined for every unit that includes Boost"
#endif

// A domain error gives NaN, a pole or an overflow +-infinity, a series that does not
// converge its last value; nothing throws.
#define BOOST_MATH_DOMAIN_ERROR_POLICY ignore_error
#define BOOST_MATH_POLE_ERROR_POLICY ignore_error
#define BOOST_MATH_OVERFLOW_ERROR_POLICY ignore_error
#define BOOST_MATH_EVALUATION_ERROR_POLICY ignore_error
#define BOOST_MATH_ROUNDING_ERROR_POLICY ignore_error

#include <boost/assert.hpp>
#include <boost/math/policies/policy.hpp>
