// A PWF curve record with its own name text.
#include "wave_parser/pwf/interface/pwf_interface_curve.h"

#include <iostream>

namespace pwf_1
{

cPWFInterfaceCurve::cPWFInterfaceCurve()
{
    pwf_initialize_curve(this);
    mName = mNameText.c_str();
}

cPWFInterfaceCurve::cPWFInterfaceCurve(const char* name, std::int32_t typeIndex,
                                       std::uint32_t flagSweep)
    : cPWFInterfaceCurve()
{
    setName(name);
    mTypeIndex = typeIndex;
    mFlagSweepVariable = flagSweep;
}

cPWFInterfaceCurve::cPWFInterfaceCurve(const std::string& name, std::int32_t typeIndex,
                                       std::uint32_t flagSweep)
    : cPWFInterfaceCurve(name.c_str(), typeIndex, flagSweep)
{}

cPWFInterfaceCurve::cPWFInterfaceCurve(const pwf_curve_type& curve) : cPWFInterfaceCurve()
{
    copy(curve);
}

cPWFInterfaceCurve::cPWFInterfaceCurve(const cPWFInterfaceCurve& other)
    : pwf_curve_type(other), mNameText(other.mNameText)
{
    mName = mNameText.c_str();
}

cPWFInterfaceCurve& cPWFInterfaceCurve::operator=(const cPWFInterfaceCurve& other)
{
    if (this != &other) {
        pwf_curve_type::operator=(other);
        mNameText = other.mNameText;
        mName = mNameText.c_str();
    }
    return *this;
}

void cPWFInterfaceCurve::setName(const char* name)
{
    mNameText = name != nullptr ? name : "";
    mName = mNameText.c_str();
}

void cPWFInterfaceCurve::setName(const std::string& name)
{
    setName(name.c_str());
}

void cPWFInterfaceCurve::copy(const pwf_curve_type& curve)
{
    setName(curve.mName);
    mTypeIndex = curve.mTypeIndex;
    mFlagSweepVariable = curve.mFlagSweepVariable;
    mNbOfValues = curve.mNbOfValues;
}

void cPWFInterfaceCurve::print() const
{
    std::cout << " == curve == " << std::endl;
    std::cout << "  mName              == " << (mName != nullptr ? mName : "") << std::endl;
    std::cout << "  mTypeIndex         == " << mTypeIndex << std::endl;
    std::cout << "  mFlagSweepVariable == " << mFlagSweepVariable << std::endl;
    std::cout << "  mNbOfValues        == " << mNbOfValues << std::endl;
    std::cout << " == end curve == " << std::endl;
}

}  // namespace pwf_1
