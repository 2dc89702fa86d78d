// UTF-8 / UTF-16 iterators, block reader and stream writer.
#include "base/text/qv_utf8_16.h"

namespace qv3
{

const unsigned char Utf8_16::k_Boms[4][3] = {
    {0x00, 0x00, 0x00}, {0xFE, 0xFF, 0x00}, {0xFF, 0xFE, 0x00}, {0xEF, 0xBB, 0xBF}};

namespace
{

// Appends the UTF-8 form of a valid code point; returns the number of bytes.
unsigned int encodeUtf8(unsigned int cp, unsigned char* out)
{
    if (cp < 0x80) {
        out[0] = static_cast<unsigned char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<unsigned char>(0xF0 | (cp >> 18));
    out[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    return 4;
}

// Stores one code point as one or two UTF-16 units in the given byte order; returns
// the number of bytes written (2 or 4).
unsigned int encodeUtf16(unsigned int cp, bool bigEndian, unsigned char* out)
{
    auto put = [bigEndian](unsigned int unit, unsigned char* where) {
        where[bigEndian ? 0 : 1] = static_cast<unsigned char>(unit >> 8);
        where[bigEndian ? 1 : 0] = static_cast<unsigned char>(unit & 0xFF);
    };
    if (cp < 0x10000) {
        put(cp, out);
        return 2;
    }
    cp -= 0x10000;
    put(0xD800 + (cp >> 10), out);
    put(0xDC00 + (cp & 0x3FF), out + 2);
    return 4;
}

}  // namespace

// ---------------------------------------------------------------- Utf8_Iter

void Utf8_Iter::reset()
{
    *this = Utf8_Iter();
}

void Utf8_Iter::set(const unsigned char* data, unsigned int length, Utf8_16::encodingType encoding)
{
    m_encoding = encoding;
    m_buffer = data;
    m_read = data;
    m_end = data + length;
    m_ready = false;
    m_retry = false;
    if (m_read < m_end)
        consume(*m_read);
}

Utf8_Iter& Utf8_Iter::operator++()
{
    if (m_read >= m_end)
        return *this;
    if (m_retry) {
        m_retry = false;
    } else {
        ++m_read;
        if (m_read >= m_end) {
            m_ready = false;
            return *this;
        }
    }
    consume(*m_read);
    return *this;
}

void Utf8_Iter::toStart()
{
    m_state = 0;
    m_ready = false;
}

bool Utf8_Iter::finish()
{
    m_ready = false;
    if (m_state != 0) {
        m_state = 0;
        m_code = Utf8_16::kReplacement;
        m_ready = true;
    }
    return m_ready;
}

void Utf8_Iter::consume(unsigned char byte)
{
    m_ready = false;
    if (m_state > 0) {
        if ((byte & 0xC0) != 0x80) {
            // The open sequence ends early: it becomes U+FFFD and this byte is decoded
            // again as a start byte on the next step.
            m_state = 0;
            m_code = Utf8_16::kReplacement;
            m_ready = true;
            m_retry = true;
            return;
        }
        m_code = (m_code << 6) | (byte & 0x3F);
        if (--m_state > 0)
            return;
        if (m_code < m_minimum || m_code > 0x10FFFF || (m_code >= 0xD800 && m_code <= 0xDFFF)) {
            m_code = Utf8_16::kReplacement;
        }
        m_ready = true;
        return;
    }
    if (byte < 0x80) {
        m_code = byte;
        m_ready = true;
    } else if (byte >= 0xC2 && byte <= 0xDF) {
        m_state = 1;
        m_code = byte & 0x1F;
        m_minimum = 0x80;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        m_state = 2;
        m_code = byte & 0x0F;
        m_minimum = 0x800;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        m_state = 3;
        m_code = byte & 0x07;
        m_minimum = 0x10000;
    } else {
        m_code = Utf8_16::kReplacement;
        m_ready = true;
    }
}

// ---------------------------------------------------------------- Utf16_Iter

void Utf16_Iter::reset()
{
    *this = Utf16_Iter();
}

void Utf16_Iter::set(const unsigned char* data, unsigned int length, Utf8_16::encodingType encoding)
{
    m_encoding = encoding;
    m_buffer = data;
    m_read = data;
    m_end = data + length;
    if (m_outPosition >= m_outCount)
        fill();
}

Utf16_Iter& Utf16_Iter::operator++()
{
    if (m_outPosition < m_outCount)
        ++m_outPosition;
    if (m_outPosition >= m_outCount)
        fill();
    return *this;
}

bool Utf16_Iter::finish()
{
    if (m_outPosition < m_outCount)
        return true;
    m_outPosition = m_outCount = 0;
    if (m_lead != 0)
        pushCodePoint(Utf8_16::kReplacement);
    if (m_oddByte >= 0)
        pushCodePoint(Utf8_16::kReplacement);
    m_lead = 0;
    m_oddByte = -1;
    return m_outCount > 0;
}

void Utf16_Iter::fill()
{
    m_outPosition = m_outCount = 0;
    while (m_outCount == 0 && m_read < m_end) {
        const unsigned int byte = *m_read++;
        if (m_oddByte < 0) {
            m_oddByte = static_cast<int>(byte);
            continue;
        }
        const unsigned int first = static_cast<unsigned int>(m_oddByte);
        m_oddByte = -1;
        takeUnit(m_encoding == Utf8_16::utf16BigEndian ? (first << 8) | byte : (byte << 8) | first);
    }
}

void Utf16_Iter::takeUnit(unsigned int unit)
{
    const bool isLead = unit >= 0xD800 && unit <= 0xDBFF;
    const bool isTrail = unit >= 0xDC00 && unit <= 0xDFFF;
    if (m_lead != 0) {
        if (isTrail) {
            pushCodePoint(0x10000 + ((m_lead - 0xD800) << 10) + (unit - 0xDC00));
            m_lead = 0;
            return;
        }
        // A lead without its trail: U+FFFD, then this unit on its own.
        pushCodePoint(Utf8_16::kReplacement);
        m_lead = 0;
    }
    if (isLead) {
        m_lead = unit;
    } else if (isTrail) {
        pushCodePoint(Utf8_16::kReplacement);
    } else {
        pushCodePoint(unit);
    }
}

void Utf16_Iter::pushCodePoint(unsigned int codePoint)
{
    m_outCount += encodeUtf8(codePoint, m_out + m_outCount);
}

// ---------------------------------------------------------------- Utf8_16_Read

Utf8_16_Read::~Utf8_16_Read() = default;

int Utf8_16_Read::determineEncoding()
{
    m_encoding = Utf8_16::none;
    if (m_block == nullptr || m_length < 2)
        return 0;
    if (m_block[0] == 0xFE && m_block[1] == 0xFF) {
        m_encoding = Utf8_16::utf16BigEndian;
        return 2;
    }
    if (m_block[0] == 0xFF && m_block[1] == 0xFE) {
        m_encoding = Utf8_16::utf16LittleEndian;
        return 2;
    }
    if (m_length > 2 && m_block[0] == 0xEF && m_block[1] == 0xBB && m_block[2] == 0xBF) {
        m_encoding = Utf8_16::utf8;
        return 3;
    }
    return 0;
}

unsigned int Utf8_16_Read::convert(char* data, unsigned int length)
{
    m_block = reinterpret_cast<const unsigned char*>(data);
    m_length = length;
    unsigned int skip = 0;
    if (m_firstRead) {
        skip = static_cast<unsigned int>(determineEncoding());
        m_firstRead = false;
    }
    switch (m_encoding) {
    case Utf8_16::none:
    case Utf8_16::utf8:
        m_output = data + skip;
        return length - skip;
    case Utf8_16::utf16BigEndian:
    case Utf8_16::utf16LittleEndian:
        break;
    }
    // Every two input bytes give at most three output bytes; a unit or lead surrogate
    // held from the previous block adds at most one more code point.
    const std::size_t needed = (static_cast<std::size_t>(length) / 2 + 2) * 3 + 8;
    if (m_converted.size() < needed)
        m_converted.resize(needed);
    unsigned int produced = 0;
    for (m_iter16.set(m_block + skip, length - skip, m_encoding); m_iter16; ++m_iter16) {
        m_converted[produced++] = static_cast<char>(m_iter16.get());
    }
    m_output = m_converted.data();
    return produced;
}

// ---------------------------------------------------------------- Utf8_16_Write

Utf8_16_Write::~Utf8_16_Write()
{
    if (m_file != nullptr)
        fclose();
}

void Utf8_16_Write::setfile(FILE* stream)
{
    if (m_file != nullptr && m_file != stream)
        fclose();
    m_file = stream;
    m_firstWrite = true;
    m_iter8.reset();
}

bool Utf8_16_Write::writeMark()
{
    const unsigned char* mark = Utf8_16::k_Boms[m_encoding];
    const std::size_t markLength = m_encoding == Utf8_16::utf8 ? 3 : 2;
    return std::fwrite(mark, markLength, 1, m_file) == 1;
}

std::size_t Utf8_16_Write::fwrite(const void* data, unsigned int length)
{
    if (m_file == nullptr)
        return 0;
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (m_encoding == Utf8_16::none) {
        if (length == 0)
            return 1;
        return std::fwrite(bytes, length, 1, m_file);
    }
    if (m_firstWrite) {
        m_firstWrite = false;
        if (!writeMark())
            return 0;
    }
    if (m_encoding == Utf8_16::utf8) {
        if (length == 0)
            return 1;
        return std::fwrite(bytes, length, 1, m_file);
    }
    // Each input byte gives at most one unit; a sequence held from the previous block
    // adds at most one more (its U+FFFD or the second unit of a surrogate pair).
    const std::size_t needed = (static_cast<std::size_t>(length) + 2) * 2;
    if (m_buffer.size() < needed)
        m_buffer.resize(needed);
    const bool bigEndian = m_encoding == Utf8_16::utf16BigEndian;
    std::size_t used = 0;
    for (m_iter8.set(bytes, length, Utf8_16::utf8); m_iter8; ++m_iter8) {
        if (m_iter8.checkCanGet())
            used += encodeUtf16(m_iter8.get(), bigEndian, m_buffer.data() + used);
    }
    if (used == 0)
        return 1;
    return std::fwrite(m_buffer.data(), used, 1, m_file);
}

int Utf8_16_Write::fclose()
{
    if (m_file == nullptr)
        return 0;
    bool tailWritten = true;
    if ((m_encoding == Utf8_16::utf16BigEndian || m_encoding == Utf8_16::utf16LittleEndian) &&
        m_iter8.finish()) {
        unsigned char unit[4];
        const unsigned int n =
            encodeUtf16(m_iter8.get(), m_encoding == Utf8_16::utf16BigEndian, unit);
        tailWritten = std::fwrite(unit, n, 1, m_file) == 1;
    }
    const int result = std::fclose(m_file);
    m_file = nullptr;
    m_iter8.reset();
    std::vector<unsigned char>().swap(m_buffer);
    return tailWritten ? result : EOF;
}

}  // namespace qv3
