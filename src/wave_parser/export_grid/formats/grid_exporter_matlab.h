// The MATLAB level 5 pieces of the table exporter that do not depend on the table model:
// data elements assembled in a byte buffer, text arrays and compressed elements.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "base/buffers/qv_vector_memory.h"
#include "wave_parser/curves/loading/curve_plot_parser_bin.h"

struct z_stream_s;

namespace qv3
{

namespace gridExporter
{

using cMatlabBuffer = cQvVectorMemory<unsigned char>;

// MAT data types and array classes of the level 5 format (stored values).
enum matlab_v5_code : std::uint32_t
{
    matlab_mi_int8 = 1,
    matlab_mi_int32 = 5,
    matlab_mi_uint32 = 6,
    matlab_mi_single = 7,
    matlab_mi_double = 9,
    matlab_mi_matrix = 14,
    matlab_mi_compressed = 15,
    matlab_mi_utf8 = 16,
    matlab_class_cell = 1,
    matlab_class_char = 4,
    matlab_class_double = 6,
    matlab_class_single = 7,
    matlab_flag_complex = 0x800,
};

// The output stream as the MAT writer uses it: runs of bytes.
class cStreamWrapper : public cCurvePlotParserBin
{
public:
    explicit cStreamWrapper(std::ostream& out) : mOut(out) {}
    // False once a write of the stream failed.
    bool put(const void* bytes, std::uint64_t n);
    std::ostream& stream() { return mOut; }

private:
    std::ostream& mOut;
};

// Appends one little-endian 32-bit value.
void putData(cMatlabBuffer& buffer, std::uint32_t value);
// Zero bytes up to the next multiple of 8 of the buffer's length.
void padMatlabV5(cMatlabBuffer& buffer);
// The characters of a UTF-8 text (bytes that do not continue a character).
std::uint64_t countUtf8Characters(const std::string& text);
// A text element: 1 to 4 bytes in the small form, else type, length, bytes, padding.
void exportToMatlabV5ArrayName(cMatlabBuffer& buffer, const std::string& text, std::uint32_t type);
// The size of a text element of n bytes.
std::uint64_t matlabV5TextElementSize(std::uint64_t n);
// A cell array named arrayName holding one char array per text (dimension 1 x characters).
// False, buffer unchanged, when a size does not fit the format's 32-bit fields.
bool exportStringVectorToMatlabV5(cMatlabBuffer& buffer, const std::string& arrayName,
                                  const std::vector<std::string>& texts);
// The element compressed with zlib as one miCOMPRESSED element; when zlib fails the element
// goes out as it is and the answer is false. A stream error also answers false.
bool exportCompressedToMatlabV5(cStreamWrapper& wrapper, const cMatlabBuffer& element,
                                cMatlabBuffer& scratch);
// One top-level element whose bytes arrive in pieces (the matrix, without a copy of it
// all): written as they come, or, compressing, deflated into scratch and written by finish
// as one miCOMPRESSED element holding the bytes exportCompressedToMatlabV5 gives for the
// whole element (zlib's output does not depend on how its input is cut).
class cMatlabElementSink
{
public:
    // size: the element's bytes, for the output room reserved at once.
    cMatlabElementSink(cStreamWrapper& wrapper, bool compress, cMatlabBuffer& scratch,
                       std::uint64_t size);
    ~cMatlabElementSink();
    cMatlabElementSink(const cMatlabElementSink&) = delete;
    cMatlabElementSink& operator=(const cMatlabElementSink&) = delete;

    void put(const void* bytes, std::uint64_t n);
    void putZeros(std::uint64_t n);
    // Writes what is left. False after a stream error, and, compressing, when zlib failed
    // or the compressed length does not fit its 32-bit field: then nothing of the element
    // was written and the caller writes it uncompressed.
    bool finish();
    // Compressing and zlib failed (or the result is too long) rather than the stream.
    bool compressionFailed() const { return mCompressionFailed; }

private:
    void writePending();
    void deflateInput(const void* bytes, std::uint64_t n, int flush);

    cStreamWrapper& mWrapper;
    cMatlabBuffer& mScratch;
    std::unique_ptr<z_stream_s> mZlib;
    bool mCompressionFailed = false;
    bool mWritten = true;
    // Uncompressed bytes waiting for a large write.
    std::vector<unsigned char> mPending;
};

// The 128-byte header for the creation date.
void exportMatlabV5Header(cMatlabBuffer& buffer, const std::string& creationDate);

}  // namespace gridExporter

}  // namespace qv3
