// The loaders of cSST2FileData: all values of one SST2 curve, block by block and section by
// section, from the curve's two entry lists.
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "parsers/base/bit_wise_parser.h"
#include "wave_parser/curves/types/file_db_support_codes.h"
#include "wave_parser/sst2/sst2_bit_cursor.h"
#include "wave_parser/sst2/sst2_file_data.h"
#include "wave_parser/sst2/sst2_section_decoders.h"

namespace qv3
{

using SST2FileData::cAnalysisData;
using SST2FileData::cBitCursor;
using SST2FileData::cSectionData;
using SST2FileData::cVariableHeader;
using SST2FileData::decoders::addSaturated;
using SST2FileData::decoders::cArea;
using SST2FileData::decoders::cDecoders;

namespace
{

namespace kinds = fileDbSupport;

constexpr std::uint64_t max32 = std::numeric_limits<std::uint32_t>::max();

// Kinds whose values are decoded by variable type.
bool checkTypedKind(unsigned kind)
{
    return kind == kinds::db_sst2 || kind == kinds::db_sst2_66 || kind == kinds::db_sst2_69 ||
           kind == kinds::db_sst2_71;
}

// The analysis named by word 0 of the first list (its high 32 bits 0); null when none.
const cAnalysisData* analysisOf(const std::vector<cAnalysisData>& analyses, std::uint64_t word)
{
    return word < analyses.size() ? &analyses[word] : nullptr;
}

// One block: where it starts, its value count, the position its decoding must not pass
// and its leading values that are decoded but not delivered. A skip count above the value
// count, or one that does not fit the decoders' 32 bits, describes no block.
struct cBlock
{
    std::uint64_t position;
    std::uint64_t count;
    std::uint64_t end;
    std::uint64_t skip;

