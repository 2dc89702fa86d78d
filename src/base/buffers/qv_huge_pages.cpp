// Large blocks on huge pages.
#include "base/buffers/qv_huge_pages.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>

namespace qv3
{

char* allocateLargeBlock(std::size_t bytes)
{
    const std::size_t size = std::max<std::size_t>(bytes, 1);
    if (size >= huge_page_block_bytes) {
        // Whole huge pages unless that adds more than half; otherwise the end after the last
        // whole huge page keeps small pages (a page fault per 4 KiB).
        const std::size_t rounded =
            (size + huge_page_bytes - 1) / huge_page_bytes * huge_page_bytes;
        const bool whole = rounded >= size && rounded - size <= size / 2;
        if (whole || size >= huge_page_bytes) {
            const std::size_t allocated = whole ? rounded : size;
            void* memory = nullptr;
            if (::posix_memalign(&memory, huge_page_bytes, allocated) != 0)
                throw std::bad_alloc();
            // Only advice: a kernel without transparent huge pages gives small ones.
            static_cast<void>(
                ::madvise(memory, allocated / huge_page_bytes * huge_page_bytes, MADV_HUGEPAGE));
            return static_cast<char*>(memory);
        }
    }
    auto* memory = static_cast<char*>(std::malloc(size));
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

void freeLargeBlock(void* block) noexcept
{
    std::free(block);
}

}  // namespace qv3
