// UTF-8 and UTF-16 code-unit iterators, the block reader that turns file bytes into
// UTF-8 and the stream writer that writes UTF-8 text in a chosen encoding (base library).
#pragma once

#include <cstdio>
#include <vector>

namespace qv3
{

struct Utf8_16
{
    // Encoding numbers of the iterators, the reader and the writer.
    enum encodingType
    {
        none = 0,
        utf16BigEndian = 1,
        utf16LittleEndian = 2,
        utf8 = 3
    };
    // Byte-order marks by encodingType; UTF-16 marks use the first two bytes of a row.
    static const unsigned char k_Boms[4][3];
    static constexpr unsigned int kReplacement = 0xFFFD;
};

// Decodes UTF-8 one byte at a time. Invalid input (a stray continuation byte, a
// sequence cut short, an overlong form, a surrogate, a value above 10FFFF, the bytes
// C0, C1 and F5 to FF) gives U+FFFD; a byte that cuts a sequence short is decoded
// again as the start of the next one.
class Utf8_Iter
{
public:
    Utf8_Iter() = default;
    void reset();
    // Takes the buffer and consumes its first byte. A sequence left open by the
    // previous buffer goes on with this byte.
    void set(const unsigned char* data, unsigned int length, Utf8_16::encodingType encoding);
    // Consumes the next byte.
    Utf8_Iter& operator++();
    // The current code point counts as taken.
    void toStart();
    // True while a byte of the current buffer is being consumed.
    explicit operator bool() const { return m_read < m_end; }
    // True when the byte just consumed completed a code point, which get() returns.
    bool checkCanGet() const { return m_ready; }
    unsigned int get() const { return m_code; }
    // For the end of the whole input: a sequence still open becomes U+FFFD; returns
    // whether a code point is ready afterwards.
    bool finish();
    Utf8_16::encodingType getEncoding() const { return m_encoding; }

private:
    void consume(unsigned char byte);

    Utf8_16::encodingType m_encoding = Utf8_16::none;
    int m_state = 0;             // continuation bytes still expected
    unsigned int m_code = 0;     // code point being built or ready
    unsigned int m_minimum = 0;  // smallest value the open sequence may encode
    bool m_ready = false;
    bool m_retry = false;  // the current byte must be decoded once more
    const unsigned char* m_buffer = nullptr;
    const unsigned char* m_read = nullptr;
    const unsigned char* m_end = nullptr;
};

// Reads UTF-16 code units in either byte order and produces UTF-8 bytes one at a
// time. A half code unit or a lead surrogate at the end of one buffer is completed by
// the next. A lone surrogate gives U+FFFD and decoding goes on with the next unit.
class Utf16_Iter
{
public:
    Utf16_Iter() = default;
    void reset();
    // Takes the buffer and produces the first output byte.
    void set(const unsigned char* data, unsigned int length, Utf8_16::encodingType encoding);
    // Produces the next output byte.
    Utf16_Iter& operator++();
    // True while an output byte is current.
    explicit operator bool() const { return m_outPosition < m_outCount; }
    unsigned char get() const { return m_out[m_outPosition]; }
    // For the end of the whole input, once every byte has been taken: a held lead
    // surrogate or a final odd byte becomes U+FFFD; returns whether bytes are current.
    bool finish();

private:
    void fill();
    void takeUnit(unsigned int unit);
    void pushCodePoint(unsigned int codePoint);

    Utf8_16::encodingType m_encoding = Utf8_16::none;
    unsigned char m_out[8] = {};  // UTF-8 bytes of at most two code points
    unsigned int m_outCount = 0;
    unsigned int m_outPosition = 0;
    unsigned int m_lead = 0;  // held lead surrogate, 0 when none
    int m_oddByte = -1;       // first byte of a unit whose second byte is missing
    const unsigned char* m_buffer = nullptr;
    const unsigned char* m_read = nullptr;
    const unsigned char* m_end = nullptr;
};

// Converts file contents block by block to UTF-8. The first block decides the
// encoding by its byte-order mark (UTF-16 in either order, UTF-8, or none).
class Utf8_16_Read
{
public:
    Utf8_16_Read() = default;
    ~Utf8_16_Read();
    Utf8_16_Read(const Utf8_16_Read&) = delete;
    Utf8_16_Read& operator=(const Utf8_16_Read&) = delete;

    // Converts one block; returns the number of UTF-8 bytes at getOutputData(). For
    // text without mark and for UTF-8 the output points into the caller's block.
    unsigned int convert(char* data, unsigned int length);
    // From the current block: the length of the byte-order mark found, 0 for none.
    int determineEncoding();
    const char* getOutputData() const { return m_output; }
    Utf8_16::encodingType getEncoding() const { return m_encoding; }

private:
    Utf8_16::encodingType m_encoding = Utf8_16::none;
    const unsigned char* m_block = nullptr;
    const char* m_output = nullptr;
    std::vector<char> m_converted;  // output of UTF-16 blocks
    bool m_firstRead = true;
    unsigned int m_length = 0;
    Utf16_Iter m_iter16;
};

// Writes UTF-8 text to a stream in the chosen encoding, with its byte-order mark
// before the first block. The writer owns the stream once it is attached.
class Utf8_16_Write
{
public:
    Utf8_16_Write() = default;
    ~Utf8_16_Write();
    Utf8_16_Write(const Utf8_16_Write&) = delete;
    Utf8_16_Write& operator=(const Utf8_16_Write&) = delete;

    // Attaches an open stream (a stream attached before is closed first).
    void setfile(FILE* stream);
    void setEncoding(Utf8_16::encodingType encoding) { m_encoding = encoding; }
    // Writes one block: 1 on success, 0 on a failed write or without a stream. A UTF-8
    // sequence cut by the end of the block is completed by the next block.
    std::size_t fwrite(const void* data, unsigned int length);
    // Writes U+FFFD for a sequence left open, closes the stream and returns the
    // platform result (EOF when that last write failed); 0 without a stream.
    int fclose();

private:
    [[nodiscard]] bool writeMark();

    Utf8_16::encodingType m_encoding = Utf8_16::none;
    FILE* m_file = nullptr;
    std::vector<unsigned char> m_buffer;  // UTF-16 bytes of one block
    bool m_firstWrite = true;
    Utf8_Iter m_iter8;
};

}  // namespace qv3
