// The byte side of the editor's text files: the growing scratch buffer of the typed message
// layer, reading an opened file to its end, and replacing a file's contents safely (a
// temporary file in the same folder, every step checked, renamed over the file).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace qvTextFiles
{

// A byte array that only grows: a request for n bytes above the capacity gets n bytes, or
// capacity + 16 when n exceeds it by at most 15. The old contents are not kept.
class cScratchBuffer
{
public:
    // False, capacity unchanged, when the memory cannot be had.
    [[nodiscard]] bool grow(size_t needed);
    char* data() const { return bytes.get(); }
    size_t capacity() const { return allocated; }
    // Kept at 0 by its users; cleared before text fetches and twice during a load.
    unsigned used = 0;
    unsigned fourth = 0;

private:
    std::unique_ptr<char[]> bytes;
    size_t allocated = 0;
};

// Reads the file to its end into buffer (grown to what it holds + 1; a zero byte stored
// behind the bytes); length := the bytes read. False when it cannot be opened or read, or
// holds maxLength bytes or more; the buffer may have grown then.
[[nodiscard]] bool readWholeFile(const std::string& path, cScratchBuffer& buffer, size_t& length,
                                 size_t maxLength);

// Where writing to path really goes: a symbolic link followed to its target (also one that
// does not exist yet); other paths unchanged.
std::string resolveWriteTarget(const std::string& path);

// Replaces the file's contents by the bytes: written to a new file in the same folder,
// synced and closed, each step checked, then renamed over the file (its permission bits
// kept; a new file gets 0666 less the umask). False with a reason in error when any step
// fails: the file is then as it was and the temporary file removed.
[[nodiscard]] bool replaceFileContents(const std::string& path, const char* data, size_t size,
                                       std::string& error);

}  // namespace qvTextFiles