    bool checkConsistent() const { return skip <= count && skip <= max32; }
    std::uint64_t delivered() const { return count - skip; }
    std::uint32_t skip32() const { return static_cast<std::uint32_t>(skip); }
};

// Positions the reader at the block and reads its header; false on failure and for the
// types 6 to 8, which carry no values.
template <class Source>
bool openBlock(const cSectionData& section, cBitCursor<Source>& in, const cBlock& block,
               cVariableHeader& header, bool withData)
{
    in.seek(block.position);
    in.setLimit(block.end);
    return cDecoders<Source>::readHeader(section, in, header, withData) && header.type < 6;
}

// The 64-bit integer words at the start of the first n elements become doubles times scale.
void scaleIntegers(unsigned char* at, std::uint64_t stride, std::uint64_t n, double scale)
{
    for (std::uint64_t i = 0; i < n; ++i, at += stride) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        const double value = static_cast<double>(word) * scale;
        std::memcpy(at, &value, 8);
    }
}

// Elements index on of a request of count elements of stride bytes at base; repeats may refer
// to the elements before them, which earlier blocks of the request filled.
cArea requestArea(unsigned char* base, std::uint64_t stride, std::uint64_t index,
                  std::uint64_t count)
{
    cArea area;
    area.at = base + index * stride;
    area.stride = stride;
    area.before = index;
    area.room = count - index;
    return area;
}

// The layout of a swept curve's values.
enum class yForm
{
    doubles,
    integers,
    logic
};

struct cSweptBuffers
{
    unsigned char* x;
    std::uint64_t xStride;
    unsigned char* y;
    std::uint64_t yStride;
};

// The block of group k in the run starting at words firstStart (first list) and
// secondStart (second list).
cBlock groupBlock(const std::vector<std::uint64_t>& first, const std::vector<std::uint64_t>& second,
                  std::uint64_t firstStart, std::uint64_t secondStart, std::uint64_t k)
{
    return {first[firstStart + 2 * k], first[firstStart + 2 * k + 1], second[secondStart + 2 * k],
            second[secondStart + 2 * k + 1]};
}

template <class Source>
returnCode loadSwept(const cSST2FileData& data, cBitWiseParser<Source>& reader, unsigned kind,
                     yForm form, const cSweptBuffers& buffers, std::uint64_t count,
                     const std::vector<std::uint64_t>& first,
                     const std::vector<std::uint64_t>& second, bool& appended)
{
    using cCode = cDecoders<Source>;
    appended = form == yForm::doubles;
    if (first.empty() || second.empty())
        return returnCode::failed;
    const cAnalysisData* analysis = analysisOf(data.mAnalyses, first[0]);
    if (analysis == nullptr)
        return returnCode::failed;
    const std::uint64_t v = second[0];
    const std::uint64_t sections = analysis->mSections.size();
    if (v > max32 || v > sections || second.size() != 6 * v + 1 || first.size() != 7 * v + 1)
        return returnCode::failed;
    if (count > 0 && (buffers.x == nullptr || buffers.y == nullptr))
        return returnCode::failed;
    // Every x value leaves from a 64-bit integer word.
    if (buffers.xStride < 8)
        return returnCode::failed;
    // The sweep decoder may read x values the passes left alone as indices: start clean.
    if (count > 0)
        std::memset(buffers.x, 0, count * buffers.xStride);

    const bool typed = checkTypedKind(kind);
    const std::uint64_t headerFirst = v + 1;
    const std::uint64_t xFirst = 3 * v + 1;
    const std::uint64_t yFirst = 5 * v + 1;
    const std::uint64_t headerSecond = 1;
    const std::uint64_t xSecond = 2 * v + 1;
    const std::uint64_t ySecond = 4 * v + 1;
    auto sectionOf = [&](std::uint64_t k) -> const cSectionData* {
        const std::uint64_t index = first[1 + k];
        return index < sections ? &analysis->mSections[index] : nullptr;
    };
    auto xArea = [&](std::uint64_t at) {
        return requestArea(buffers.x, buffers.xStride, at, count);
    };

    cBitCursor<Source> in(reader);
    std::uint64_t running = 0;
    std::uint64_t loaded = 0;
    std::vector<std::uint64_t> yStart(v);

    // y values of every group.
    for (std::uint64_t k = 0; k < v; ++k) {
        const cSectionData* section = sectionOf(k);
        const cBlock block = groupBlock(first, second, yFirst, ySecond, k);
        cVariableHeader header;
        if (section == nullptr || !block.checkConsistent() ||
            !openBlock(*section, in, block, header, true))
            return returnCode::failed;
        const std::uint64_t n = std::min(block.delivered(), count - loaded);
        const std::uint32_t skip = block.skip32();
        yStart[k] = loaded;
        const cArea y = requestArea(buffers.y, buffers.yStride, loaded, count);
        bool decoded = false;
        if (form == yForm::doubles) {
            if (!typed && !(kind == kinds::db_sst2_68 && header.type == 0))
                return returnCode::failed;
            switch (header.type) {
            case 0:
            case 1:
                if (header.type == 0)
                    running = 0;
                decoded = cCode::logicType1(*section, in, cArea{}, header.count, 0, running) &&
                          cCode::doubleType3(*section, in, y, n, skip);
                break;
            case 2:
                // The block's incidence vector lands in the x array; what does not fit is
                // not stored.
                decoded = cCode::doubleType2Std(*section, in, y, n, xArea(loaded), skip);
                break;
            default:
                decoded = cCode::doubleType3(*section, in, y, n, skip);
                break;
            }
        } else {
            if (!typed)
                return returnCode::failed;
            const bool logic = form == yForm::logic;
            auto values = [&]() {
                return logic ? cCode::logicType3(*section, in, y, n, skip)
                             : cCode::int32Type3(*section, in, y, n, skip);
            };
            switch (header.type) {
            case 0:
                running = 0;
                decoded =
                    cCode::logicType1(*section, in, cArea{}, header.count, 0, running) && values();
                break;
            case 1:
                decoded =
                    skip <= header.count &&
                    cCode::logicType1(*section, in, cArea{}, header.count - skip, skip, running) &&
                    values();
                break;
            case 2:
                decoded = logic && cCode::logicType2Std(*section, in, y, n, cArea{}, skip);
                break;
            default:
                decoded = values();
                break;
            }
        }
        if (!decoded || in.position() > block.end)
            return returnCode::failed;
        loaded += n;
    }

    // Headers of every group; for doubles their incidence vectors give x value indices.
    std::uint64_t headerCursor = 0;
    for (std::uint64_t k = 0; k < v; ++k) {
        const cSectionData* section = sectionOf(k);
        const cBlock block = groupBlock(first, second, headerFirst, headerSecond, k);
        cVariableHeader header;
        if (section == nullptr || !openBlock(*section, in, block, header, true) ||
            kind == kinds::db_sst2_67 || kind == kinds::db_sst2_70)
            return returnCode::failed;
        if (form == yForm::doubles && typed && header.type == 2) {
            const std::uint64_t at = std::min(headerCursor, count);
            if (!cCode::incidences(*section, in, addSaturated(block.count, block.skip), xArea(at)))
                return returnCode::failed;
        }
        if (in.position() > block.end)
            return returnCode::failed;
        headerCursor = addSaturated(headerCursor, block.count);
    }

    // x values of every group.
    std::uint64_t xCursor = 0;
    for (std::uint64_t k = 0; k < v; ++k) {
        const cSectionData* section = sectionOf(k);
        const cBlock block = groupBlock(first, second, xFirst, xSecond, k);
        const cBlock yBlock = groupBlock(first, second, yFirst, ySecond, k);
        cVariableHeader header;
        if (section == nullptr || !block.checkConsistent() ||
            !openBlock(*section, in, block, header, false))
            return returnCode::failed;
        const std::uint64_t c = yBlock.delivered();
        std::uint64_t m = block.delivered();
        const std::uint64_t at = std::min(xCursor, count);
        const cArea x = xArea(at);
        // Never more than the x area holds.
        const std::uint64_t room = count - at;
        bool decoded = false;
        switch (header.type) {
        case 0:
        case 1:
        case 4:
        case 5: {
            if (form != yForm::doubles)
                m = std::min(m, c);
            m = std::min(m, room);
            const bool fresh = header.type == 0 || header.type == 4;
            if (fresh)
                running = 0;
            decoded = cCode::logicType1(*section, in, x, m, fresh ? 0 : block.skip32(), running);
            break;
        }
        case 2: {
            const unsigned char* filter = nullptr;
            std::uint64_t filterLength = 0;
            if (form == yForm::doubles && yStart[k] < count) {
                filter = buffers.x + yStart[k] * buffers.xStride;
                filterLength = count - yStart[k];
            }
            decoded = cCode::logicType2Sweep(*section, in, x, m, block.skip32(), filter,
                                             filterLength, std::min(c, room));
            break;
        }
        default:
            return returnCode::failed;
        }
        if (!decoded || in.position() > block.end)
            return returnCode::failed;
        xCursor = addSaturated(xCursor, form == yForm::doubles ? c : m);
    }

    scaleIntegers(buffers.x, buffers.xStride, loaded, analysis->mScale);

    // The end point: the last section's end value behind the last x value loaded.
    if (loaded > 0 && loaded < count && sections > 0) {
        appended = false;
        double last = 0.0;
        std::memcpy(&last, buffers.x + (loaded - 1) * buffers.xStride, 8);
        const double end = analysis->mSections.back().mEndValue;
        if (end > last) {
            std::memcpy(buffers.x + loaded * buffers.xStride, &end, 8);
            std::memcpy(buffers.y + loaded * buffers.yStride,
                        buffers.y + (loaded - 1) * buffers.yStride, buffers.yStride);
            appended = true;
        }
    }
    return returnCode::ok;
}

}  // namespace

