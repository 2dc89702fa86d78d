// One column of live-data values: a fixed block used as a ring once it is full.
// Live-data buffers of the device layer; the owner's plug-in mutex guards it.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace qv3
{

// Sizes are in bytes (usedSize, capacity) and the write position in values, as the
// viewer's plug-in interface counts them. While the column fills, writeIndex equals the
// count and the values lie at 0 .. count-1, oldest first; once full, the newest value
// lies at writeIndex-1 and the oldest at writeIndex (at 0 when writeIndex is the ring
// size). writeIndex is 0 only while the column is empty.
template <class T>
class cQvWpDataRingBuffer
{
public:
    cQvWpDataRingBuffer() = default;
    // A copy holds the same values, filled size, capacity and write index.
    cQvWpDataRingBuffer(const cQvWpDataRingBuffer& other) { copyFrom(other); }
    cQvWpDataRingBuffer& operator=(const cQvWpDataRingBuffer& other)
    {
        if (this != &other)
            copyFrom(other);
        return *this;
    }
    cQvWpDataRingBuffer(cQvWpDataRingBuffer&& other) noexcept { moveFrom(other); }
    cQvWpDataRingBuffer& operator=(cQvWpDataRingBuffer&& other) noexcept
    {
        if (this != &other)
            moveFrom(other);
        return *this;
    }

    std::uint32_t count() const { return usedSize / sizeof(T); }
    std::uint32_t ringSize() const { return capacity / sizeof(T); }
    bool checkWrapped() const { return count() != writeIndex; }

    // Empties the column; the block and its capacity stay.
    void clear()
    {
        usedSize = 0;
        writeIndex = 0;
    }

    // Empties the column and, when the ring size differs, replaces the block by one of
    // `points` values. Throws std::bad_alloc (or std::bad_array_new_length when the
    // size in bytes does not fit 32 bits) and then keeps the old block.
    void resize(std::uint32_t points)
    {
        clear();
        if (points == ringSize())
            return;
        if (points > UINT32_MAX / sizeof(T))
            throw std::bad_array_new_length();
        std::unique_ptr<T[]> block(points ? new T[points] : nullptr);
        data = std::move(block);
        capacity = points * static_cast<std::uint32_t>(sizeof(T));
    }

    // Position of the newest value; the column must not be empty.
    std::uint32_t newestIndex() const { return writeIndex ? writeIndex - 1 : count() - 1; }

    // Position of the value before the newest in ring order; the column must hold at
    // least two values.
    std::uint32_t secondNewestIndex() const
    {
        const std::uint32_t newest = newestIndex();
        return newest ? newest - 1 : ringSize() - 1;
    }

    // Slot that the next value goes to: the count while filling, else the write index
    // (0 after the last slot). The ring must not be of size 0.
    std::uint32_t nextPosition() const
    {
        const std::uint32_t n = count();
        if (n < ringSize())
            return n;
        return writeIndex == ringSize() ? 0 : writeIndex;
    }

    // Writes `value` at `position` (from nextPosition, possibly of the sibling column)
    // and moves the write index behind it; the filled size grows while filling.
    void store(std::uint32_t position, T value)
    {
        data[position] = value;
        writeIndex = position + 1;
        const std::uint32_t filled = writeIndex * static_cast<std::uint32_t>(sizeof(T));
        if (filled > usedSize)
            usedSize = filled;
    }

    // Copies the values, oldest first, into at most `bytes` bytes of the destination;
    // whole values only.
    void copyOut(void* destination, std::uint32_t bytes) const
    {
        std::uint32_t room = bytes / static_cast<std::uint32_t>(sizeof(T));
        auto* out = static_cast<unsigned char*>(destination);
        const std::uint32_t n = count();
        const std::uint32_t w = writeIndex;
        auto copyRange = [&](std::uint32_t first, std::uint32_t end) {
            const std::uint32_t values = end - first < room ? end - first : room;
            if (values == 0)
                return;
            std::memcpy(out, data.get() + first, values * sizeof(T));
            out += values * sizeof(T);
            room -= values;
        };
        if (n != w)
            copyRange(w, n);
        copyRange(0, w);
    }

    // Fields in the order of the plug-in interface.
    std::unique_ptr<T[]> data;
    std::uint32_t usedSize = 0;    // bytes holding values
    std::uint32_t capacity = 0;    // bytes of the block
    std::uint32_t writeIndex = 0;  // values: the slot after the newest

private:
    void copyFrom(const cQvWpDataRingBuffer& other)
    {
        const std::uint32_t points = other.ringSize();
        std::unique_ptr<T[]> block(points ? new T[points] : nullptr);
        if (points)
            std::memcpy(block.get(), other.data.get(), other.usedSize);
        data = std::move(block);
        usedSize = other.usedSize;
        capacity = other.capacity;
        writeIndex = other.writeIndex;
    }
    void moveFrom(cQvWpDataRingBuffer& other)
    {
        data = std::move(other.data);
        usedSize = other.usedSize;
        capacity = other.capacity;
        writeIndex = other.writeIndex;
        other.usedSize = other.capacity = other.writeIndex = 0;
    }
};

extern template class cQvWpDataRingBuffer<double>;

}  // namespace qv3
