// cQvBinFile: a binary file read through a buffered stdio stream, one byte at a time and
// positioned by absolute seeks; the stream source of the bit-level reader.
#pragma once

#include <cstdio>
#include <string>

namespace qv3
{

// Readers use the fields directly: the stream for whole-byte reads, the scratch block to
// assemble multi-byte values, the size recorded when the file was opened.
class cQvBinFile
{
public:
    struct cScratchBlock
    {
        unsigned char* start = nullptr;
        unsigned int used = 0;
        unsigned int capacity = 0;
    };

    cQvBinFile();
    ~cQvBinFile();
    cQvBinFile(const cQvBinFile&) = delete;
    cQvBinFile& operator=(const cQvBinFile&) = delete;

    // Opens the file for binary reading (closing one that is open) and records its size;
    // false when it cannot be opened.
    [[nodiscard]] bool openFile(const std::string& path);
    void closeFile();
    // Scratch room of at least `size` bytes; it grows to the larger of the need and the
    // old capacity plus 16, and its contents are not kept when it grows.
    unsigned char* getScratch(unsigned int size);

    std::FILE* stream = nullptr;
    cScratchBlock scratch;
    unsigned long long fileSize = 0;
};

}  // namespace qv3
