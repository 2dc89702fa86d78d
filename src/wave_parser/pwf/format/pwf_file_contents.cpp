// Contents of a PWF file and its pages.
#include "wave_parser/pwf/format/pwf_file_contents.h"

#include <iostream>

namespace pwf_1
{

void cPWFFileContentsEntry::serialize(cPWFSerializer& serializer) const
{
    serializer.serializeBasic(mKind);
    mRecord.serialize(serializer);
}

void cPWFFileContentsEntry::deserialize(cPWFSerializer& serializer)
{
    serializer.deserializeBasic(mKind);
    mRecord.deserialize(serializer);
}

void cPWFFileContentsEntry::print() const
{
    std::cout << mKind << " @ " << mRecord.toString() << std::endl;
}

cPWFFileRecord& cPWFFileContents::newFileRecord(std::uint64_t kind)
{
    mEntries.emplace_back(kind);
    return mEntries.back().getRecord();
}

void cPWFFileContents::getFileRecords(std::uint64_t kind, std::vector<cPWFFileRecord>& list) const
{
    list.clear();
    for (const cPWFFileContentsEntry& entry : mEntries)
        if (entry.getKind() == kind)
            list.push_back(entry.getRecord());
}

void cPWFFileContents::serialize(cPWFSerializer& serializer) const
{
    mFileNextContents.serialize(serializer);
    serializer.serializeBasic(mFlagComplete);
    serializer.serializeVector(mEntries, mNbOfEntriesAlreadySavedToContents);
}

void cPWFFileContents::serialize(cPWFSerializer& serializer, std::uint64_t sizeLimit,
                                 std::uint64_t& count) const
{
    mFileNextContents.serialize(serializer);
    serializer.serializeBasic(mFlagComplete);
    const std::uint64_t start = mNbOfEntriesAlreadySavedToContents;
    if (start > mEntries.size())
        serializer.fail("serialization bad vector start index");
    serializer.serializeDataType(PWFSerializer::type_vector);
    const std::uint64_t total = mEntries.size() - start;
    const std::uint64_t countOffset = serializer.getBufferSize() + 1;  // behind the width tag
    serializer.serializeBasic(total);
    std::uint64_t counted = 0;
    for (std::uint64_t i = start; i < mEntries.size(); ++i) {
        serializer.serializeDataType(cPWFFileContentsEntry::serializerTag);
        mEntries[i].serialize(serializer);
        if (serializer.getBufferSize() >= sizeLimit)
            break;
        ++counted;
    }
    // The counted number never needs more bytes than the total written first.
    const std::uint64_t width =
        cPWFSerializer::getDataSize(cPWFSerializer::getIntegerSerializerType(total));
    std::uint8_t* bytes = serializer.getBufferStart() + countOffset;
    for (std::uint64_t i = 0; i < width; ++i)
        bytes[i] = static_cast<std::uint8_t>(counted >> (8 * i));
    count += counted;
}

void cPWFFileContents::deserialize(cPWFSerializer& serializer)
{
    mFileNextContents.deserialize(serializer);
    serializer.deserializeBasic(mFlagComplete);
    serializer.deserializeVector(mEntries);
}

void cPWFFileContents::clear()
{
    mFileNextContents.clear();
    mEntries.clear();
    mNbOfEntriesAlreadySavedToContents = 0;
    mFlagComplete = false;
}

void cPWFFileContents::print(std::uint64_t firstEntry, bool headerOnly) const
{
    std::cout << "===== file contents ===== " << std::endl;
    std::cout << "  mFileNextContents                  == " << mFileNextContents.toString()
              << std::endl;
    std::cout << "  mNbOfEntriesAlreadySavedToContents == " << mNbOfEntriesAlreadySavedToContents
              << std::endl;
    std::cout << (mFlagComplete ? " file is COMPLETE" : " file is PARTIAL") << std::endl;
    if (!headerOnly)
        for (std::uint64_t i = firstEntry; i < mEntries.size(); ++i)
            mEntries[i].print();
    std::cout << "===== end file contents ===== " << std::endl;
}

}  // namespace pwf_1
