// cCurvePlotParserBin: fixed-width binary reads and writes in native (little-endian) and
// reversed (big-endian) byte order, variable-length and PSF value encodings, positioned
// writes and debugging dumps; the base of every binary reader and writer of curve files
// and of each curve's value locations.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "base/buffers/qv_tmp_buffer.h"
#include "base/buffers/qv_vector_memory.h"
#include "wave_parser/curves/types/curve_plot_data_codes.h"

namespace qv3
{

template <class T>
class cBitWiseParser;
class cQvBinFile;
class cQvMemoryFile;
class cCurvePlotVariable;

// Input helpers read a binary input stream, output helpers write a binary output
// stream. Positions are absolute byte offsets from the start of the file.
//
// None of the fixed-width and block reads checks the stream: at the end of the file the
// value is 0 (the bytes that did arrive stay in it), streamPosition still advances by
// the full width, and the stream's error state tells the caller. Writes do not check
// either; a failed write shows in the output stream's state. verifyString and the string
// parsers are the only helpers that report a failed read.
//
// One object is used by one thread at a time: the reads share scratchWord and the
// scratch buffer (the cQvTmpBuffer base).
class cCurvePlotParserBin : public cQvTmpBuffer
{
public:
    cCurvePlotParserBin() = default;
    // Copies the flags and the position; the scratch buffer starts empty.
    cCurvePlotParserBin(const cCurvePlotParserBin&) = default;
    cCurvePlotParserBin& operator=(const cCurvePlotParserBin&) = default;
    // Not virtual: derived objects are never destroyed through this base.
    ~cCurvePlotParserBin() = default;

    // ---- hooks of the PSF value reader (only the WSF binary reader overrides them) ----
    // One PSF string value. The base reads nothing and answers false.
    virtual bool parseStringPsf(std::istream& in, std::string& text);
    // A vector of PSF strings whose count the stream carries. The base reads nothing and
    // answers false.
    virtual bool parseStringVectorPsf(std::istream& in, std::vector<std::string>& texts);

    // ---- position and raw input --------------------------------------------------------
    // streamPosition; the stream itself is not asked.
    std::uint64_t getStreamPosition(std::istream& in) const;
    // The output stream's write position.
    std::uint64_t getStreamPosition(std::ostream& out) const;
    void setStreamPosition(std::istream& in, std::uint64_t position);
    void setStreamPosition(std::ostream& out, std::uint64_t position);
    void readInput(std::istream& in, char* buffer, unsigned n);
    // Seeks to streamPosition + n.
    void skipInvalid(std::istream& in, unsigned n);
    // readInput, and with trace above 9 the bytes as characters on standard output.
    void getCharacters(std::istream& in, char* buffer, int n, int trace);
    // "0x" and lower-case hexadecimal; the position 0 is the single digit 0.
    std::string getStringStreamPosition(std::istream& in) const;
    std::string getStringStreamPosition(std::ostream& out) const;
    void pStreamPosition(std::istream& in) const;
    void pStreamPosition(std::ostream& out) const;

    // ---- writes at the current position (streamPosition unchanged) ------------------
    std::ostream& putUnsigned(std::ostream& out, std::uint32_t value) const;
    std::ostream& putUnsignedReverse(std::ostream& out, std::uint32_t value) const;
    std::ostream& putUnsignedLongLong(std::ostream& out, std::uint64_t value) const;
    std::ostream& putPairOfUnsigned(std::ostream& out, std::uint32_t first,
                                    std::uint32_t second) const;
    std::ostream& putDouble(std::ostream& out, double value) const;
    std::ostream& putDoubleReverse(std::ostream& out, double value) const;
    // The value rounded to single precision.
    std::ostream& putFloat(std::ostream& out, double value) const;
    std::ostream& putFloatReverse(std::ostream& out, double value) const;
    // An 8-byte double holding the integer exactly.
    std::ostream& putDoubleCastedUnsigned(std::ostream& out, std::uint32_t value) const;
    std::ostream& putDoubleCastedInteger(std::ostream& out, std::int32_t value) const;
    std::ostream& putChars(std::ostream& out, const char* bytes, unsigned n) const;
    // The character n times.
    std::ostream& putChars(std::ostream& out, char c, unsigned n) const;
    // The text's bytes, without length and terminator.
    std::ostream& putString(std::ostream& out, const std::string& text) const;

