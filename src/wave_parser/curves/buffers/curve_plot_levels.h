// Min/max levels of a curve's values for fast redraw: per block of consecutive samples the
// smallest and largest value, or NaN for both when the block holds a NaN. Level 0 has blocks
// of 64 samples, each higher level blocks of 64 blocks of the level below. Only complete
// blocks are kept: the samples behind the last one are read one by one.
#pragma once

#include <cstdint>
#include <vector>

namespace qv3
{

namespace curvePlotLevels
{

// The element types levels are kept for.
enum element_type : unsigned
{
    element_none = 0,
    element_float = 1,
    element_double = 2,
    element_int32 = 3,
    element_uint32 = 4,
    element_uint8 = 5,
};
const char* element_type_to_string(element_type type);
unsigned elementBytes(element_type type);

inline constexpr unsigned blockShift = 6;  // 64 samples per block of level 0
inline constexpr unsigned fanShift = 6;    // 64 blocks per block of the next level
inline constexpr unsigned maxLevels = 4;   // up to blocks of 2^24 samples

inline constexpr std::uint64_t blockSize(unsigned level)
{
    return std::uint64_t{1} << (blockShift + level * fanShift);
}

// Extent of one block; both NaN when a sample of the block is NaN.
struct cExtent
{
    double min;
    double max;
};

// min and max of count samples (NaN, NaN when one is NaN); the kernel of the level builds.
cExtent computeExtent(const void* values, element_type type, std::uint64_t first,
                      std::uint64_t count);

}  // namespace curvePlotLevels

// The levels of one array of values.
class cCurvePlotLevelArray
{
public:
    using element_type = curvePlotLevels::element_type;
    using cExtent = curvePlotLevels::cExtent;

    // Forgets the blocks and takes a new element type.
    void reset(element_type newType);
    // Adds the complete blocks among values covered() to count - 1 of the array values of the
    // element type (the earlier values must be the ones the blocks were built from).
    void extend(const void* values, std::uint64_t count);

    element_type getType() const { return type; }
    // Samples 0 to covered() - 1 lie in complete blocks of level 0.
    std::uint64_t covered() const { return levels[0].size() << curvePlotLevels::blockShift; }
    // Number of complete blocks of level.
    std::uint64_t blockCount(unsigned level) const
    {
        return level < curvePlotLevels::maxLevels ? levels[level].size() : 0;
    }
    // Block b of level (b below blockCount(level)).
    const cExtent& block(unsigned level, std::uint64_t b) const { return levels[level][b]; }
    // Bytes held by the blocks.
    std::uint64_t heldBytes() const;

private:
    element_type type = curvePlotLevels::element_none;
    std::vector<cExtent> levels[curvePlotLevels::maxLevels];
};

// The levels of a buffer: one array (dense values) or two (the x and the y block of a
// parameterized layout, x first).
class cCurvePlotLevels
{
public:
    cCurvePlotLevelArray parts[2];
    unsigned partCount = 0;
};

}  // namespace qv3
