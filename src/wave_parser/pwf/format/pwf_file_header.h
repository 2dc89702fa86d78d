// File header of a PWF file: the format version and the file's properties.
#pragma once

#include <cstdint>

#include "wave_parser/pwf/format/pwf_property_table.h"

namespace pwf_1
{

class cPWFStringTable;

class cPWFFileHeader
{
public:
    // Version 1 with the property "pwf version" = 1.0.
    cPWFFileHeader();

    // The property table from its saved count.
    void serialize(cPWFSerializer& serializer) const;
    // Appends the properties read; the version becomes the first property's double
    // when that property is "pwf version", else 0. A double that is no whole number of
    // the unsigned 64-bit range (negative, NaN, too large) counts as the largest version.
    void deserialize(cPWFSerializer& serializer);
    // pwf_bad_version_index for a version above 1, else pwf_ok.
    pwf_return_code_type checkFileHeader() const;
    // Version 1 and no properties.
    void clear();
    // "=== FILE HEADER ===", the version and the properties on standard output.
    void print(const cPWFStringTable& strings) const;

    cPWFPropertyTable mPropertyTable;
    std::uint64_t mVersionIndex = 1;
};

}  // namespace pwf_1