    // ---- positioned writes: fill in a field written earlier ----------------------------
    // Each writes at position and then returns to where writing stood, so the next write
    // continues there; streamPosition ends as that write position.
    void putUnsignedReverseAtStreamPosition(std::ostream& out, std::uint64_t position,
                                            std::uint32_t value);
    void putDoubleReverseAtStreamPosition(std::ostream& out, std::uint64_t position, double value);
    void putDoubleAtStreamPosition(std::ostream& out, std::uint64_t position, double value);
    void putDoubleCastedIntegerAtStreamPosition(std::ostream& out, std::uint64_t position,
                                                std::int32_t value);
    void putDoubleCastedUnsignedAtStreamPosition(std::ostream& out, std::uint64_t position,
                                                 std::uint32_t value);

    // ---- fixed-width reads (3Bit means three bytes); signed forms widen the sign -----
    std::uint16_t getUnsignedShort(std::istream& in);
    int getShortInt(std::istream& in);
    unsigned getUnsigned3Bit(std::istream& in);
    int getInt3Bit(std::istream& in);
    unsigned getUnsigned(std::istream& in);
    float getFloat(std::istream& in);
    double getDouble(std::istream& in);
    std::uint16_t getUnsignedShortReverse(std::istream& in);
    int getShortIntReverse(std::istream& in);
    unsigned getUnsigned3BitReverse(std::istream& in);
    int getInt3BitReverse(std::istream& in);
    unsigned getUnsignedReverse(std::istream& in);
    int getIntReverse(std::istream& in);
    std::uint64_t getUnsigned64Reverse(std::istream& in);
    float getFloatReverse(std::istream& in);
    double getDoubleReverse(std::istream& in);

    // Traced forms: with trace above 9 one line "position == value" on standard output.
    unsigned getUnsigned(std::istream& in, int trace);
    double getDouble(std::istream& in, int trace);
    unsigned getUnsignedReverse(std::istream& in, int trace);
    int getIntReverse(std::istream& in, int trace);
    std::uint64_t getUnsigned64Reverse(std::istream& in, int trace);
    float getFloatReverse(std::istream& in, int trace);
    double getDoubleReverse(std::istream& in, int trace);
    // Consumes 4 bytes; with trace above 9 shows them as big- and little-endian numbers,
    // in hexadecimal and as characters.
    void getUnknown(std::istream& in, int trace);

    // ---- block and sized reads ------------------------------------------------------------
    // One read of n native values.
    void getFloats(std::istream& in, float* values, unsigned n);
    void getDoubles(std::istream& in, double* values, unsigned n);
    // n big-endian values.
    void getFloatsAndReverse(std::istream& in, float* values, unsigned n);
    void getDoublesAndReverse(std::istream& in, double* values, unsigned n);
    // n bytes (1 to 8) as a big-endian unsigned number; always true.
    bool readNLengthUnsignedReverse(std::istream& in, std::uint64_t& value, unsigned n);

    // ---- reads from a byte cursor (advanced by the bytes consumed; the caller bounds
    // them; streamPosition untouched) --------------------------------------------------
    bool readUnsignedShortReverse(const char** cursor, std::uint64_t& value) const;
    bool readUnsigned3BitReverse(const char** cursor, std::uint64_t& value) const;
    bool readUnsignedReverse(const char** cursor, std::uint64_t& value) const;
    void getDoublesAndReverse(const char** cursor, double* values, unsigned n) const;
    // A big-endian double stored as two 4-byte halves: the first call sets the
    // high-order half and zeroes the low one, the second sets the low-order half.
    bool readReverseFirst4BytesDouble(const char** cursor, double& value) const;
    bool readReverseSecond4BytesDouble(const char** cursor, double& value) const;
    double convertEndianType(const double& value) const;
    float convertEndianType(const float& value) const;

