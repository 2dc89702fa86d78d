// Scratch byte area that only grows.
#include "base/buffers/qv_tmp_buffer.h"

#include <cstring>

namespace qv3
{

cQvTmpBuffer::cQvTmpBuffer(const cQvTmpBuffer&) {}

cQvTmpBuffer& cQvTmpBuffer::operator=(const cQvTmpBuffer& other)
{
    // Self-assignment empties as well: the contents are scratch either way.
    (void)other;
    release();
    return *this;
}

cQvTmpBuffer::~cQvTmpBuffer()
{
    release();
}

void cQvTmpBuffer::release()
{
    delete[] m_buffer;
    m_buffer = nullptr;
    m_size = 0;
}

char* cQvTmpBuffer::getTmpBuffer(unsigned int size)
{
    if (size == 0)
        size = 1;
    if (m_size < size) {
        // Release first so that a failing allocation leaves the buffer empty, never
        // holding a pointer that no longer matches its size.
        release();
        m_buffer = new char[size];
        m_size = size;
    }
    return m_buffer;
}

unsigned char* cQvTmpBuffer::getTmpBufferUnsigned(unsigned int size)
{
    return reinterpret_cast<unsigned char*>(getTmpBuffer(size));
}

char* cQvTmpBuffer::copyToBuffer(const char* data, unsigned int size)
{
    char* buffer = getTmpBuffer(size);
    if (size > 0)
        std::memmove(buffer, data, size);
    return buffer;
}

}  // namespace qv3
