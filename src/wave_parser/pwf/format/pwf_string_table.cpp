// String table of a PWF file.
#include "wave_parser/pwf/format/pwf_string_table.h"

#include <iostream>

namespace pwf_1
{

using namespace PWFStringTableEntry;

void cPWFStringTableEntry::clear()
{
    mKind = entry_none;
    mText.clear();
    mOperands.clear();
}

std::uint64_t cPWFStringTableEntry::getNumberOfOperands() const
{
    switch (mKind) {
    case entry_composite_3:
        return 3;
    case entry_composite_4:
    case entry_composite_5:
        return 2;
    case entry_composite_6:
    case entry_composite_7:
        return 1;
    default:
        return 0;
    }
}

void cPWFStringTableEntry::serialize(cPWFSerializer& serializer) const
{
    serializer.serializeBasic(mKind);
    if (mKind == entry_text)
        serializer.serializeBasic(mText);
    else
        serializer.serializeBasic(mOperands);
}

void cPWFStringTableEntry::deserialize(cPWFSerializer& serializer)
{
    clear();
    serializer.deserializeBasic(mKind);
    if (mKind == entry_text)
        serializer.deserializeBasic(mText);
    else
        serializer.deserializeBasic(mOperands);
}

bool cPWFStringTableEntry::convertToString(const cPWFStringTable&, std::string& text) const
{
    if (mKind != entry_text)
        return false;
    text = mText;
    return true;
}

bool cPWFStringTable::convertToIndex(const std::string& text, std::uint64_t& index)
{
    if (text.empty()) {
        index = 0;
        return true;
    }
    const auto found = mTextIndex.find(text);
    if (found != mTextIndex.end()) {
        index = found->second;
        return true;
    }
    mEntries.emplace_back(text);
    index = mEntries.size();
    mTextIndex.emplace(text, index);
    return true;
}

bool cPWFStringTable::convertToString(std::uint64_t index, std::string& text) const
{
    if (index == 0) {
        text.clear();
        return true;
    }
    if (index > mEntries.size())
        return false;
    return mEntries[index - 1].convertToString(*this, text);
}

void cPWFStringTable::clear()
{
    mNbOfSavedEntries = 0;
    mEntries.clear();
    mTextIndex.clear();
}

void cPWFStringTable::serialize(cPWFSerializer& serializer) const
{
    serializer.serializeVector(mEntries, mNbOfSavedEntries);
}

void cPWFStringTable::deserialize(cPWFSerializer& serializer)
{
    serializer.deserializeVector(mEntries);
}

void cPWFStringTable::print(std::uint64_t firstIndex) const
{
    std::cout << "==== string table : " << std::endl;
    for (std::uint64_t index = firstIndex; index <= mEntries.size(); ++index) {
        std::string text;
        convertToString(index, text);
        std::cout << "str " << index << " == " << text << std::endl;
    }
}

}  // namespace pwf_1
