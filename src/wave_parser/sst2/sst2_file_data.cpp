// The SST2 model: code trees, compression tables, sections and analyses with their
// builders, the bit-level primitives and the block decoders over the parsers.
#include "wave_parser/sst2/sst2_file_data.h"

#include <cstdio>
#include <exception>
#include <ostream>

#include "parsers/base/bit_wise_parser.h"
#include "wave_parser/sst2/sst2_bit_cursor.h"
#include "wave_parser/sst2/sst2_section_decoders.h"

namespace qv3
{

namespace SST2FileData
{

using decoders::cArea;
using decoders::cDecoders;

// ---- cTableLeaf -----------------------------------------------------------------------------

bool cTableLeaf::insertLeaf(unsigned length, std::uint16_t code, std::uint32_t value)
{
    if (length > 16)
        return false;
    cTableLeaf* node = this;
    for (; length > 0; --length) {
        if (node->mValue != no_value)
            return false;
        if (node->mChildren.size() != 2)
            node->mChildren.resize(2);
        node = &node->mChildren[(code & 0x8000) != 0 ? 1 : 0];
        code = static_cast<std::uint16_t>(code << 1);
    }
    node->mValue = value;
    return true;
}

std::uint32_t cTableLeaf::findCorrespondingCode(unsigned depth, std::uint32_t code,
                                                std::uint32_t value) const
{
    if (checkIsLeaf())
        return mValue == value ? code : no_value;
    std::uint32_t found = mChildren[0].findCorrespondingCode(depth + 1, 2 * code, value);
    if (found <= 9999)
        return found;
    found = mChildren[1].findCorrespondingCode(depth + 1, 2 * code + 1, value);
    return found <= 9999 ? found : no_value;
}

bool cTableLeaf::containsValue(std::uint32_t value) const
{
    if (checkIsLeaf())
        return mValue == value;
    for (const cTableLeaf& child : mChildren) {
        if (child.containsValue(value))
            return true;
    }
    return false;
}

void cTableLeaf::dump(std::ostream& out) const
{
    const std::ios::fmtflags flags = out.flags();
    dump(out, 0, 0);
    out.flags(flags);
}

void cTableLeaf::dump(std::ostream& out, unsigned depth, std::uint32_t code) const
{
    if (checkIsLeaf()) {
        if (mValue <= 999)
            out << std::dec << "(" << depth << ", 0x" << std::hex << code << " ~ 0x" << mValue
                << " ~ " << std::dec << mValue << ") ";
        return;
    }
    mChildren[0].dump(out, depth + 1, (code << 1) & 0xFFFF);
    mChildren[1].dump(out, depth + 1, ((code << 1) | 1) & 0xFFFF);
}

template <class Source>
std::uint32_t cTableLeaf::parseCode(cBitWiseParser<Source>& reader) const
{
    const cTableLeaf* node = this;
    while (node->mChildren.size() == 2) {
        unsigned char bit = 0;
        reader.readBitwise(1, bit);
        node = &node->mChildren[bit];
    }
    return node->mValue;
}

// ---- cCompressionTable ------------------------------------------------------------------------

cCompressionTable::cCompressionTable() = default;
cCompressionTable::cCompressionTable(const cCompressionTable& other) = default;
cCompressionTable& cCompressionTable::operator=(const cCompressionTable& other) = default;
cCompressionTable::cCompressionTable(cCompressionTable&& other) noexcept = default;
cCompressionTable& cCompressionTable::operator=(cCompressionTable&& other) noexcept = default;
cCompressionTable::~cCompressionTable() = default;

cTableLeaf& cCompressionTable::root()
{
    mLookup.reset();
    return mRoot;
}

const cCodeLookup& cCompressionTable::lookup() const
{
    // The lookup holds no pointers into the tree, so copies of the table share it.
    if (mLookup == nullptr)
        mLookup = std::make_shared<const cCodeLookup>(mRoot);
    return *mLookup;
}

// ---- cSectionData: builders and primitives ----------------------------------------------------

void cSectionData::resizeCompressionTables(unsigned index)
{
    if (mCompressionTables.size() < std::size_t{index} + 1)
        mCompressionTables.resize(std::size_t{index} + 1);
}

cCompressionTable& cSectionData::insertCompressionTable(unsigned index,
                                                        const cCompressionTable& table)
{
    resizeCompressionTables(index);
    mCompressionTables[index] = table;
    return mCompressionTables[index];
}

cCompressionTable& cSectionData::insertLogicCompressionTable(unsigned index,
                                                             const cCompressionTable& table)
{
    if (mLogicCompressionTables.size() < std::size_t{index} + 1)
        mLogicCompressionTables.resize(std::size_t{index} + 1);
    mLogicCompressionTables[index] = table;
    return mLogicCompressionTables[index];
}

namespace
{

// Whether the parser fetched past the end of its data: a memory file's position passed its
// size, a stream reported end of file or an error.
bool checkFetchedPastEnd(const cBitWiseParser<cQvMemoryFile>& reader)
{
    return reader.readPosition > reader.size;
}
bool checkFetchedPastEnd(const cBitWiseParser<cQvBinFile>& reader)
{
    return reader.stream == nullptr || std::feof(reader.stream) != 0 ||
           std::ferror(reader.stream) != 0;
}

// The bits of a read that went past the end are not taken into the result.
template <class Source, typename T>
bool readReverse(cBitWiseParser<Source>& reader, T& result, unsigned width)
{
    result = 0;
    if (width > 8 * sizeof(T))
        return false;
    unsigned char bits = 0;
    if (width % 8 != 0) {
        reader.readBitwise(width % 8, bits);
        if (checkFetchedPastEnd(reader))
            return false;
        result = bits;
    }
    for (unsigned i = 0; i < width / 8; ++i) {
        reader.readBitwise(8, bits);
        if (checkFetchedPastEnd(reader))
            return false;
        result = static_cast<T>((result << 8) | bits);
    }
    return true;
}

cArea areaOf(void* at, std::uint64_t stride)
{
    cArea area;
    area.at = static_cast<unsigned char*>(at);
    area.stride = stride;
    return area;
}

}  // namespace

template <class Source>
bool cSectionData::parseUIntegerReverse(cBitWiseParser<Source>& reader, std::uint32_t& result,
                                        unsigned width) const
{
    return readReverse(reader, result, width);
}

template <class Source>
bool cSectionData::parseUIntegerReverse(cBitWiseParser<Source>& reader, std::uint64_t& result,
                                        unsigned width) const
{
    return readReverse(reader, result, width);
}

template <class Source>
std::uint32_t cSectionData::parseSize(cBitWiseParser<Source>& reader,
                                      const cCompressionTable& table) const
{
    const std::uint32_t code = table.root().parseCode(reader);
    if (code <= 16)
        return code;
    const std::uint32_t extra = code - 13;
    if (extra > 31)
        return cTableLeaf::no_value;
    std::uint64_t x = 0;
    // Bits that cannot be read make the size meaningless; the block's end check catches it.
    static_cast<void>(parseUIntegerReverse(reader, x, extra));
    return static_cast<std::uint32_t>((std::uint64_t{1} << extra) + 1 + x);
}

std::uint32_t cSectionData::computeLogicByteSize(std::uint32_t width)
{
    return static_cast<std::uint32_t>((std::uint64_t{width} * 2 + 7) / 8);
}

// ---- cSectionData: headers and blocks over a parser --------------------------------------------

namespace
{

// The words of a variable header into the callers' variables; withData passes over the
// incidence vector of types 4 and 5 too.
template <class Source>
bool readVariableHeader(const cSectionData& section, cBitWiseParser<Source>& reader, bool withData,
                        std::uint32_t& type, std::uint32_t& spare, std::uint32_t& small1,
                        std::uint32_t& small2, std::uint32_t& small3, std::uint32_t& count,
                        std::uint32_t& length1, std::uint32_t& length2)
{
    cBitCursor<Source> in(reader);
    cVariableHeader header;
    const bool read = cDecoders<Source>::readHeader(section, in, header, withData);
    type = header.type;
    spare = header.spare;
    small1 = header.small1;
    small2 = header.small2;
    small3 = header.small3;
    count = header.count;
    length1 = header.length1;
    length2 = header.length2;
    return read;
}

}  // namespace

template <class Source>
bool cSectionData::parseVariableWithoutData(cBitWiseParser<Source>& reader, std::uint32_t& type,
                                            std::uint32_t& spare, std::uint32_t& small1,
                                            std::uint32_t& small2, std::uint32_t& small3,
                                            std::uint32_t& count, std::uint32_t& length1,
                                            std::uint32_t& length2) const
{
    return readVariableHeader(*this, reader, false, type, spare, small1, small2, small3, count,
                              length1, length2);
}

template <class Source>
bool cSectionData::parseVariableImpl(cBitWiseParser<Source>& reader, std::uint32_t& type,
                                     std::uint32_t& spare, std::uint32_t& small1,
                                     std::uint32_t& small2, std::uint32_t& small3,
                                     std::uint32_t& count, std::uint32_t& length1,
                                     std::uint32_t& length2) const
{
    return readVariableHeader(*this, reader, true, type, spare, small1, small2, small3, count,
                              length1, length2);
}

template <class Source>
const cCompressionTable& cSectionData::getDataCompressionTable(cBitWiseParser<Source>& reader) const
{
    cBitCursor<Source> in(reader);
    return cDecoders<Source>::dataTable(*this, in);
}

template <class Source>
bool cSectionData::loadIncidencesVector(cBitWiseParser<Source>& reader, std::uint64_t count,
                                        std::uint64_t* list) const
{
    cBitCursor<Source> in(reader);
    return cDecoders<Source>::incidences(*this, in, count, areaOf(list, 8));
}

template <class Source>
bool cSectionData::loadLogicValuesType1(cBitWiseParser<Source>& reader, char* output,
                                        std::uint32_t stride, std::uint64_t count,
                                        std::uint32_t skip, std::uint64_t& running) const
{
    cBitCursor<Source> in(reader);
    return cDecoders<Source>::logicType1(*this, in, areaOf(output, stride), count, skip, running);
}

template <class Source>
bool cSectionData::loadDoubleValuesType2Std(cBitWiseParser<Source>& reader, std::uint64_t* values,
                                            std::uint64_t count, std::uint64_t* list,
                                            std::uint32_t skip) const
{
    cBitCursor<Source> in(reader);
    return cDecoders<Source>::doubleType2Std(*this, in, areaOf(values, 8), count, areaOf(list, 8),
                                             skip);
}

template <class Source>
bool cSectionData::loadDoubleValuesType3(cBitWiseParser<Source>& reader, std::uint64_t* values,
                                         std::uint64_t count, std::uint32_t skip) const
{
    cBitCursor<Source> in(reader);
    return cDecoders<Source>::doubleType3(*this, in, areaOf(values, 8), count, skip);
}

template <class Source>
bool cSectionData::loadLogicValuesType2Sweep(cBitWiseParser<Source>& reader, char* output,
                                             std::uint32_t stride, std::uint64_t count,
                                             std::uint32_t skip, const std::uint64_t* filter,
                                             std::uint64_t filterLength, std::uint64_t limit) const
{
    cBitCursor<Source> in(reader);
    return cDecoders<Source>::logicType2Sweep(*this, in, areaOf(output, stride), count, skip,
                                              reinterpret_cast<const unsigned char*>(filter),
                                              filter != nullptr ? filterLength : 0, limit);
}

template <class Source>
bool cSectionData::loadInt32ValuesType3(cBitWiseParser<Source>& reader, char* output,
                                        std::uint32_t elementSize, std::uint64_t count,
                                        std::uint32_t skip) const
{
    cBitCursor<Source> in(reader);
    return cDecoders<Source>::int32Type3(*this, in, areaOf(output, elementSize), count, skip);
}

template <class Source>
bool cSectionData::loadLogicValuesType2Std(cBitWiseParser<Source>& reader, char* output,
                                           std::uint32_t width, std::uint64_t count,
                                           std::uint64_t* list, std::uint32_t skip) const
{
    cBitCursor<Source> in(reader);
    return cDecoders<Source>::logicType2Std(*this, in, areaOf(output, width), count,
                                            areaOf(list, 8), skip);
}

template <class Source>
bool cSectionData::loadLogicValuesType3(cBitWiseParser<Source>& reader, char* output,
                                        std::uint32_t width, std::uint64_t count,
                                        std::uint32_t skip) const
{
    cBitCursor<Source> in(reader);
    return cDecoders<Source>::logicType3(*this, in, areaOf(output, width), count, skip);
}

// ---- cAnalysisData ----------------------------------------------------------------------------

cAnalysisData::cAnalysisData() = default;

const cSectionData& cAnalysisData::sectionData(unsigned index) const
{
    if (index >= mSections.size())
        throw std::exception();
    return mSections[index];
}

const std::vector<cCompressionTable>& cAnalysisData::compressionTables(unsigned index) const
{
    return sectionData(index).mCompressionTables;
}

const std::vector<cCompressionTable>& cAnalysisData::logicCompressionTables(unsigned index) const
{
    return sectionData(index).mLogicCompressionTables;
}

cSectionData& cAnalysisData::sectionData(unsigned index)
{
    if (mSections.size() < std::size_t{index} + 1)
        mSections.resize(std::size_t{index} + 1);
    return mSections[index];
}

std::vector<cCompressionTable>& cAnalysisData::compressionTables(unsigned index)
{
    return sectionData(index).mCompressionTables;
}

std::vector<cCompressionTable>& cAnalysisData::logicCompressionTables(unsigned index)
{
    return sectionData(index).mLogicCompressionTables;
}

void cAnalysisData::clear()
{
    mScale = 1.0;
    mAnalysisTable = cCompressionTable();
    mSections.clear();
}

#define QV_SST2_SECTION_INSTANCES(S)                                                               \
    template std::uint32_t cTableLeaf::parseCode<S>(cBitWiseParser<S>&) const;                     \
    template bool cSectionData::parseUIntegerReverse<S>(cBitWiseParser<S>&, std::uint32_t&,        \
                                                        unsigned) const;                           \
    template bool cSectionData::parseUIntegerReverse<S>(cBitWiseParser<S>&, std::uint64_t&,        \
                                                        unsigned) const;                           \
    template std::uint32_t cSectionData::parseSize<S>(cBitWiseParser<S>&,                          \
                                                      const cCompressionTable&) const;             \
    template bool cSectionData::parseVariableWithoutData<S>(                                       \
        cBitWiseParser<S>&, std::uint32_t&, std::uint32_t&, std::uint32_t&, std::uint32_t&,        \
        std::uint32_t&, std::uint32_t&, std::uint32_t&, std::uint32_t&) const;                     \
    template bool cSectionData::parseVariableImpl<S>(                                              \
        cBitWiseParser<S>&, std::uint32_t&, std::uint32_t&, std::uint32_t&, std::uint32_t&,        \
        std::uint32_t&, std::uint32_t&, std::uint32_t&, std::uint32_t&) const;                     \
    template const cCompressionTable& cSectionData::getDataCompressionTable<S>(cBitWiseParser<S>&) \
        const;                                                                                     \
    template bool cSectionData::loadIncidencesVector<S>(cBitWiseParser<S>&, std::uint64_t,         \
                                                        std::uint64_t*) const;                     \
    template bool cSectionData::loadLogicValuesType1<S>(cBitWiseParser<S>&, char*, std::uint32_t,  \
                                                        std::uint64_t, std::uint32_t,              \
                                                        std::uint64_t&) const;                     \
    template bool cSectionData::loadDoubleValuesType2Std<S>(                                       \
        cBitWiseParser<S>&, std::uint64_t*, std::uint64_t, std::uint64_t*, std::uint32_t) const;   \
    template bool cSectionData::loadDoubleValuesType3<S>(cBitWiseParser<S>&, std::uint64_t*,       \
                                                         std::uint64_t, std::uint32_t) const;      \
    template bool cSectionData::loadLogicValuesType2Sweep<S>(                                      \
        cBitWiseParser<S>&, char*, std::uint32_t, std::uint64_t, std::uint32_t,                    \
        const std::uint64_t*, std::uint64_t, std::uint64_t) const;                                 \
    template bool cSectionData::loadInt32ValuesType3<S>(cBitWiseParser<S>&, char*, std::uint32_t,  \
                                                        std::uint64_t, std::uint32_t) const;       \
    template bool cSectionData::loadLogicValuesType2Std<S>(cBitWiseParser<S>&, char*,              \
                                                           std::uint32_t, std::uint64_t,           \
                                                           std::uint64_t*, std::uint32_t) const;   \
    template bool cSectionData::loadLogicValuesType3<S>(cBitWiseParser<S>&, char*, std::uint32_t,  \
                                                        std::uint64_t, std::uint32_t) const;

QV_SST2_SECTION_INSTANCES(cQvMemoryFile)
QV_SST2_SECTION_INSTANCES(cQvBinFile)

#undef QV_SST2_SECTION_INSTANCES

}  // namespace SST2FileData

// ---- cSST2FileData ------------------------------------------------------------------------------

const cSST2FileData::cAnalysisData& cSST2FileData::analysisData(unsigned index) const
{
    if (index >= mAnalyses.size())
        throw std::exception();
    return mAnalyses[index];
}

cSST2FileData::cAnalysisData& cSST2FileData::analysisData(unsigned index)
{
    if (mAnalyses.size() < std::size_t{index} + 1)
        mAnalyses.resize(std::size_t{index} + 1);
    return mAnalyses[index];
}

}  // namespace qv3
