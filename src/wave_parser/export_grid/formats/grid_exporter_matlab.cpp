// MATLAB level 5 data elements of the table exporter.
#include "wave_parser/export_grid/formats/grid_exporter_matlab.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <ostream>

namespace qv3
{

namespace gridExporter
{

namespace
{

constexpr std::uint64_t most_u32 = std::numeric_limits<std::uint32_t>::max();

void putBytes(cMatlabBuffer& buffer, const void* bytes, std::uint64_t n)
{
    buffer.append(static_cast<const unsigned char*>(bytes), n);
}

}  // namespace

bool cStreamWrapper::put(const void* bytes, std::uint64_t n)
{
    if (n > 0 && mOut)
        mOut.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(n));
    return static_cast<bool>(mOut);
}

void putData(cMatlabBuffer& buffer, std::uint32_t value)
{
    unsigned char bytes[4];
    for (unsigned i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    putBytes(buffer, bytes, 4);
}

void padMatlabV5(cMatlabBuffer& buffer)
{
    static const unsigned char zeros[8] = {};
    putBytes(buffer, zeros, (8 - buffer.size() % 8) % 8);
}

std::uint64_t countUtf8Characters(const std::string& text)
{
    std::uint64_t n = 0;
    for (const char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;
    return n;
}

std::uint64_t matlabV5TextElementSize(std::uint64_t n)
{
    if (n >= 1 && n <= 4)
        return 8;
    return 8 + (n + 7) / 8 * 8;
}

void exportToMatlabV5ArrayName(cMatlabBuffer& buffer, const std::string& text, std::uint32_t type)
{
    const std::uint64_t n = text.size();
    if (n >= 1 && n <= 4) {
        putData(buffer, static_cast<std::uint32_t>(n << 16) | type);
        unsigned char bytes[4] = {};
        std::memcpy(bytes, text.data(), n);
        putBytes(buffer, bytes, 4);
        return;
    }
    putData(buffer, type);
    putData(buffer, static_cast<std::uint32_t>(n));
    putBytes(buffer, text.data(), n);
    padMatlabV5(buffer);
}

bool exportStringVectorToMatlabV5(cMatlabBuffer& buffer, const std::string& arrayName,
                                  const std::vector<std::string>& texts)
{
    std::uint64_t size = 16 + 16 + matlabV5TextElementSize(arrayName.size());
    for (const std::string& text : texts) {
        if (text.size() > most_u32 - 64)
            return false;
        size += 8 + 40 + matlabV5TextElementSize(text.size());
    }
    if (size > most_u32 ||
        texts.size() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        return false;
    buffer.reserve(buffer.size() + 8 + size);
    putData(buffer, matlab_mi_matrix);
    putData(buffer, static_cast<std::uint32_t>(size));
    for (const std::uint32_t value :
         {std::uint32_t{matlab_mi_uint32}, 8u, std::uint32_t{matlab_class_cell}, 0u,
          std::uint32_t{matlab_mi_int32}, 8u, 1u})
        putData(buffer, value);
    putData(buffer, static_cast<std::uint32_t>(texts.size()));
    exportToMatlabV5ArrayName(buffer, arrayName, matlab_mi_int8);
    for (const std::string& text : texts) {
        putData(buffer, matlab_mi_matrix);
        putData(buffer, static_cast<std::uint32_t>(40 + matlabV5TextElementSize(text.size())));
        for (const std::uint32_t value :
             {std::uint32_t{matlab_mi_uint32}, 8u, std::uint32_t{matlab_class_char}, 0u,
              std::uint32_t{matlab_mi_int32}, 8u, 1u})
            putData(buffer, value);
        // Readers take the dimension as characters, not as bytes of the UTF-8 text.
        putData(buffer, static_cast<std::uint32_t>(countUtf8Characters(text)));
        putData(buffer, matlab_mi_int8);
        putData(buffer, 0);
        exportToMatlabV5ArrayName(buffer, text, matlab_mi_utf8);
    }
    return true;
}

bool exportCompressedToMatlabV5(cStreamWrapper& wrapper, const cMatlabBuffer& element,
                                cMatlabBuffer& scratch)
{
    scratch.clear();
    scratch.reserve(std::max<std::uint64_t>(element.size(), compressBound(element.size())));
    uLongf length = static_cast<uLongf>(scratch.capacity);
    int result = compress(scratch.data, &length, element.data, element.size());
    while (result == Z_BUF_ERROR) {
        scratch.reserve(scratch.capacity + element.size());
        length = static_cast<uLongf>(scratch.capacity);
        result = compress(scratch.data, &length, element.data, element.size());
    }
    if (result != Z_OK || length > most_u32) {
        wrapper.put(element.data, element.size());
        return false;
    }
    cMatlabBuffer tag;
    putData(tag, matlab_mi_compressed);
    putData(tag, static_cast<std::uint32_t>(length));
    return wrapper.put(tag.data, tag.size()) && wrapper.put(scratch.data, length);
}

namespace
{

// Bytes collected before a write of the stream, and handed to zlib at a time.
constexpr std::uint64_t sink_piece = std::uint64_t{1} << 20;

}  // namespace

cMatlabElementSink::cMatlabElementSink(cStreamWrapper& wrapper, bool compress,
                                       cMatlabBuffer& scratch, std::uint64_t size)
    : mWrapper(wrapper), mScratch(scratch)
{
    if (compress) {
        mZlib = std::make_unique<z_stream_s>();
        std::memset(mZlib.get(), 0, sizeof(z_stream_s));
        // The parameters of compress: default level, 15 window bits, memory level 8.
        if (deflateInit(mZlib.get(), Z_DEFAULT_COMPRESSION) != Z_OK) {
            mZlib.reset();
            mCompressionFailed = true;
            return;
        }
        mScratch.clear();
        mScratch.reserve(std::max<std::uint64_t>(size, compressBound(size)));
    } else {
        mPending.reserve(sink_piece);
    }
}

cMatlabElementSink::~cMatlabElementSink()
{
    if (mZlib)
        deflateEnd(mZlib.get());
}

void cMatlabElementSink::deflateInput(const void* bytes, std::uint64_t n, int flush)
{
    z_stream_s& z = *mZlib;
    const unsigned char* in = static_cast<const unsigned char*>(bytes);
    // zlib counts in 32 bits: large inputs go in pieces.
    do {
        const std::uint64_t piece = std::min<std::uint64_t>(n, sink_piece);
        z.next_in = const_cast<unsigned char*>(in);
        z.avail_in = static_cast<uInt>(piece);
        in += piece;
        n -= piece;
        const int pieceFlush = n == 0 ? flush : Z_NO_FLUSH;
        for (;;) {
            if (mScratch.capacity == mScratch.used)
                mScratch.reserve(mScratch.capacity +
                                 std::max<std::uint64_t>(sink_piece, mScratch.capacity / 4));
            const std::uint64_t room =
                std::min<std::uint64_t>(mScratch.capacity - mScratch.used, most_u32);
            z.next_out = mScratch.data + mScratch.used;
            z.avail_out = static_cast<uInt>(room);
            const int result = deflate(&z, pieceFlush);
            mScratch.used += room - z.avail_out;
            if (result == Z_STREAM_END)
                break;
            if (result != Z_OK && result != Z_BUF_ERROR) {
                mCompressionFailed = true;
                return;
            }
            // All input taken and, without finishing, nothing more pending.
            if (z.avail_in == 0 && z.avail_out != 0 && pieceFlush == Z_NO_FLUSH)
                break;
        }
    } while (n > 0);
}

void cMatlabElementSink::put(const void* bytes, std::uint64_t n)
{
    if (n == 0 || mCompressionFailed)
        return;
    if (mZlib) {
        deflateInput(bytes, n, Z_NO_FLUSH);
        return;
    }
    if (mPending.size() + n > sink_piece || n >= sink_piece / 2)
        writePending();
    // Large runs go out from where they lie.
    if (n >= sink_piece / 2) {
        mWritten = mWrapper.put(bytes, n) && mWritten;
        return;
    }
    const unsigned char* in = static_cast<const unsigned char*>(bytes);
    mPending.insert(mPending.end(), in, in + n);
}

void cMatlabElementSink::putZeros(std::uint64_t n)
{
    static const unsigned char zeros[4096] = {};
    while (n > 0) {
        const std::uint64_t piece = std::min<std::uint64_t>(n, sizeof zeros);
        put(zeros, piece);
        n -= piece;
    }
}

void cMatlabElementSink::writePending()
{
    if (!mPending.empty())
        mWritten = mWrapper.put(mPending.data(), mPending.size()) && mWritten;
    mPending.clear();
}

bool cMatlabElementSink::finish()
{
    if (mCompressionFailed)
        return false;
    if (!mZlib) {
        writePending();
        return mWritten;
    }
    deflateInput(nullptr, 0, Z_FINISH);
    if (mCompressionFailed || mScratch.used > most_u32) {
        mCompressionFailed = true;
        return false;
    }
    cMatlabBuffer tag;
    putData(tag, matlab_mi_compressed);
    putData(tag, static_cast<std::uint32_t>(mScratch.used));
    return mWrapper.put(tag.data, tag.size()) && mWrapper.put(mScratch.data, mScratch.used);
}

void exportMatlabV5Header(cMatlabBuffer& buffer, const std::string& creationDate)
{
    std::string text = "MATLAB 5.0 MAT-file, Platform: GLNXA64, Created on: " + creationDate;
    text.resize(116, ' ');
    putBytes(buffer, text.data(), text.size());
    static const unsigned char tail[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x01, 'I', 'M'};
    putBytes(buffer, tail, sizeof tail);
}

}  // namespace gridExporter

}  // namespace qv3
