// Scratch byte area that is reused from call to call and only grows (base library).
// Readers, the record serializer and bus transports take temporary blocks from it.
#pragma once

namespace qv3
{

class cQvTmpBuffer
{
public:
    cQvTmpBuffer() = default;
    // A copy starts empty: scratch contents are never copied or shared.
    cQvTmpBuffer(const cQvTmpBuffer& other);
    // The target releases its storage and becomes empty.
    cQvTmpBuffer& operator=(const cQvTmpBuffer& other);
    ~cQvTmpBuffer();

    // Storage of at least `size` bytes (at least 1). A larger request replaces the
    // storage (old contents are lost); a request that fits returns the same pointer.
    // An allocation failure propagates and leaves the buffer empty.
    char* getTmpBuffer(unsigned int size);
    unsigned char* getTmpBufferUnsigned(unsigned int size);
    // Grows like getTmpBuffer(size) and copies `size` bytes of `data` to its start.
    char* copyToBuffer(const char* data, unsigned int size);

    // Bytes allocated now; 0 when nothing is allocated.
    unsigned int getTmpBufferSize() const { return m_size; }
    // The storage as it is, without growing it; null when nothing is allocated.
    char* getTmpBufferData() const { return m_buffer; }

private:
    void release();

    char* m_buffer = nullptr;
    unsigned int m_size = 0;
};

}  // namespace qv3
