// String table of a PWF file: every text of the file stored once and referred to by
// index; written incrementally, each table record holding the texts added since the last.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "wave_parser/pwf/format/pwf_serializer.h"

namespace pwf_1
{

namespace PWFStringTableEntry
{

// Kinds of string entries; stored in PWF files: never renumber. Only texts are created;
// the composite kinds 3 to 7 are kept as read and have no text.
enum string_entry_type : std::uint64_t
{
    entry_none = 0,
    entry_text = 1,
    entry_composite_3 = 3,
    entry_composite_4 = 4,
    entry_composite_5 = 5,
    entry_composite_6 = 6,
    entry_composite_7 = 7,
};

}  // namespace PWFStringTableEntry

class cPWFStringTable;

class cPWFStringTableEntry
{
public:
    static constexpr PWFSerializer::serializer_data_type serializerTag =
        PWFSerializer::type_string_table_entry;
    static constexpr std::uint64_t minimumSerializedSize = 5;

    cPWFStringTableEntry() = default;
    explicit cPWFStringTableEntry(const std::string& text)
        : mKind(PWFStringTableEntry::entry_text), mText(text)
    {}
    cPWFStringTableEntry(std::uint64_t kind, const std::vector<std::uint64_t>& operands)
        : mKind(kind), mOperands(operands)
    {}

    void clear();
    // 3 for kind 3, 2 for kinds 4 and 5, 1 for kinds 6 and 7, else 0.
    std::uint64_t getNumberOfOperands() const;
    std::uint64_t getKind() const { return mKind; }
    const std::string& getText() const { return mText; }
    const std::vector<std::uint64_t>& getOperands() const { return mOperands; }

    void serialize(cPWFSerializer& serializer) const;
    void deserialize(cPWFSerializer& serializer);
    // The text of a text entry: true; false (text unchanged) for other kinds.
    bool convertToString(const cPWFStringTable& table, std::string& text) const;

private:
    std::uint64_t mKind = PWFStringTableEntry::entry_none;
    std::string mText;
    std::vector<std::uint64_t> mOperands;
};

// Index 0 is the empty text and has no entry; index k >= 1 is entry k - 1.
class cPWFStringTable
{
public:
    // The index of the text, adding it when new (the empty text is 0 and never added).
    // Texts read from a file are not looked up: converting one of them adds it again.
    bool convertToIndex(const std::string& text, std::uint64_t& index);
    // False (text unchanged) for an index without an entry or an entry without text.
    bool convertToString(std::uint64_t index, std::string& text) const;

    void clear();
    // The entries from the saved count on; reading appends entries.
    void serialize(cPWFSerializer& serializer) const;
    void deserialize(cPWFSerializer& serializer);
    // "==== string table : " and one line per index from firstIndex on.
    void print(std::uint64_t firstIndex = 0) const;

    std::uint64_t getNumberOfEntries() const { return mEntries.size(); }

    std::uint64_t mNbOfSavedEntries = 0;
    std::vector<cPWFStringTableEntry> mEntries;
    std::map<std::string, std::uint64_t> mTextIndex;
};

}  // namespace pwf_1
