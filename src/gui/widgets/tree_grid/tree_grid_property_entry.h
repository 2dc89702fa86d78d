// wxTreeGridPropertyEntry: one row of the property grid (wxTreeGridProperties): its name, how
// a real value is shown, and the caller's variable the row is bound to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace treeGridPropertyEntry
{

// What a row shows and edits, fixed by the add operation that made it.
enum entry_type : int
{
    entry_group = 0,           // header row of a group; shows a copy of its value text
    entry_read_only_text = 1,  // a copy of a text, never edited
    entry_bool = 2,
    entry_uint32 = 3,
    entry_uint64 = 4,
    entry_int64 = 5,
    entry_real = 6,
    entry_text = 7,
    entry_enumeration = 8,    // an index into texts kept by reference
    entry_bool_element = 9,   // one element of a vector of bool
    entry_real_element = 10,  // one element of a vector of double
    entry_colour = 11,        // 0xAABBGGRR
    entry_font = 12,          // a font description
    entry_output_file = 13    // a path to write to, may be empty
};

const char* entryTypeToString(entry_type type);

}  // namespace treeGridPropertyEntry

// Made and owned by the grid; a pointer handed out by an add operation stays valid until
// the grid's clear() or destruction, however many rows are added after it. The owner may
// change name and precision at any time; the next repaint shows them.
class wxTreeGridPropertyEntry
{
public:
    wxTreeGridPropertyEntry(std::string name, treeGridPropertyEntry::entry_type type, bool enabled)
        : name(std::move(name)), type(type), enabled(enabled)
    {}

    treeGridPropertyEntry::entry_type getType() const { return type; }
    bool checkIsEnabled() const { return enabled; }

    // Shown in the first column.
    std::string name;
    // Significant digits of a real row's value.
    int precision = 5;

private:
    friend class wxTreeGridProperties;

    treeGridPropertyEntry::entry_type type;
    // False: greyed and read-only.
    bool enabled;
    // The bound variable; the member that type names is the one set.
    union
    {
        bool* flag;
        uint32_t* uint32;
        uint64_t* uint64;
        int64_t* int64;
        double* real;
        std::string* text;
        unsigned* index;
        std::vector<bool>* flags;
        std::vector<double>* reals;
        unsigned* colour;
    } variable{nullptr};
    // The element of a vector row.
    unsigned element = 0;
    // The choices of an enumeration row (the caller's vector).
    const std::vector<std::string>* texts = nullptr;
    // The value text of group and read-only rows.
    std::string copy;
};
