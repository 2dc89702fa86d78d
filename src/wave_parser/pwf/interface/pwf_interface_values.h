// A PWF value record together with arrays of its own that its pointers may point at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wave_parser/pwf/interface/pwf_interface.h"

namespace pwf_1
{

// Begins with its record, so it passes wherever the record is expected. Owns a
// text-pointer array, a double array and a float array; other pointers are shared.
// Copies copy the owned arrays and point their record at their own copies wherever the
// source's record pointed at the source's arrays.
class cPWFInterfaceValues : public pwf_data_value_type
{
public:
    cPWFInterfaceValues();
    explicit cPWFInterfaceValues(const pwf_data_value_type& value);
    cPWFInterfaceValues(const cPWFInterfaceValues& other);
    cPWFInterfaceValues& operator=(const cPWFInterfaceValues& other);
    // One text (not copied), one real, a complex value, an x value with a complex value.
    explicit cPWFInterfaceValues(const char* text);
    explicit cPWFInterfaceValues(double real);
    cPWFInterfaceValues(double real, double imaginary);
    cPWFInterfaceValues(double x, double real, double imaginary);
    // n values in a caller's array (not copied).
    cPWFInterfaceValues(std::uint32_t n, const float* values);
    cPWFInterfaceValues(std::uint32_t n, const double* values);
    cPWFInterfaceValues(std::uint32_t n, const char** texts);
    // Copied into the owned arrays; for texts only the pointers are kept, so the strings
    // must outlive the view.
    explicit cPWFInterfaceValues(const std::vector<std::string>& texts);
    explicit cPWFInterfaceValues(const std::vector<double>& values);
    explicit cPWFInterfaceValues(const std::vector<float>& values);

    // The record initialised, the owned arrays emptied.
    void initialize();
    // Every field of the record copied (arrays shared), the owned arrays emptied.
    void initialize(const pwf_data_value_type& value);
    // Grow an owned array to at least n elements; its contents are not kept.
    float* resizeTmpFloatVector(std::uint64_t n);
    double* resizeTmpDoubleVector(std::uint64_t n);
    const char** resizeTmpStringVector(std::uint64_t n);
    void print() const;

private:
    void copyFrom(const cPWFInterfaceValues& other);

    std::vector<const char*> mTmpStrings;
    std::vector<double> mTmpDoubles;
    std::vector<float> mTmpFloats;
};

}  // namespace pwf_1