template <class Source>
returnCode cSST2FileData::loadDoubleValues(cBitWiseParser<Source>& reader, unsigned kind,
                                           double* values, std::uint64_t count,
                                           const std::vector<std::uint64_t>& first,
                                           const std::vector<std::uint64_t>& second) const
{
    using cCode = SST2FileData::decoders::cDecoders<Source>;
    if (first.size() % 2 == 0 || second.size() != first.size())
        return returnCode::failed;
    const cAnalysisData* analysis = analysisOf(mAnalyses, first[0]);
    if (analysis == nullptr)
        return returnCode::failed;
    if (analysis->mSections.empty())
        return returnCode::ok;
    if (first.size() == 1 || (count > 0 && values == nullptr))
        return returnCode::failed;

    auto* bytes = reinterpret_cast<unsigned char*>(values);
    const bool typed = checkTypedKind(kind);
    cBitCursor<Source> in(reader);
    std::uint64_t running = 0;
    std::uint64_t loaded = 0;
    bool integers = false;
    for (std::size_t k = 0;; ++k) {
        const cSectionData& section = analysis->mSections[k];
        const cBlock block{first[1 + 2 * k], first[2 + 2 * k], second[1 + 2 * k],
                           second[2 + 2 * k]};
        cVariableHeader header;
        if (!block.checkConsistent() || !openBlock(section, in, block, header, true))
            return returnCode::failed;
        const std::uint64_t n = std::min(block.delivered(), count - loaded);
        const std::uint32_t skip = block.skip32();
        // Earlier blocks of the request lie directly before this one's values.
        const cArea out = requestArea(bytes, 8, loaded, count);
        bool decoded = false;
        if (kind == kinds::db_sst2_67 || kind == kinds::db_sst2_70) {
            integers = true;
            switch (header.type) {
            case 0:
                running = 0;
                decoded = cCode::logicType1(section, in, out, n, 0, running);
                break;
            case 1:
                decoded = kind == kinds::db_sst2_70 &&
                          cCode::logicType1(section, in, out, n, skip, running);
                break;
            case 2:
                decoded = kind == kinds::db_sst2_70 &&
                          cCode::logicType2Sweep(section, in, out, n, skip, nullptr, 0,
                                                 std::numeric_limits<std::uint64_t>::max());
                break;
            default:
                break;
            }
        } else if (kind == kinds::db_sst2_68 || typed) {
            switch (header.type) {
            case 0:
            case 1:
                // Kind 68 knows type 0 only.
                if (header.type == 0)
                    running = 0;
                decoded = (typed || header.type == 0) &&
                          cCode::logicType1(section, in, cArea{}, header.count, 0, running) &&
                          cCode::doubleType3(section, in, out, n, skip);
                break;
            case 2:
                decoded = typed && cCode::doubleType2Std(section, in, out, n, cArea{}, skip);
                break;
            case 3:
                decoded = typed && cCode::doubleType3(section, in, out, n, skip);
                break;
            default:
                // What blocks of types 4 and 5 hold is not known: nothing is decoded, and
                // counting their values as loaded would hand out whatever the buffer held.
                break;
            }
        }
        if (!decoded || in.position() > block.end)
            return returnCode::failed;
        loaded += n;
        if (k + 1 == analysis->mSections.size()) {
            if (integers)
                scaleIntegers(bytes, 8, loaded, analysis->mScale);
            return returnCode::ok;
        }
        if (first.size() < 2 * k + 5)
            return returnCode::failed;
    }
}