    // ---- variable-length numbers, float-or-double values and PSF values
    // (curve_plot_parser_bin_encodings.cpp) -------------------------------------------------
    // A type byte, then: 16 nothing (0); 17 to 20 one to four big-endian bytes; 25 to 30
    // nothing (1 to 6); 40 a big-endian double (real forms only). Any other type is not a
    // number and nothing more is read: get forms answer 0, read forms false (value
    // untouched). Unsigned forms take the bytes as they are, Int forms widen their sign,
    // Double forms convert the signed number. Forms without a type byte read it first.
    // Stream forms add what they consume to streamPosition and do not check the stream.
    std::uint64_t getVariableLengthUnsigned(std::istream& in, unsigned char type);
    std::uint64_t getVariableLengthUnsigned(std::istream& in);
    bool readVariableLengthUnsigned(std::istream& in, unsigned char type, std::uint64_t& value);
    bool readVariableLengthUnsigned(std::istream& in, std::uint64_t& value);
    // values becomes n zeros, then n numbers are read; false at the first invalid type
    // (the rest stay 0).
    bool readVariableLengthUnsignedVector(std::istream& in, std::vector<std::uint64_t>& values,
                                          unsigned n);
    std::int64_t getVariableLengthInt(std::istream& in, unsigned char type);
    std::int64_t getVariableLengthInt(std::istream& in);
    double getVariableLengthDouble(std::istream& in, unsigned char type);
    double getVariableLengthDouble(std::istream& in);
    bool readVariableLengthDouble(std::istream& in, unsigned char type, double& value);
    bool readVariableLengthDouble(std::istream& in, double& value);
    // The same over a bit-wise reader's file at its byte position (its bit buffer is not
    // used; bytes past the end of a memory file read as zero); streamPosition untouched.
    std::uint64_t getVariableLengthUnsigned(cBitWiseParser<cQvBinFile>& in, unsigned char type);
    std::uint64_t getVariableLengthUnsigned(cBitWiseParser<cQvBinFile>& in);
    std::uint64_t getVariableLengthUnsigned(cBitWiseParser<cQvMemoryFile>& in, unsigned char type);
    std::uint64_t getVariableLengthUnsigned(cBitWiseParser<cQvMemoryFile>& in);
    // From a byte cursor at the type byte: false (cursor not moved) for an invalid type.
    bool readVariableLengthUnsigned(const char** cursor, std::uint64_t& value) const;
    // Delta-coded halves of a big-endian double against a 4-byte state kept by the caller
    // (state[0] most significant): a type byte t of 16 to 20, then t - 16 bytes updating
    // the last state bytes (high half: state + byte + 1, low half: byte - state). The first
    // sets the value's high half and zeroes its low half, the second sets the low half.
    // False, the cursor past the type byte and value and state untouched, for another t.
    bool readCompressedReverseVariableSizeFirst4BytesDouble(const char** cursor, double& value,
                                                            std::vector<char>& state) const;
    bool readCompressedReverseVariableSizeSecond4BytesDouble(const char** cursor, double& value,
                                                             std::vector<char>& state) const;

    // A float (singlePrecision) or double: little-endian, big-endian (Reverse), or
    // big-endian when reverseByteOrder is set (EventuallyReverse).
    double getDoubleOrFloat(std::istream& in);
    double getDoubleOrFloatReverse(std::istream& in);
    double getDoubleOrFloatEventuallyReverse(std::istream& in);
    // The value as a whole number in the result's range; otherwise throws
    // cLoggedException ("this is not an integer value") after consuming the bytes.
    std::int32_t getDoubleOrFloatCastedInt(std::istream& in);
    std::uint32_t getDoubleOrFloatCastedUnsigned(std::istream& in);
    std::int32_t getDoubleOrFloatEventuallyReverseCastedInt(std::istream& in);
    std::uint32_t getDoubleOrFloatEventuallyReverseCastedUnsigned(std::istream& in);
    // Stores the value; true (and number) when it is a whole number from 0 to 2^32 - 1.
    bool getDoubleOrFloatEventuallyReverseCastedUnsigned(std::istream& in, unsigned& number,
                                                         double& value);
    // The same, then back to where it started (stream and streamPosition).
    bool peekDoubleOrFloatEventuallyReverseCastedUnsigned(std::istream& in, unsigned& number);
    // 8 bytes, one 64-bit quantity in the file's order whose low half is first.
    void getPairOfUnsignedEventuallyReverse(std::istream& in, unsigned& first, unsigned& second);

