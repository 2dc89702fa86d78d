// The file, string-table and curve classes that the system's PWF database is built on:
// the PWF layer's own classes under the system's names.
#pragma once

#include "wave_parser/pwf/format/pwf_file.h"
#include "wave_parser/pwf/format/pwf_string_table.h"
#include "wave_parser/pwf/format/pwf_variable.h"

namespace qv3
{

class cQvPWFFile : public pwf_1::cPWFFile
{};

class cQvPWFStringTable : public pwf_1::cPWFStringTable
{};

// Constructed from name, type index, x-axis type index and the type's table entry.
class cQvPWFVariable : public pwf_1::cPWFVariable
{
public:
    using pwf_1::cPWFVariable::cPWFVariable;
};

}  // namespace qv3