template <class Source>
returnCode cSST2FileData::loadParameterizedDoubleValues(cBitWiseParser<Source>& reader,
                                                        unsigned kind, double* x, double* y,
                                                        std::uint64_t count,
                                                        const std::vector<std::uint64_t>& first,
                                                        const std::vector<std::uint64_t>& second,
                                                        bool& appended) const
{
    const cSweptBuffers buffers{reinterpret_cast<unsigned char*>(x), 8,
                                reinterpret_cast<unsigned char*>(y), 8};
    return loadSwept(*this, reader, kind, yForm::doubles, buffers, count, first, second, appended);
}

template <class Source>
returnCode cSST2FileData::loadParameterizedIntValues(cBitWiseParser<Source>& reader, unsigned kind,
                                                     char* buffer, std::uint32_t xStride,
                                                     std::uint32_t yStride, std::uint64_t count,
                                                     const std::vector<std::uint64_t>& first,
                                                     const std::vector<std::uint64_t>& second,
                                                     bool& appended) const
{
    auto* bytes = reinterpret_cast<unsigned char*>(buffer);
    const cSweptBuffers buffers{bytes, xStride,
                                bytes != nullptr ? bytes + xStride * count : nullptr, yStride};
    return loadSwept(*this, reader, kind, yForm::integers, buffers, count, first, second, appended);
}

template <class Source>
returnCode cSST2FileData::loadParameterizedLogicVecorValues(
    cBitWiseParser<Source>& reader, unsigned kind, char* buffer, std::uint32_t xStride,
    std::uint32_t yStride, std::uint64_t count, const std::vector<std::uint64_t>& first,
    const std::vector<std::uint64_t>& second, bool& appended) const
{
    auto* bytes = reinterpret_cast<unsigned char*>(buffer);
    const cSweptBuffers buffers{bytes, xStride,
                                bytes != nullptr ? bytes + xStride * count : nullptr, yStride};
    return loadSwept(*this, reader, kind, yForm::logic, buffers, count, first, second, appended);
}

#define QV_SST2_LOADER_INSTANCES(S)                                                                \
    template returnCode cSST2FileData::loadDoubleValues<S>(                                        \
        cBitWiseParser<S>&, unsigned, double*, std::uint64_t, const std::vector<std::uint64_t>&,   \
        const std::vector<std::uint64_t>&) const;                                                  \
    template returnCode cSST2FileData::loadParameterizedDoubleValues<S>(                           \
        cBitWiseParser<S>&, unsigned, double*, double*, std::uint64_t,                             \
        const std::vector<std::uint64_t>&, const std::vector<std::uint64_t>&, bool&) const;        \
    template returnCode cSST2FileData::loadParameterizedIntValues<S>(                              \
        cBitWiseParser<S>&, unsigned, char*, std::uint32_t, std::uint32_t, std::uint64_t,          \
        const std::vector<std::uint64_t>&, const std::vector<std::uint64_t>&, bool&) const;        \
    template returnCode cSST2FileData::loadParameterizedLogicVecorValues<S>(                       \
        cBitWiseParser<S>&, unsigned, char*, std::uint32_t, std::uint32_t, std::uint64_t,          \
        const std::vector<std::uint64_t>&, const std::vector<std::uint64_t>&, bool&) const;

QV_SST2_LOADER_INSTANCES(cQvMemoryFile)
QV_SST2_LOADER_INSTANCES(cQvBinFile)

#undef QV_SST2_LOADER_INSTANCES

}  // namespace qv3
