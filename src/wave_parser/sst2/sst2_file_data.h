// cSST2FileData: the model of an SST2 waveform database (analyses, their sections and the
// prefix-code trees of the sections' compression tables) with the decoders that load the
// values of SST2 curves from a transaction file on first use; waveform data.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

#include "base/core/return_code.h"

namespace qv3
{

template <class T>
class cBitWiseParser;
class cQvBinFile;
class cQvMemoryFile;

namespace SST2FileData
{

class cCodeLookup;  // sst2_bit_cursor.h

// One node of a binary prefix-code tree: a leaf (no children) holding a symbol, or an inner
// node with exactly two children (child 0 taken on bit 0, child 1 on bit 1). Codes are read
// most significant bit first, one bit per level, from the root down to a leaf.
class cTableLeaf
{
public:
    // The value of a node that holds none (inner nodes, an empty root).
    static constexpr std::uint32_t no_value = 0xFFFFFFFF;

    std::uint32_t value() const { return mValue; }
    const std::vector<cTableLeaf>& children() const { return mChildren; }
    bool checkIsLeaf() const { return mChildren.empty(); }

    // Stores value at the end of a code of length bits; the first code bit is bit 15 of code.
    // False when the path runs through a node that already holds a value (nodes made on the
    // way stay) and for codes longer than 16 bits (nothing changes). A code that ends on a
    // node holding a value replaces it.
    [[nodiscard]] bool insertLeaf(unsigned length, std::uint16_t code, std::uint32_t value);
    // The code of a leaf holding value, bits accumulated most significant first (call with
    // depth 0 and code 0); 0xFFFFFFFF when none holds it or the code found is above 9999.
    std::uint32_t findCorrespondingCode(unsigned depth, std::uint32_t code,
                                        std::uint32_t value) const;
    bool containsValue(std::uint32_t value) const;
    // Diagnosis: "(depth, 0xcode ~ 0xvalue ~ value) " for every leaf whose value is at most
    // 999, left subtree first.
    void dump(std::ostream& out) const;
    // Walks from this node one bit per level down to a leaf and answers its value; a lone
    // leaf reads nothing. Past the end of the data the walk reads what the source hands out
    // there.
    template <class Source>
    std::uint32_t parseCode(cBitWiseParser<Source>& reader) const;

private:
    void dump(std::ostream& out, unsigned depth, std::uint32_t code) const;

    std::uint32_t mValue = no_value;
    std::vector<cTableLeaf> mChildren;
};

// A compression table: four header words no decoder reads and the root of its code tree.
class cCompressionTable
{
public:
    cCompressionTable();
    cCompressionTable(const cCompressionTable& other);
    cCompressionTable& operator=(const cCompressionTable& other);
    cCompressionTable(cCompressionTable&& other) noexcept;
    cCompressionTable& operator=(cCompressionTable&& other) noexcept;
    ~cCompressionTable();

    const cTableLeaf& root() const { return mRoot; }
    // For building the tree; drops the lookup made from the old one, so take it anew for
    // every change made after a decoder read the table.
    cTableLeaf& root();
    // The decoding table of the tree, made on first use and kept until the tree changes.
    // Like the rest of the model it is not locked: loads of one data file never overlap.
    const cCodeLookup& lookup() const;

    std::array<std::uint32_t, 4> mHeaderWords{};

private:
    cTableLeaf mRoot;
    mutable std::shared_ptr<const cCodeLookup> mLookup;
};

// The words of a variable header; 0xFFFFFFFF where the header did not set them.
struct cVariableHeader
{
    std::uint32_t type = cTableLeaf::no_value;
    std::uint32_t spare = cTableLeaf::no_value;   // never set
    std::uint32_t small1 = cTableLeaf::no_value;  // small1 to small3: type 6 only
    std::uint32_t small2 = cTableLeaf::no_value;
    std::uint32_t small3 = cTableLeaf::no_value;
    std::uint32_t count = cTableLeaf::no_value;
    std::uint32_t length1 = cTableLeaf::no_value;
    std::uint32_t length2 = cTableLeaf::no_value;
};

// One section of an analysis: its compression tables by table number (1 incidence codes,
// 2 value prefixes, 3 repeat lengths, 4 value sizes, 5 data bytes, 10 variable types, 11
// element counts, 12 further header sizes) and the logic tables, of which table 5 is the
// data table a selector bit may choose.
//
// The decoders read most significant bit first through either reader source with the same
// result; each fails (false) with too few tables, on a code that needs more bits than a
// word holds, on a repeat that reaches before the start of the output, and as soon as it
// reads past the end of the data. Values decoded before a failure stay in the output.
class cSectionData
{
public:
    // The x value (scaled units) at which the section ends.
    double mEndValue = 0.0;
    std::vector<cCompressionTable> mCompressionTables;
    std::vector<cCompressionTable> mLogicCompressionTables;

