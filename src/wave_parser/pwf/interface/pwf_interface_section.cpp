// A PWF section record with its own name text.
#include "wave_parser/pwf/interface/pwf_interface_section.h"

#include <iostream>

namespace pwf_1
{

cPWFInterfaceSection::cPWFInterfaceSection()
{
    pwf_initialize_section(this);
}

cPWFInterfaceSection::cPWFInterfaceSection(const char* name) : cPWFInterfaceSection()
{
    setName(name);
}

cPWFInterfaceSection::cPWFInterfaceSection(const std::string& name) : cPWFInterfaceSection()
{
    setName(name);
}

cPWFInterfaceSection::cPWFInterfaceSection(const pwf_section_type& section) : cPWFInterfaceSection()
{
    copy(section);
}

cPWFInterfaceSection::cPWFInterfaceSection(const cPWFInterfaceSection& other)
    : cPWFInterfaceSection()
{
    copy(other);
}

cPWFInterfaceSection& cPWFInterfaceSection::operator=(const cPWFInterfaceSection& other)
{
    if (this != &other)
        copy(other);
    return *this;
}

void cPWFInterfaceSection::setName(const char* name)
{
    if (name == nullptr) {
        mNameText.clear();
        mName = nullptr;
        return;
    }
    mNameText = name;
    mName = mNameText.c_str();
}

void cPWFInterfaceSection::setName(const std::string& name)
{
    mNameText = name;
    mName = mNameText.c_str();
}

void cPWFInterfaceSection::copy(const pwf_section_type& section)
{
    setName(section.mName);
}

void cPWFInterfaceSection::print() const
{
    std::cout << " == section == " << std::endl;
    if (mName != nullptr)
        std::cout << "   name == " << mName << std::endl;
    std::cout << " == end section == " << std::endl;
}

}  // namespace pwf_1
