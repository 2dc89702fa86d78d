// Encoding and line-end detection of a text file's contents, and conversion between
// UTF-16 in either byte order and UTF-8 (base library; the editor loads and saves with it).
#pragma once

#include <vector>

namespace qv3
{

class cQvTextEncoding
{
public:
    // Values of `encoding`.
    enum : unsigned int
    {
        encodingUnknown = 0,
        encodingBytes = 1,  // never detected; accepted by detectEolMode
        encodingUtf8 = 2,
        encodingUtf16BigEndian = 3,
        encodingUtf16LittleEndian = 4,
        encodingUtf32BigEndian = 5,
        encodingUtf32LittleEndian = 6,
    };
    // Values of `eolMode`.
    enum : int
    {
        eolNone = 0,
        eolCr = 1,
        eolLf = 2,
        eolCrLf = 3,
        eolMixedCr = 4,
        eolMixedLf = 5,
        eolMixedCrLf = 6,
    };

    cQvTextEncoding() = default;
    // Frees outputData when the user has not taken it (see releaseOutput).
    ~cQvTextEncoding();
    cQvTextEncoding(const cQvTextEncoding&) = delete;
    cQvTextEncoding& operator=(const cQvTextEncoding&) = delete;

    // Sets `encoding` and `bomLength` from a byte-order mark (texts of 4 bytes or more)
    // or from the pattern of zero bytes in the first 1000 bytes (40 bytes or more).
    bool detectEncoding(const char* data, unsigned int length);
    // The decision step of the detection: counts[i] is the number of 4-byte groups whose
    // byte i is not zero, out of `groups`. Sets `encoding` when it can decide.
    bool checkCounter(const std::vector<unsigned int>& counts, unsigned int groups);
    // Sets `eolMode` for encodings 1 and 2, counting from `bomLength`; true when a line
    // end was found.
    bool detectEolMode(const char* data, unsigned int length);
    // UTF-16 (bytes after the mark, order by `encoding` 3 or 4) to zero-terminated UTF-8
    // in outputData. Lone surrogates and a final odd byte become U+FFFD. False, changing
    // nothing, for other encodings or a result too large for outputLength.
    bool convertToUtf8(const char* data, unsigned int length);
    // UTF-8 to UTF-16 with its byte-order mark and a 16-bit zero in outputData;
    // outputLength counts the mark and not the zero. Invalid or cut sequences become
    // U+FFFD. False, changing nothing, for encodings other than 3 and 4.
    bool convertFromUtf8(const char* data, unsigned int length);
    // Frees outputData and clears the output fields. A user that frees outputData itself
    // uses std::free and clears outputData, outputLength and outputCapacity.
    void releaseOutput();

    char* outputData = nullptr;       // result of the last conversion (std::malloc)
    int outputLength = 0;             // result bytes without the terminating zero
    unsigned int outputCapacity = 0;  // bytes allocated at outputData
    unsigned int outputReserved = 0;  // fourth word of the output record, only cleared
    unsigned int encoding = encodingUnknown;
    int eolMode = eolNone;
    unsigned int bomLength = 0;

private:
    [[nodiscard]] bool reserveOutput(unsigned long long needed);
};

}  // namespace qv3
