// Address of one PWF file record.
#include "wave_parser/pwf/format/pwf_file_record.h"

#include <iostream>

namespace pwf_1
{

void cPWFFileRecord::serialize(cPWFSerializer& serializer) const
{
    serializer.serializeBasic(mPosition);
    serializer.serializeBasic(mSize);
}

void cPWFFileRecord::deserialize(cPWFSerializer& serializer)
{
    serializer.deserializeBasic(mPosition);
    serializer.deserializeBasic(mSize);
}

std::string cPWFFileRecord::toString() const
{
    return "( " + std::to_string(mPosition) + " , " + std::to_string(mSize) + " )";
}

void cPWFFileRecord::print() const
{
    std::cout << toString() << std::flush;
}

}  // namespace pwf_1
