// Large blocks on huge pages where the kernel gives them only on request, and an allocator
// for vectors of plain elements built on them (base library).
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace qv3
{

// Blocks that fill at least half of their last huge page, and all from 2 MiB on, start on
// a huge-page boundary and ask for huge pages: filling fresh 4 KiB pages costs a page fault
// each, which can halve the speed of a reader. Such a block takes whole huge pages when
// that adds at most half to it (always from 4 MiB on); otherwise its end after the last
// whole huge page keeps small pages.
inline constexpr std::size_t huge_page_bytes = std::size_t{2} << 20;
inline constexpr std::size_t huge_page_block_bytes = huge_page_bytes / 2;

// `bytes` bytes (at least 1), not initialised, freed with std::free (realloc may grow
// them). Throws std::bad_alloc when no memory is left.
[[nodiscard]] char* allocateLargeBlock(std::size_t bytes);

// An allocator of std::vector for plain elements: large blocks come from
// allocateLargeBlock, and elements made without a value (resize) are left uninitialised,
// so that a vector sized in advance is filled by its writers only (from several threads,
// each touching its own pages).
template <class T>
class cQvHugePageAllocator
{
    static_assert(std::is_trivially_copyable_v<T>, "large blocks hold plain elements");

public:
    using value_type = T;

    cQvHugePageAllocator() = default;
    template <class U>
    cQvHugePageAllocator(const cQvHugePageAllocator<U>&) noexcept
    {}

    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / 2 / sizeof(T))
            throw std::bad_alloc();
        return reinterpret_cast<T*>(allocateLargeBlock(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t) noexcept;

    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <class U>
    bool operator==(const cQvHugePageAllocator<U>&) const noexcept
    {
        return true;
    }
};

void freeLargeBlock(void* block) noexcept;

template <class T>
void cQvHugePageAllocator<T>::deallocate(T* p, std::size_t) noexcept
{
    freeLargeBlock(p);
}

}  // namespace qv3
