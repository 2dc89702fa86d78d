// Levels of logic curves for fast redraws: per block of samples whether every sample is a
// plain 0/1 state (every bit of the vector, for buses), whether every position indexes the x
// values, and which changes (a bit rising, a bit falling) occur between its samples. A pixel
// column made of whole such blocks is drawn as its transitions' union without visiting the
// samples; the picture is that of the per-sample path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_logic.h"

namespace plotLogicLevels
{

inline constexpr std::size_t blockSize = 256;

struct cBlock
{
    bool solid = false;
    bool valid = false;
    bool ups = false;
    bool downs = false;
};

// What the levels were built from: layout, values, and the bytes read of each sample.
struct cKey
{
    int layout = -1;
    const void* values = nullptr;
    const void* x = nullptr;
    std::size_t count = 0;
    std::size_t stride = 0;
    std::uint64_t xCount = 0;
    unsigned offset = 0;
    unsigned width = 0;
    // Of 64 samples spread over the curve (x and bytes): values read again in place (a
    // reload of the same size) change it.
    std::uint64_t fingerprint = 0;

    bool operator==(const cKey&) const = default;
};

struct cLevels
{
    cKey key;
    std::vector<cBlock> blocks;
};

// Whether every byte of the vector is a plain 0 or 1.
inline bool solidVector(const char* bytes, unsigned width)
{
    for (unsigned i = 0; i < width; ++i) {
        const char c = qv3::cDerivedCurveFunction::simplifyDigitalValue(bytes[i]);
        if (c != plotDrawerLogic::classLow && c != plotDrawerLogic::classHigh)
            return false;
    }
    return true;
}

// The changes from one solid vector to the next: some bit rising, some bit falling.
inline void solidChanges(const char* from, const char* to, unsigned width, bool& up, bool& down)
{
    for (unsigned i = 0; i < width; ++i) {
        const char a = qv3::cDerivedCurveFunction::simplifyDigitalValue(from[i]);
        const char b = qv3::cDerivedCurveFunction::simplifyDigitalValue(to[i]);
        if (a != b) {
            if (b == plotDrawerLogic::classHigh)
                up = true;
            else
                down = true;
        }
    }
}

// The key of n samples of the layout, width bytes read at offset of each.
template <typename tLayout>
cKey keyOf(const tLayout& layout, std::size_t n, unsigned offset, unsigned width)
{
    cKey key;
    key.layout = tLayout::kind;
    key.values = n > 0 ? layout.bytes(0) : nullptr;
    key.x = layout.x;
    key.count = n;
    key.stride = n > 1 ? static_cast<std::size_t>(layout.bytes(1) - layout.bytes(0)) : 0;
    key.xCount = layout.xCount;
    key.offset = offset;
    key.width = width;
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const void* p, std::size_t size) {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < size; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    };
    for (std::size_t s = 0; s < 64 && n > 0; ++s) {
        const std::size_t k = s * (n - 1) / 63;
        mix(layout.bytes(k), offset + width);
        if (layout.valid(k)) {
            const double x = layout.xAt(k);
            mix(&x, sizeof x);
        }
    }
    key.fingerprint = h;
    return key;
}

// The levels of n samples of the layout, reading width bytes at offset of each; built again
// only when the key changed.
template <typename tLayout>
const cLevels& levelsOf(cLevels& levels, const cKey& key, const tLayout& layout, std::size_t n)
{
    if (levels.key == key)
        return levels;
    levels.key = key;
    levels.blocks.assign(n / blockSize, cBlock{});
    for (std::size_t b = 0; b < levels.blocks.size(); ++b) {
        cBlock& block = levels.blocks[b];
        block.solid = true;
        block.valid = true;
        const std::size_t first = b * blockSize;
        for (std::size_t k = first; k < first + blockSize; ++k) {
            block.valid = block.valid && layout.valid(k);
            const char* v = layout.bytes(k) + key.offset;
            if (!solidVector(v, key.width)) {
                block.solid = false;
                break;
            }
            if (k > first)
                solidChanges(layout.bytes(k - 1) + key.offset, v, key.width, block.ups,
                             block.downs);
        }
    }
    return levels;
}

// The samples after j that stay in j's pixel column: from j + 1 up to the last one for which
// inColumn holds (it holds for a prefix of the samples: x increasing), as long as they are
// plain 0/1 states (known for the levels' solid blocks, checked one by one elsewhere). The
// changes from sample j on are gathered in up and down (a block whose samples all merge
// answers from its levels; once both are known no more are looked at). Sample j itself must
// be plain. Returns the last sample merged, j when none.
template <typename tLayout, typename tInColumn>
std::size_t mergeColumn(const cLevels& levels, const tLayout& layout, std::size_t j,
                        std::size_t n, unsigned offset, unsigned width,
                        const tInColumn& inColumn, bool& up, bool& down)
{
    const auto changes = [&](std::size_t a, std::size_t b) {
        solidChanges(layout.bytes(a) + offset, layout.bytes(b) + offset, width, up, down);
    };
    while (j + 1 < n) {
        const std::size_t next = j + 1;
        const std::size_t b = next / blockSize;
        if (b < levels.blocks.size() && levels.blocks[b].solid && levels.blocks[b].valid) {
            const std::size_t blockFirst = b * blockSize;
            const std::size_t blockLast = blockFirst + blockSize - 1;
            if (!inColumn(next))
                break;
            std::size_t last = next;
            if (inColumn(blockLast)) {
                last = blockLast;
            } else {
                std::size_t out = blockLast;
                while (out - last > 1) {
                    const std::size_t mid = last + (out - last) / 2;
                    (inColumn(mid) ? last : out) = mid;
                }
            }
            if (!(up && down)) {
                if (next == blockFirst && last == blockLast) {
                    changes(j, next);
                    up = up || levels.blocks[b].ups;
                    down = down || levels.blocks[b].downs;
                } else {
                    for (std::size_t a = j; a < last && !(up && down); ++a)
                        changes(a, a + 1);
                }
            }
            j = last;
            if (last < blockLast)
                break;  // the column ends inside this block
            continue;
        }
        if (!layout.valid(next) || !inColumn(next) ||
            !solidVector(layout.bytes(next) + offset, width))
            break;
        changes(j, next);
        j = next;
    }
    return j;
}

}  // namespace plotLogicLevels
