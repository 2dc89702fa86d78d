// cQvVectorMemory: a growable raw buffer of plain elements (bytes, mostly) that transports
// and exporters fill in place; base library.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace qv3
{

// The owner reads and writes the fields directly: `data` holds `capacity` elements of
// which the first `used` are the contents; `position` is a read position of the owner's
// choosing. Emptying is setting `used` and `position` to 0; storage is kept. Growing
// reallocates to the size needed, but to at least 16 elements more than before, keeps
// the used elements and frees the old block; the capacity never shrinks. An allocation
// failure throws std::bad_alloc and leaves the buffer as it was.
template <class T>
class cQvVectorMemory
{
    static_assert(std::is_trivially_copyable_v<T>, "cQvVectorMemory holds plain elements");

public:
    cQvVectorMemory() = default;
    explicit cQvVectorMemory(uint64_t initialCapacity) { reserve(initialCapacity); }
    // The copy has the same capacity, contents and position.
    cQvVectorMemory(const cQvVectorMemory& other)
    {
        reserve(other.capacity);
        copyElements(other.data, other.used);
        used = other.used;
        position = other.position;
    }
    cQvVectorMemory(cQvVectorMemory&& other) noexcept { swap(other); }
    cQvVectorMemory& operator=(const cQvVectorMemory& other)
    {
        if (this != &other) {
            cQvVectorMemory copy(other);
            swap(copy);
        }
        return *this;
    }
    cQvVectorMemory& operator=(cQvVectorMemory&& other) noexcept
    {
        cQvVectorMemory moved(std::move(other));
        swap(moved);
        return *this;
    }
    ~cQvVectorMemory() { delete[] data; }

    // Makes room for at least n elements.
    void reserve(uint64_t n)
    {
        if (n <= capacity)
            return;
        const uint64_t newCapacity = n < capacity + 16 ? capacity + 16 : n;
        T* newData = new T[newCapacity]();
        if (used > 0)
            std::memcpy(newData, data, used * sizeof(T));
        delete[] data;
        data = newData;
        capacity = newCapacity;
    }
    // Appends n elements behind the used ones.
    void append(const T* values, uint64_t n)
    {
        reserve(used + n);
        if (n > 0)
            std::memcpy(data + used, values, n * sizeof(T));
        used += n;
    }
    void pushBack(const T& value) { append(&value, 1); }
    void clear()
    {
        used = 0;
        position = 0;
    }
    uint64_t size() const { return used; }
    bool empty() const { return used == 0; }

    void swap(cQvVectorMemory& other) noexcept
    {
        std::swap(data, other.data);
        std::swap(used, other.used);
        std::swap(capacity, other.capacity);
        std::swap(position, other.position);
    }

    T* data = nullptr;
    uint64_t used = 0;
    uint64_t capacity = 0;
    uint64_t position = 0;

private:
    void copyElements(const T* values, uint64_t n)
    {
        if (n > 0)
            std::memcpy(data, values, n * sizeof(T));
    }
};

}  // namespace qv3