    // Grows the table list to index + 1 entries when shorter; never shrinks.
    void resizeCompressionTables(unsigned index);
    // Grow the list to index + 1 entries when shorter and store a copy of table at index.
    cCompressionTable& insertCompressionTable(unsigned index, const cCompressionTable& table);
    cCompressionTable& insertLogicCompressionTable(unsigned index, const cCompressionTable& table);

    // ---- bit-level primitives ---------------------------------------------------------------
    // An unsigned number of width bits, most significant first (width mod 8 bits, then whole
    // bytes). False when the read went past the end of the data (result: the bits before it) and
    // for widths above 32 or 64 (nothing read); width 0 reads nothing and succeeds.
    template <class Source>
    [[nodiscard]] bool parseUIntegerReverse(cBitWiseParser<Source>& reader, std::uint32_t& result,
                                            unsigned width) const;
    template <class Source>
    [[nodiscard]] bool parseUIntegerReverse(cBitWiseParser<Source>& reader, std::uint64_t& result,
                                            unsigned width) const;
    // A size: a code c of table; c itself up to 16, else 2^(c - 13) + 1 + the next c - 13
    // bits, in 32 bits. A code needing more than 31 further bits (the empty tree's among
    // them) answers 0xFFFFFFFF without reading them.
    template <class Source>
    std::uint32_t parseSize(cBitWiseParser<Source>& reader, const cCompressionTable& table) const;
    // Bytes of width logic characters at two bits each.
    static std::uint32_t computeLogicByteSize(std::uint32_t width);

    // ---- variable headers and value blocks (sst2_section_decoders.cpp) ----------------------
    // Type, the never-set word, three small values (type 6), count, first and second length.
    template <class Source>
    [[nodiscard]] bool parseVariableWithoutData(cBitWiseParser<Source>& reader, std::uint32_t& type,
                                                std::uint32_t& spare, std::uint32_t& small1,
                                                std::uint32_t& small2, std::uint32_t& small3,
                                                std::uint32_t& count, std::uint32_t& length1,
                                                std::uint32_t& length2) const;
    // As above; types 4 and 5 also pass over their incidence vector and read length1.
    template <class Source>
    [[nodiscard]] bool
    parseVariableImpl(cBitWiseParser<Source>& reader, std::uint32_t& type, std::uint32_t& spare,
                      std::uint32_t& small1, std::uint32_t& small2, std::uint32_t& small3,
                      std::uint32_t& count, std::uint32_t& length1, std::uint32_t& length2) const;
    // The data table of a block: logic table 5 when the section has six logic tables and
    // the selector bit read then is 1, else table 5. Throws cLoggedException
    // "cSectionData::getDataCompressionTable bad table index." without a table 5.
    template <class Source>
    const cCompressionTable& getDataCompressionTable(cBitWiseParser<Source>& reader) const;

    // count non-decreasing 64-bit entries into list (none: only passed over). A repeat length
    // of 0 ends the vector early: list then gets an all-ones word after the last entry.
    template <class Source>
    [[nodiscard]] bool loadIncidencesVector(cBitWiseParser<Source>& reader, std::uint64_t count,
                                            std::uint64_t* list) const;
    // count running values (64-bit words at the start of each stride-byte element of output;
    // none: only passed over) continuing from running, where the last one is stored back.
    // The first skip single entries are decoded but neither delivered nor added.
    template <class Source>
    [[nodiscard]] bool loadLogicValuesType1(cBitWiseParser<Source>& reader, char* output,
                                            std::uint32_t stride, std::uint64_t count,
                                            std::uint32_t skip, std::uint64_t& running) const;
    // An incidence vector of count + skip entries (into list when given), then count
    // doubles as their 64-bit patterns after skip dropped ones.
    template <class Source>
    [[nodiscard]] bool loadDoubleValuesType2Std(cBitWiseParser<Source>& reader,
                                                std::uint64_t* values, std::uint64_t count,
                                                std::uint64_t* list, std::uint32_t skip) const;
    template <class Source>
    [[nodiscard]] bool loadDoubleValuesType3(cBitWiseParser<Source>& reader, std::uint64_t* values,
                                             std::uint64_t count, std::uint32_t skip) const;
    // Running sums of decoded steps into the elements of output (stride bytes each), at most
    // limit of them; with a filter (ascending value indices up to filterLength entries) only
    // the values it names, until an index of count or more drops it.
    template <class Source>
    [[nodiscard]] bool
    loadLogicValuesType2Sweep(cBitWiseParser<Source>& reader, char* output, std::uint32_t stride,
                              std::uint64_t count, std::uint32_t skip, const std::uint64_t* filter,
                              std::uint64_t filterLength, std::uint64_t limit) const;
    // count little-endian integers of elementSize bytes (only a value's own bytes written).
    template <class Source>
    [[nodiscard]] bool loadInt32ValuesType3(cBitWiseParser<Source>& reader, char* output,
                                            std::uint32_t elementSize, std::uint64_t count,
                                            std::uint32_t skip) const;
    // count logic vectors of width characters "0", "1", "X", "Z" each, after an incidence
    // vector of count + skip entries (into list when given).
    template <class Source>
    [[nodiscard]] bool loadLogicValuesType2Std(cBitWiseParser<Source>& reader, char* output,
                                               std::uint32_t width, std::uint64_t count,
                                               std::uint64_t* list, std::uint32_t skip) const;
    template <class Source>
    [[nodiscard]] bool loadLogicValuesType3(cBitWiseParser<Source>& reader, char* output,
                                            std::uint32_t width, std::uint64_t count,
                                            std::uint32_t skip) const;
};

// One analysis: the factor that turns decoded integer x values into x values, a table no
// decoder reads and the sections.
class cAnalysisData
{
public:
    cAnalysisData();

