// A PWF section record together with the text its name points at.
#pragma once

#include <string>

#include "wave_parser/pwf/interface/pwf_interface.h"

namespace pwf_1
{

// Begins with its record, so it passes wherever the record is expected.
class cPWFInterfaceSection : public pwf_section_type
{
public:
    cPWFInterfaceSection();
    // A null name leaves the record's name null.
    explicit cPWFInterfaceSection(const char* name);
    explicit cPWFInterfaceSection(const std::string& name);
    explicit cPWFInterfaceSection(const pwf_section_type& section);
    cPWFInterfaceSection(const cPWFInterfaceSection& other);
    cPWFInterfaceSection& operator=(const cPWFInterfaceSection& other);

    // Stores a copy of the name; null clears it and sets the pointer null.
    void setName(const char* name);
    void setName(const std::string& name);
    void copy(const pwf_section_type& section);
    void print() const;

private:
    std::string mNameText;
};

}  // namespace pwf_1
