// A PWF value record with its own arrays.
#include "wave_parser/pwf/interface/pwf_interface_values.h"

#include <iostream>

namespace pwf_1
{

namespace
{

// Replaces a pointer at the source's array by the same place in the copy's array.
template <class T>
void repoint(const T*& pointer, const std::vector<T>& source, std::vector<T>& target)
{
    if (pointer != nullptr && !source.empty() && pointer >= source.data() &&
        pointer < source.data() + source.size())
        pointer = target.data() + (pointer - source.data());
}

}  // namespace

cPWFInterfaceValues::cPWFInterfaceValues()
{
    pwf_initialize_value(this);
}

cPWFInterfaceValues::cPWFInterfaceValues(const pwf_data_value_type& value)
    : pwf_data_value_type(value)
{}

cPWFInterfaceValues::cPWFInterfaceValues(const cPWFInterfaceValues& other) : pwf_data_value_type()
{
    copyFrom(other);
}

cPWFInterfaceValues& cPWFInterfaceValues::operator=(const cPWFInterfaceValues& other)
{
    if (this != &other)
        copyFrom(other);
    return *this;
}

void cPWFInterfaceValues::copyFrom(const cPWFInterfaceValues& other)
{
    pwf_data_value_type::operator=(other);
    mTmpStrings = other.mTmpStrings;
    mTmpDoubles = other.mTmpDoubles;
    mTmpFloats = other.mTmpFloats;
    const char* const* strings = mStringVector;
    if (strings != nullptr && !other.mTmpStrings.empty() && strings >= other.mTmpStrings.data() &&
        strings < other.mTmpStrings.data() + other.mTmpStrings.size())
        mStringVector = mTmpStrings.data() + (strings - other.mTmpStrings.data());
    repoint(mFloatXVector, other.mTmpFloats, mTmpFloats);
    repoint(mFloatYVector, other.mTmpFloats, mTmpFloats);
    repoint(mDoubleXVector, other.mTmpDoubles, mTmpDoubles);
    repoint(mDoubleYVector, other.mTmpDoubles, mTmpDoubles);
}

cPWFInterfaceValues::cPWFInterfaceValues(const char* text) : cPWFInterfaceValues()
{
    mStringValue = text;
}

cPWFInterfaceValues::cPWFInterfaceValues(double real) : cPWFInterfaceValues()
{
    mDoubleRealValue = real;
}

cPWFInterfaceValues::cPWFInterfaceValues(double real, double imaginary) : cPWFInterfaceValues()
{
    mDoubleRealValue = real;
    mDoubleImagValue = imaginary;
}

cPWFInterfaceValues::cPWFInterfaceValues(double x, double real, double imaginary)
    : cPWFInterfaceValues()
{
    mXValue = x;
    mDoubleRealValue = real;
    mDoubleImagValue = imaginary;
}

cPWFInterfaceValues::cPWFInterfaceValues(std::uint32_t n, const float* values)
    : cPWFInterfaceValues()
{
    mNbOfValues = n;
    mFloatYVector = values;
}

cPWFInterfaceValues::cPWFInterfaceValues(std::uint32_t n, const double* values)
    : cPWFInterfaceValues()
{
    mNbOfValues = n;
    mDoubleYVector = values;
}

cPWFInterfaceValues::cPWFInterfaceValues(std::uint32_t n, const char** texts)
    : cPWFInterfaceValues()
{
    mNbOfValues = n;
    mStringVector = texts;
}

cPWFInterfaceValues::cPWFInterfaceValues(const std::vector<std::string>& texts)
    : cPWFInterfaceValues()
{
    mTmpStrings.reserve(texts.size());
    for (const std::string& text : texts)
        mTmpStrings.push_back(text.c_str());
    mNbOfValues = static_cast<std::uint32_t>(texts.size());
    mStringVector = mTmpStrings.data();
}

cPWFInterfaceValues::cPWFInterfaceValues(const std::vector<double>& values) : cPWFInterfaceValues()
{
    mTmpDoubles = values;
    mNbOfValues = static_cast<std::uint32_t>(values.size());
    mDoubleYVector = mTmpDoubles.data();
}

cPWFInterfaceValues::cPWFInterfaceValues(const std::vector<float>& values) : cPWFInterfaceValues()
{
    mTmpFloats = values;
    mNbOfValues = static_cast<std::uint32_t>(values.size());
    mFloatYVector = mTmpFloats.data();
}

void cPWFInterfaceValues::initialize()
{
    pwf_initialize_value(this);
    mTmpStrings.clear();
    mTmpDoubles.clear();
    mTmpFloats.clear();
}

void cPWFInterfaceValues::initialize(const pwf_data_value_type& value)
{
    pwf_data_value_type::operator=(value);
    mTmpStrings.clear();
    mTmpDoubles.clear();
    mTmpFloats.clear();
}

float* cPWFInterfaceValues::resizeTmpFloatVector(std::uint64_t n)
{
    if (n > mTmpFloats.size())
        mTmpFloats = std::vector<float>(n);
    return mTmpFloats.data();
}

double* cPWFInterfaceValues::resizeTmpDoubleVector(std::uint64_t n)
{
    if (n > mTmpDoubles.size())
        mTmpDoubles = std::vector<double>(n);
    return mTmpDoubles.data();
}

const char** cPWFInterfaceValues::resizeTmpStringVector(std::uint64_t n)
{
    if (n > mTmpStrings.size())
        mTmpStrings = std::vector<const char*>(n);
    return mTmpStrings.data();
}

void cPWFInterfaceValues::print() const
{
    std::cout << " == values == " << std::endl;
    if (mStringValue != nullptr)
        std::cout << "   mStringValue     == " << mStringValue << std::endl;
    std::cout << "   mXValue          == " << mXValue << std::endl;
    std::cout << "   mDoubleRealValue == " << mDoubleRealValue << std::endl;
    std::cout << "   mDoubleImagValue == " << mDoubleImagValue << std::endl;
    std::cout << "   mIntegerValue    == " << mIntegerValue << std::endl;
    std::cout << "   mNbOfValues      == " << mNbOfValues << std::endl;
    if (mNbOfValues != 0) {
        if (mFloatXVector != nullptr)
            std::cout << "   mFloatXVector    == " << static_cast<const void*>(mFloatXVector)
                      << std::endl;
        if (mFloatYVector != nullptr)
            std::cout << "   mFloatYVector    == " << static_cast<const void*>(mFloatYVector)
                      << std::endl;
        if (mDoubleXVector != nullptr)
            std::cout << "   mDoubleXVector   == " << static_cast<const void*>(mDoubleXVector)
                      << std::endl;
        if (mIntegerXVector != nullptr)
            std::cout << "   mIntegerXVector  == " << static_cast<const void*>(mIntegerXVector)
                      << std::endl;
        if (mDoubleYVector != nullptr) {
            std::cout << "   mDoubleYVector   == [ ";
            for (std::uint32_t i = 0; i < mNbOfValues; ++i)
                std::cout << mDoubleYVector[i] << " ";
            std::cout << "]" << std::endl;
        }
        // One byte per value at least lies behind the pointer (fixed-length texts of
        // vector size >= 1); the record does not carry the vector size.
        if (mDataBuffer != nullptr)
            std::cout << "   mDataBuffer      == " << std::string(mDataBuffer, mNbOfValues)
                      << std::endl;
    }
    std::cout << "   mDataFormat      == " << pwf_get_data_format_code_as_string(mDataFormat)
              << std::endl;
    std::cout << " == end values == " << std::endl;
}

}  // namespace pwf_1