    // The section at index, or its table lists; a plain std::exception when index is not
    // below the number of sections.
    const cSectionData& sectionData(unsigned index) const;
    const std::vector<cCompressionTable>& compressionTables(unsigned index) const;
    const std::vector<cCompressionTable>& logicCompressionTables(unsigned index) const;
    // The same after growing the section list to index + 1 entries when shorter.
    cSectionData& sectionData(unsigned index);
    std::vector<cCompressionTable>& compressionTables(unsigned index);
    std::vector<cCompressionTable>& logicCompressionTables(unsigned index);
    // No sections, scale 1, the analysis table zeroed with an empty root.
    void clear();

    double mScale = 1.0;
    cCompressionTable mAnalysisTable;
    std::vector<cSectionData> mSections;
};

}  // namespace SST2FileData

// The SST2 model of one data file, owned by its record (cFileDbSupport::getSST2FileDataPtr).
// A design-file reader fills it through the builders; the loaders only read it.
//
// The loaders decode all values of one curve described by its two entry lists (first and
// second words of its recorded entries) and answer ok or failed: on a wrong list length, an
// analysis or section index out of range, a header that cannot be read or has type 6 to 8, a
// kind or type the loader does not decode, a decoder that fails, or a block read beyond its
// end position. Integer x values become doubles times the analysis's scale. They move the
// reader of the data file: loads of one file must not overlap.
class cSST2FileData
{
public:
    using cAnalysisData = SST2FileData::cAnalysisData;

    // The analysis at index; a plain std::exception when index is not below the number.
    const cAnalysisData& analysisData(unsigned index) const;
    // Grows the list with cleared analyses to index + 1 entries when shorter.
    cAnalysisData& analysisData(unsigned index);

    // Curves without parameter sweep: count doubles; both lists of length 2n + 1 (word 0 the
    // analysis index, then per section block position and value count, and end position and
    // skip count).
    template <class Source>
    returnCode loadDoubleValues(cBitWiseParser<Source>& reader, unsigned kind, double* values,
                                std::uint64_t count, const std::vector<std::uint64_t>& first,
                                const std::vector<std::uint64_t>& second) const;
    // Swept curves (lists of 7v + 1 and 6v + 1 words for v block groups): count x and count
    // y doubles; appended tells whether the slot behind the values loaded holds a value
    // (the end point of the last section, or all count values loaded).
    template <class Source>
    returnCode loadParameterizedDoubleValues(cBitWiseParser<Source>& reader, unsigned kind,
                                             double* x, double* y, std::uint64_t count,
                                             const std::vector<std::uint64_t>& first,
                                             const std::vector<std::uint64_t>& second,
                                             bool& appended) const;
    // One buffer of count x values (xStride bytes each, at least 8; doubles afterwards)
    // followed by count integers of yStride bytes.
    template <class Source>
    returnCode
    loadParameterizedIntValues(cBitWiseParser<Source>& reader, unsigned kind, char* buffer,
                               std::uint32_t xStride, std::uint32_t yStride, std::uint64_t count,
                               const std::vector<std::uint64_t>& first,
                               const std::vector<std::uint64_t>& second, bool& appended) const;
    // As above with logic vectors of yStride characters.
    template <class Source>
    returnCode loadParameterizedLogicVecorValues(cBitWiseParser<Source>& reader, unsigned kind,
                                                 char* buffer, std::uint32_t xStride,
                                                 std::uint32_t yStride, std::uint64_t count,
                                                 const std::vector<std::uint64_t>& first,
                                                 const std::vector<std::uint64_t>& second,
                                                 bool& appended) const;

    std::vector<cAnalysisData> mAnalyses;
};

}  // namespace qv3
