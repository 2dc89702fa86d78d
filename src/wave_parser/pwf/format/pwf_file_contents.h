// Contents of a PWF file: the list of its file-level records by kind, held in memory
// and written as a chain of contents pages.
#pragma once

#include <cstdint>
#include <vector>

#include "wave_parser/pwf/format/pwf_file_record.h"

namespace pwf_1
{

namespace PWFFileContents
{

// Kinds of contents entries; stored in PWF files: never renumber.
enum contents_kind_type : std::uint64_t
{
    kind_file_header = 1,
    kind_string_table = 2,
    kind_type_table = 3,
    kind_section_index = 4,
    kind_server_information = 211,
};

}  // namespace PWFFileContents

// One line of the contents: what a record holds and where it lies.
class cPWFFileContentsEntry
{
public:
    static constexpr PWFSerializer::serializer_data_type serializerTag =
        PWFSerializer::type_file_contents_entry;
    static constexpr std::uint64_t minimumSerializedSize = 6;

    cPWFFileContentsEntry() = default;
    explicit cPWFFileContentsEntry(std::uint64_t kind) : mKind(kind) {}

    std::uint64_t getKind() const { return mKind; }
    cPWFFileRecord& getRecord() { return mRecord; }
    const cPWFFileRecord& getRecord() const { return mRecord; }

    void serialize(cPWFSerializer& serializer) const;
    void deserialize(cPWFSerializer& serializer);
    static std::uint8_t getSerializerType() { return serializerTag; }
    // "kind @ ( position , size )" and a line end on standard output.
    void print() const;

private:
    std::uint64_t mKind = 0;
    cPWFFileRecord mRecord;
};

class cPWFFileContents
{
public:
    // Append an entry of the kind with an empty record and return that record, which
    // the caller fills by writing it. The reference lives until the next entry is added.
    cPWFFileRecord& newFileHeaderRecord()
    {
        return newFileRecord(PWFFileContents::kind_file_header);
    }
    cPWFFileRecord& newStringTableRecord()
    {
        return newFileRecord(PWFFileContents::kind_string_table);
    }
    cPWFFileRecord& newTypeTableRecord() { return newFileRecord(PWFFileContents::kind_type_table); }
    cPWFFileRecord& newSectionIndexRecord()
    {
        return newFileRecord(PWFFileContents::kind_section_index);
    }
    cPWFFileRecord& newFileRecord(std::uint64_t kind);

    // Replace the list with the records of every entry of the kind, in entry order.
    void getFileHeaderRecords(std::vector<cPWFFileRecord>& list) const
    {
        getFileRecords(PWFFileContents::kind_file_header, list);
    }
    void getStringTableRecords(std::vector<cPWFFileRecord>& list) const
    {
        getFileRecords(PWFFileContents::kind_string_table, list);
    }
    void getTypeTableRecords(std::vector<cPWFFileRecord>& list) const
    {
        getFileRecords(PWFFileContents::kind_type_table, list);
    }
    void getSectionIndexRecords(std::vector<cPWFFileRecord>& list) const
    {
        getFileRecords(PWFFileContents::kind_section_index, list);
    }
    void getFileRecords(std::uint64_t kind, std::vector<cPWFFileRecord>& list) const;

    // One page: next page record, complete flag, the entries from the saved count on.
    void serialize(cPWFSerializer& serializer) const;
    // The same with the entry vector cut once the serializer's buffer holds sizeLimit
    // bytes: the entry that reaches the limit stays in the buffer but is not counted.
    // The number of counted entries is written as the vector's count and added to count.
    void serialize(cPWFSerializer& serializer, std::uint64_t sizeLimit, std::uint64_t& count) const;
    // Reads one page: next page record, complete flag; the page's entries are appended.
    void deserialize(cPWFSerializer& serializer);

    void clear();
    // Diagnostic listing on standard output, entries from firstEntry on.
    void print(std::uint64_t firstEntry = 0, bool headerOnly = false) const;

    cPWFFileRecord mFileNextContents;
    std::vector<cPWFFileContentsEntry> mEntries;
    std::uint64_t mNbOfEntriesAlreadySavedToContents = 0;
    bool mFlagComplete = false;
};

}  // namespace pwf_1
