// Read-only contents as one block of bytes: a mapped file, a string used in place or an
// owned copy of a string (base library). Readers may read past the last counted byte.
#pragma once

#include <string>

namespace qv3
{

// What lies after the contents, which scanners rely on when they look one byte ahead:
//   openFile        1024 bytes that read as zero, for every file size
//   useStringData   the string's stripped zero bytes, then its terminating zero
//   copyStringData  a line feed (counted in size) and one zero byte
class cQvMemoryFile
{
public:
    // Multi-byte values are assembled here by the bit-level and binary readers.
    struct cScratchBlock
    {
        unsigned char* start = nullptr;
        unsigned int used = 0;
        unsigned int capacity = 0;
    };

    cQvMemoryFile();
    ~cQvMemoryFile();
    cQvMemoryFile(const cQvMemoryFile&) = delete;
    cQvMemoryFile& operator=(const cQvMemoryFile&) = delete;

    // Maps the whole file read-only. False, leaving the memory file empty, for a file
    // that cannot be opened, an empty file or a failed mapping; nothing is logged.
    [[nodiscard]] bool openFile(const std::string& path);
    // Views the string's own characters; the string must stay alive and unchanged.
    void useStringData(const std::string& text);
    // Views an owned copy of the string with a line feed and a zero byte appended.
    void copyStringData(const std::string& text);
    // Releases whatever is held; the memory file is empty afterwards.
    void closeFile();
    // A mapped file only: gives the resident pages of its contents before `offset` back
    // to the system (whole pages). They read the same afterwards, read again from the
    // file, so readers walking a long file can keep its resident memory small. Nothing
    // for the string kinds.
    void releasePagesBefore(unsigned long long offset) const { releasePages(0, offset); }
    // The same for the whole pages inside [from, to); threads may release ranges of their
    // own at once.
    void releasePages(unsigned long long from, unsigned long long to) const;

    // Plain fields for the readers: first content byte (null when empty), number of
    // content bytes and the bit-level reader's read position (reset by every fill).
    const char* data = nullptr;
    unsigned long long size = 0;
    unsigned long long readPosition = 0;
    cScratchBlock scratch;

private:
    int m_descriptor = -1;                  // open file while a mapping is held
    unsigned long long m_mappedLength = 0;  // reserved length: file size + 1024
    bool m_owned = false;                   // data was allocated here (copyStringData)
};

}  // namespace qv3
