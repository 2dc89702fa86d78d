// A PWF data-type record together with the text its unit name points at.
#pragma once

#include <cstdint>
#include <string>

#include "wave_parser/pwf/interface/pwf_interface.h"

namespace pwf_1
{

// Begins with its record, so it passes wherever the record is expected. The member-type
// array is never owned: copies share it.
class cPWFInterfaceVarType : public pwf_variable_type_type
{
public:
    cPWFInterfaceVarType();
    cPWFInterfaceVarType(pwf_type_unit_type unit, pwf_data_format_type dataFormat,
                         std::uint32_t vectorSize = 0);
    // Unit 1 with its own name.
    cPWFInterfaceVarType(const char* unitName, pwf_data_format_type dataFormat,
                         std::uint32_t vectorSize = 0);
    cPWFInterfaceVarType(const std::string& unitName, pwf_data_format_type dataFormat,
                         std::uint32_t vectorSize = 0);
    explicit cPWFInterfaceVarType(const pwf_variable_type_type& type);
    cPWFInterfaceVarType(const cPWFInterfaceVarType& other);
    cPWFInterfaceVarType& operator=(const cPWFInterfaceVarType& other);

    // Unit 1 and a copy of the name; null gives the empty name.
    void setName(const char* unitName);
    void setName(const std::string& unitName);
    // The first format 0 to 22 whose text equals the given one; 0 when none does.
    void setDataFormat(const std::string& text);
    // Every field; the unit stays the record's even when it has a unit name.
    void copy(const pwf_variable_type_type& type);
    void print() const;

private:
    std::string mUnitNameText;
};

}  // namespace pwf_1