    // One big-endian value of the type (the curve's own without one) in the PSF layout,
    // appended to the curve's buffer: numbers, complex values, float and double vectors of
    // count elements (-1 fails), strings and string vectors through the hooks (count -1:
    // parseStringVectorPsf), and structs field by field (a struct field of a struct
    // fails). False for any other type, a failed string-vector hook, a failed field (the
    // fields before stay) or a vector whose elements did not all arrive (nothing appended).
    bool parseOneValueForOneVariablePsf(std::istream& in, cCurvePlotVariable& curve, int count,
                                        curvePlotProperties::data_type type);
    bool parseOneValueForOneVariablePsf(std::istream& in, cCurvePlotVariable& curve, int count);

    // ---- strings ---------------------------------------------------------------------------
    // Reads bytes up to the terminator (not stored): true. A byte that is neither
    // printable nor tab, line feed or carriage return ends the read with false and stays
    // at the end of the text; so does the end of the stream (nothing is appended then).
    bool parseStringUntil(std::istream& in, std::string& text, char terminator);
    bool parseNullTerminatedString(std::istream& in, std::string& text);
    // A fixed field of n bytes: the text is its bytes before the first one that is not
    // printable (nor tab, line feed, carriage return); the whole field is consumed.
    void getString(std::istream& in, unsigned n, std::string& text);
    // Reads as many bytes as expected has; true when they arrived and equal it.
    bool verifyString(std::istream& in, const std::string& expected);

    // ---- debugging dumps (standard output unless a result is returned) ----------------
    std::string pchar(char c) const;            // two lower-case hexadecimal digits
    std::string pbit(char c) const;             // eight binary digits, most significant first
    std::string puichar(unsigned value) const;  // " hh" per byte, most significant first
    // "0x", then " hh" per byte.
    static std::string getHexString(const unsigned char* bytes, unsigned n);
    // Each printable byte as itself, others as ".".
    static std::string getCharString(const unsigned char* bytes, unsigned n);
    // The same over the used bytes of a vector.
    static std::string getHexString(const cQvVectorMemory<unsigned char>& bytes);
    static std::string getCharString(const cQvVectorMemory<unsigned char>& bytes);
    void printBuffer(const unsigned char* bytes, unsigned n) const;
    void printBufferBin(const unsigned char* bytes, unsigned n) const;
    void printBufferNoEndl(const unsigned char* bytes, unsigned n) const;
    void printBufferNoEndl(const char* bytes, unsigned n) const;
    void printBufferHexBin(const unsigned char* bytes, unsigned n) const;
    void printDataHexBin(const unsigned char* bytes, unsigned n) const;
    // Peeks: read n bytes at the current position, then return to streamPosition.
    void printNBytes(std::istream& in, unsigned n);
    void printNBytesBinary(std::istream& in, unsigned n);
    void printNBytesModulo(std::istream& in, unsigned n, unsigned bits);
    std::string getNBytesHexBin(std::istream& in, unsigned n);
    void printNBytesHexBin(std::istream& in, unsigned n);
    void watch(std::istream& in);
    void watchBits(std::istream& in);
    void watchHexBin(std::istream& in);
    void watchMod5(std::istream& in);
    // zlib over the bytes from start to end (streamPosition ends at end): the compressed
    // or expanded bytes in hexadecimal, or written to out; nothing when zlib fails.
    void deflateAndPrintBytes(std::istream& in, std::uint64_t start, std::uint64_t end);
    void uncompressAndPrintBytes(std::istream& in, std::uint64_t start, std::uint64_t end);
    void deflateAndDumpBytes(std::ostream& out, std::istream& in, std::uint64_t start,
                             std::uint64_t end);

    // Used to assemble byte-reversed values.
    unsigned char scratchWord[8] = {};
    // Set by derived readers (variable-length and PSF encodings): values are 4-byte floats
    // instead of 8-byte doubles, and big-endian.
    bool singlePrecision = false;
    bool reverseByteOrder = false;
    // Byte position of the input stream as the helpers know it: every input helper adds
    // the bytes it asked for.
    std::uint64_t streamPosition = 0;

private:
    // Reads n bytes (at most 8) into scratchWord, zero-filled first; adds n.
    void readWord(std::istream& in, unsigned n);
    std::uint64_t wordLittleEndian(unsigned n) const;
    std::uint64_t wordBigEndian(unsigned n) const;
    // Reads the bytes from start to end into the scratch buffer; their count.
    unsigned readRange(std::istream& in, std::uint64_t start, std::uint64_t end);
    std::string peekBytes(std::istream& in, unsigned n);
};

}  // namespace qv3
