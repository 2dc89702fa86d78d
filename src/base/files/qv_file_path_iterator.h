// cQvFilePathIterator: walks the entries of one directory, skipping every name that
// begins with '.' (base library).
#pragma once

#include <dirent.h>

#include "base/files/qv_file_path.h"

namespace qv3
{

// Usage: construct on a directory and compare with a default-constructed end
// iterator; while they differ, use path() and advance with ++. Entries come in the
// order the directory delivers them. A directory that cannot be opened yields nothing.
class cQvFilePathIterator
{
public:
    // The end iterator.
    cQvFilePathIterator() = default;
    explicit cQvFilePathIterator(const cQvFilePath& directory);
    ~cQvFilePathIterator();
    cQvFilePathIterator(const cQvFilePathIterator&) = delete;
    cQvFilePathIterator& operator=(const cQvFilePathIterator&) = delete;

    void nextEntry();
    cQvFilePathIterator& operator++();
    // Advances in place and returns the iterator itself (no copy is made).
    cQvFilePathIterator& operator++(int);
    // The directory path with the entry's name appended as it is, as one component:
    // a name from the file system is never parsed. The empty path at the end.
    cQvFilePath path() const;
    // The entry's name; empty at the end.
    std::string entryName() const;
    bool operator==(const cQvFilePathIterator& other) const;
    bool operator!=(const cQvFilePathIterator& other) const { return !(*this == other); }

private:
    DIR* m_stream = nullptr;
    struct dirent* m_entry = nullptr;
    cQvFilePath m_directory;
};

}  // namespace qv3
