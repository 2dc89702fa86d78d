// The input layout of the fuzz target sst2_decoders and its fixed model, shared with the test
// that writes the target's seeds. Header only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sst2_test_encoder.h"
#include "wave_parser/sst2/sst2_file_data.h"

namespace qvtest::sst2
{

// What one input runs.
enum class fuzzTarget : unsigned
{
    headerWithoutData,
    headerWithData,
    incidences,
    running,
    doubles2,
    doubles3,
    sweep,
    integers,
    logic2,
    logic3,
    dataTable,
    loadDoubles,
    loadSweptDoubles,
    loadSweptIntegers,
    loadSweptLogic,
    targets
};

// Layout: target, flags (bit 0 the stream reader; bits 1 and 2 the section of the decoders,
// see fuzzSection; bit 3 no list or output where a decoder takes none),
// count (2 bytes, little-endian, below 513), skip (below 9), size (strides and widths), kind
// (60 + 0 to 15), the word counts of the two entry lists (below 24 each), their words (4
// bytes each, little-endian; a word with its top bit set is repeated in the high half),
// then the file's bytes.
struct cFuzzInput
{
    fuzzTarget target = fuzzTarget::headerWithoutData;
    unsigned flags = 0;
    unsigned count = 0;
    unsigned skip = 0;
    unsigned size = 0;
    unsigned kind = 65;
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> second;
    std::string file;

    static constexpr std::size_t fixed_bytes = 9;

    std::string bytes() const
    {
        std::string out;
        out.push_back(static_cast<char>(target));
        out.push_back(static_cast<char>(flags));
        out.push_back(static_cast<char>(count & 0xFF));
        out.push_back(static_cast<char>(count >> 8));
        out.push_back(static_cast<char>(skip));
        out.push_back(static_cast<char>(size));
        out.push_back(static_cast<char>(kind - 60));
        out.push_back(static_cast<char>(first.size()));
        out.push_back(static_cast<char>(second.size()));
        for (const std::vector<std::uint32_t>* list : {&first, &second}) {
            for (std::uint32_t w : *list) {
                for (unsigned i = 0; i < 4; ++i)
                    out.push_back(static_cast<char>(w >> (8 * i)));
            }
        }
        return out + file;
    }

    // False when the input is too short for its lists.
    static bool parse(const std::uint8_t* data, std::size_t size, cFuzzInput& in)
    {
        if (size < fixed_bytes)
            return false;
        in.target = static_cast<fuzzTarget>(data[0] % static_cast<unsigned>(fuzzTarget::targets));
        in.flags = data[1];
        in.count = (data[2] | (data[3] << 8)) % 513;
        in.skip = data[4] % 9;
        in.size = data[5];
        in.kind = 60 + data[6] % 16;
        const std::size_t n1 = data[7] % 24;
        const std::size_t n2 = data[8] % 24;
        std::size_t at = fixed_bytes;
        if (size < at + 4 * (n1 + n2))
            return false;
        for (auto [list, n] : {std::pair{&in.first, n1}, std::pair{&in.second, n2}}) {
            list->clear();
            for (std::size_t i = 0; i < n; ++i, at += 4)
                list->push_back(static_cast<std::uint32_t>(data[at] | (data[at + 1] << 8) |
                                                           (data[at + 2] << 16)) |
                                (static_cast<std::uint32_t>(data[at + 3]) << 24));
        }
        in.file.assign(reinterpret_cast<const char*>(data + at), size - at);
        return true;
    }

    static std::vector<std::uint64_t> words(const std::vector<std::uint32_t>& list)
    {
        std::vector<std::uint64_t> out;
        for (std::uint32_t w : list)
            out.push_back((w & 0x80000000u) != 0 ? (std::uint64_t{w} << 32) | w : w);
        return out;
    }
};

// Analysis 0: a section with 13 tables and six logic tables (a selector bit per data table)
// and one with 13 tables, scale 1e-9, ending at 1 and 2. Analysis 1 has no sections.
// Analysis 2: a section with 12 tables and an undefined type table and one with 7 tables.
inline qv3::cSST2FileData fuzzModel(const cBooks& books)
{
    qv3::cSST2FileData data;
    qv3::SST2FileData::cAnalysisData& first = data.analysisData(0);
    first.mScale = 1e-9;
    first.mSections.push_back(standardSection(books, 13, 6, 1.0));
    first.mSections.push_back(standardSection(books, 13, 0, 2.0));
    data.analysisData(1);
    qv3::SST2FileData::cSectionData undefined = standardSection(books, 12, 0, 3.0);
    qv3::SST2FileData::cCompressionTable oneBit;
    static_cast<void>(oneBit.root().insertLeaf(0, 0, 1000000));
    undefined.insertCompressionTable(10, oneBit);
    data.analysisData(2).mSections.push_back(undefined);
    data.analysisData(2).mSections.push_back(standardSection(books, 7, 0, 4.0));
    return data;
}

// The section the decoders of an input read: 0 and 1 of analysis 0, 0 and 1 of analysis 2.
inline const qv3::SST2FileData::cSectionData& fuzzSection(const qv3::cSST2FileData& data,
                                                          unsigned flags)
{
    const unsigned pick = (flags >> 1) & 3;
    return data.analysisData(pick < 2 ? 0 : 2).mSections[pick & 1];
}

}  // namespace qvtest::sst2
