// A PWF curve record together with the text its name points at.
#pragma once

#include <cstdint>
#include <string>

#include "wave_parser/pwf/interface/pwf_interface.h"

namespace pwf_1
{

// Begins with its record, so it passes wherever the record is expected.
class cPWFInterfaceCurve : public pwf_curve_type
{
public:
    cPWFInterfaceCurve();
    cPWFInterfaceCurve(const char* name, std::int32_t typeIndex, std::uint32_t flagSweep = 0);
    cPWFInterfaceCurve(const std::string& name, std::int32_t typeIndex,
                       std::uint32_t flagSweep = 0);
    // Takes name, type index, sweep flag and number of values; the x-axis type index and
    // the expression stay initialised.
    explicit cPWFInterfaceCurve(const pwf_curve_type& curve);
    // A full copy (the expression's operand array is shared) with its own name text.
    cPWFInterfaceCurve(const cPWFInterfaceCurve& other);
    cPWFInterfaceCurve& operator=(const cPWFInterfaceCurve& other);

    // Stores a copy of the name; null gives the empty name.
    void setName(const char* name);
    void setName(const std::string& name);
    // Name, type index, sweep flag and number of values of the record.
    void copy(const pwf_curve_type& curve);
    void print() const;

private:
    std::string mNameText;
};

}  // namespace pwf_1
