// File header of a PWF file.
#include "wave_parser/pwf/format/pwf_file_header.h"

#include <cmath>
#include <iostream>
#include <limits>

namespace pwf_1
{

cPWFFileHeader::cPWFFileHeader()
{
    pwf_property_type version;
    pwf_initialize_property(&version);
    version.mCode = pwf_property_pwf_version;
    version.mDoubleValue = 1.0;
    mPropertyTable.addProperty(version);
}

void cPWFFileHeader::serialize(cPWFSerializer& serializer) const
{
    mPropertyTable.serialize(serializer);
}

void cPWFFileHeader::deserialize(cPWFSerializer& serializer)
{
    mPropertyTable.deserialize(serializer);
    mVersionIndex = 0;
    if (mPropertyTable.mEntries.empty() ||
        mPropertyTable.mEntries.front().mCode != pwf_property_pwf_version)
        return;
    const double version = std::floor(mPropertyTable.mEntries.front().mDoubleValue);
    // 2^64 as a double: the first value the conversion cannot hold.
    constexpr double limit = 18446744073709551616.0;
    if (version >= 0.0 && version < limit)
        mVersionIndex = static_cast<std::uint64_t>(version);
    else
        mVersionIndex = std::numeric_limits<std::uint64_t>::max();
}

pwf_return_code_type cPWFFileHeader::checkFileHeader() const
{
    return mVersionIndex > 1 ? pwf_bad_version_index : pwf_ok;
}

void cPWFFileHeader::clear()
{
    mPropertyTable.clear();
    mVersionIndex = 1;
}

void cPWFFileHeader::print(const cPWFStringTable& strings) const
{
    std::cout << "=== FILE HEADER ===" << std::endl;
    std::cout << "file version = " << mVersionIndex << std::endl;
    mPropertyTable.print(strings);
    std::cout << "===================" << std::endl;
}

}  // namespace pwf_1
