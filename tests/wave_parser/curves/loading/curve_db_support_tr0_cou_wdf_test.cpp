// TR0 values carried across the gaps between blocks, COU records and WDF sweep record
// chains, each through the stream and the mapped reader.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "../../support/block_reader_support.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace curve_db_support_tr0_cou_wdf_test
{

namespace
{

using namespace qvtest;
using qv3::cCurvePlotVariable;
using qv3::returnCode;

constexpr std::uint64_t max64 = std::numeric_limits<std::uint64_t>::max();

template <class Source>
class Tr0CouWdf : public cBlockReaderTest<Source>
{};
TYPED_TEST_SUITE(Tr0CouWdf, cBitSources, cBitSourceNames);

// A file of 400 bytes whose float at position p holds p.
std::string positionsAsFloats()
{
    cBytes bytes;
    for (int p = 0; p < 400; p += 4)
        bytes.le(static_cast<float>(p));
    return bytes.str();
}

// Blocks (100, 200) and (240, 400), first value at 192, step 8: the values lie at 192,
// 240, 248, ...: position 200 is carried to 240. Running past the last block fails.
TYPED_TEST(Tr0CouWdf, Tr0ValuesAcrossBlocks)
{
    cBitSource<TypeParam> source(positionsAsFloats());
    qv3::cFileDbSupport file("unused", qv3::fileDbSupport::db_tr0_binary);
    file.mBlockTable = {100, 200, 240, 400};
    struct cCase
    {
        std::uint64_t count;
        returnCode result;
        std::vector<float> positions;
    };
    const cCase cases[] = {
        {3, returnCode::ok, {192, 240, 248}},
        {21, returnCode::ok, {192, 240, 248, 256, 264, 272, 280, 288, 296, 304, 312,
                              320, 328, 336, 344, 352, 360, 368, 376, 384, 392}},
        {22, returnCode::failed, {192, 240, 248}},
        {0, returnCode::ok, {}},
    };
    for (const cCase& c : cases) {
        cCurvePlotVariable curve(&file, nullptr, "v");
        float* values = prepareValues<float>(curve, c.count);
        curve.addDbEntry(192, 8);
        curve.addDbEntry(0, 0);
        EXPECT_EQ(curve.loadDataFromTr0Bin(source.parser, values), c.result) << c.count;
        for (std::size_t i = 0; i < c.positions.size(); ++i)
            EXPECT_EQ(valueOf<float>(curve, i), c.positions[i]) << c.count << " value " << i;
        EXPECT_TRUE(untouchedFrom<float>(curve, c.count)) << c.count;
    }
}

// Complex values of 4-byte parts: a real part at 196 in a block ending at 200 has its
// imaginary part at the start of the next block; the next value's real part lies one step
// after the real part less the part width.
TYPED_TEST(Tr0CouWdf, Tr0ComplexValuesAcrossBlocks)
{
    cBitSource<TypeParam> source(positionsAsFloats());
    qv3::cFileDbSupport file("unused", qv3::fileDbSupport::db_tr0_binary);
    file.mBlockTable = {100, 200, 240, 400};
    cCurvePlotVariable curve(&file, nullptr, "v");
    float* values = prepareValues<float>(curve, 4);
    curve.setDbSize(2);
    curve.addDbEntry(196, 12);
    curve.addDbEntry(0, 0);
    EXPECT_EQ(curve.loadDataFromTr0BinComplex(source.parser, values), returnCode::ok);
    const float expected[] = {196, 240, 248, 252};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(valueOf<float>(curve, i), expected[i]) << i;
    EXPECT_TRUE(untouchedFrom<float>(curve, 4));
}

// Structural faults of TR0 entries and block lists, and positions near 2^64.
TYPED_TEST(Tr0CouWdf, Tr0Faults)
{
    cBitSource<TypeParam> source(positionsAsFloats());
    struct cCase
    {
        const char* what;
        std::vector<std::uint64_t> table;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> entries;
        returnCode result;
        std::uint64_t stored;
    };
    const cCase cases[] = {
        {"three entries", {0, 400}, {{0, 4}, {0, 0}, {0, 0}}, returnCode::failed, 0},
        {"odd block list", {0, 400, 500}, {{0, 4}, {0, 0}}, returnCode::failed, 0},
        {"block past the list", {0, 400}, {{0, 4}, {2, 0}}, returnCode::failed, 0},
        {"block index near 2^32", {0, 400}, {{0, 4}, {0xFFFFFFFEull, 0}}, returnCode::failed, 0},
        {"block index near 2^64", {0, 400}, {{0, 4}, {max64 - 1, 0}}, returnCode::failed, 0},
        {"step near 2^64", {0, 400}, {{0, max64}, {0, 0}}, returnCode::failed, 1},
        {"block end past the file", {0, 1000}, {{392, 4}, {0, 0}}, returnCode::ok, 2},
        {"block start near 2^64",
         {0, 8, max64 - 2, max64},
         {{4, 8}, {0, 0}},
         returnCode::failed,
         1},
    };
    for (const cCase& c : cases) {
        qv3::cFileDbSupport file("unused", qv3::fileDbSupport::db_tr0_binary);
        file.mBlockTable = c.table;
        cCurvePlotVariable curve(&file, nullptr, "v");
        float* values = prepareValues<float>(curve, 3);
        for (auto [offset, size] : c.entries)
            curve.addDbEntry(offset, size);
        EXPECT_EQ(curve.loadDataFromTr0Bin(source.parser, values), c.result) << c.what;
        if (c.result == returnCode::ok) {
            EXPECT_EQ(curve.getDbSize(), c.stored) << c.what;
        }
        EXPECT_TRUE(untouchedFrom<float>(curve, c.stored)) << c.what;
    }
    cCurvePlotVariable orphan;
    float* values = prepareValues<float>(orphan, 1);
    orphan.addDbEntry(0, 4);
    orphan.addDbEntry(0, 0);
    EXPECT_EQ(orphan.loadDataFromTr0Bin(source.parser, values), returnCode::failed);
}

// COU: 3 records of 4 values with a count of 10 read 4, 4 and 2; fewer values than the
// count lower it; little- and big-endian records.
TYPED_TEST(Tr0CouWdf, CouRecords)
{
    cBytes little;
    cBytes big;
    for (int r = 0; r < 3; ++r) {
        little.text("hdr");
        big.text("hdr");
        for (int i = 0; i < 4; ++i) {
            little.le(10.0 * r + i);
            big.be(10.0 * r + i);
        }
        little.text("tail");
        big.text("tail");
    }
    const double all[] = {0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23};
    for (bool bigEndian : {false, true}) {
        cBitSource<TypeParam> source(bigEndian ? big.str() : little.str());
        for (std::uint64_t count : {10u, 20u}) {
            cCurvePlotVariable curve;
            double* values = prepareValues<double>(curve, count);
            curve.addDbEntry(3, 39);
            curve.addDbEntry(4, 3);
            EXPECT_EQ(bigEndian ? curve.loadDataFromCou47DbBig(source.parser, values)
                                : curve.loadDataFromCou47DbLittle(source.parser, values),
                      returnCode::ok);
            const std::uint64_t stored = std::min<std::uint64_t>(count, 12);
            EXPECT_EQ(curve.getDbSize(), stored);
            for (std::uint64_t i = 0; i < stored; ++i)
                EXPECT_EQ(valueOf<double>(curve, i), all[i]) << bigEndian << " " << i;
            EXPECT_TRUE(untouchedFrom<double>(curve, stored));
        }
    }
}

// COU faults: the number of entries, record counts near 2^64 with nothing per record,
// strides and positions that leave the file.
TYPED_TEST(Tr0CouWdf, CouFaults)
{
    cBytes bytes;
    for (int i = 0; i < 4; ++i)
        bytes.le(static_cast<float>(i));
    cBitSource<TypeParam> source(bytes.str());
    struct cCase
    {
        const char* what;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> entries;
        returnCode result;
        std::uint64_t stored;
    };
    const cCase cases[] = {
        {"three entries", {{0, 4}, {1, 2}, {0, 0}}, returnCode::failed, 0},
        {"no records", {{0, 4}, {1, 0}}, returnCode::ok, 0},
        {"nothing per record, 2^64 - 1 records", {{0, 4}, {0, max64}}, returnCode::ok, 0},
        {"records past the file", {{4, 8}, {1, max64}}, returnCode::ok, 2},
        {"stride near 2^32 (low 32 bits used)", {{0, (1ull << 32) | 4}, {1, 5}}, returnCode::ok, 4},
        {"position near 2^64", {{max64 - 3, 4}, {2, 2}}, returnCode::ok, 0},
    };
    for (const cCase& c : cases) {
        cCurvePlotVariable curve;
        float* values = prepareValues<float>(curve, 5);
        for (auto [offset, size] : c.entries)
            curve.addDbEntry(offset, size);
        EXPECT_EQ(curve.loadDataFromCou47DbLittle(source.parser, values), c.result) << c.what;
        if (c.result == returnCode::ok) {
            EXPECT_EQ(curve.getDbSize(), c.stored) << c.what;
        }
        EXPECT_TRUE(untouchedFrom<float>(curve, c.stored)) << c.what;
    }
}

// One WDF record: next position, tag, type and payload length, payload.
cBytes wdfRecord(std::uint64_t next, std::uint32_t type, const cBytes& payload,
                 std::uint32_t tag = 0x40000000)
{
    cBytes bytes;
    bytes.le(next).le(tag).le(static_cast<std::uint32_t>((type << 16) | payload.size()));
    return bytes.text(payload.str());
}

// A chain of a sweep record of 12 bytes, a record of another type and a sweep record of 8
// bytes yields 5 floats; the chain ends at the count or where it would not move forward.
TYPED_TEST(Tr0CouWdf, WdfSweepChains)
{
    cBytes bytes;
    bytes.fillTo(8, 'x');
    bytes.text(wdfRecord(36, 384, cBytes().le(1.0f).le(2.0f).le(3.0f)).str());  // 8 to 36
    bytes.text(wdfRecord(64, 7, cBytes().le(9.0f).le(9.0f).le(9.0f)).str());    // 36 to 64
    bytes.text(wdfRecord(0, 384, cBytes().le(4.0f).le(5.0f)).str());            // 64 to 88
    bytes.text(wdfRecord(8, 384, cBytes().le(6.0f)).str());                     // 88: loops
    ASSERT_EQ(bytes.size(), 108u);
    cBitSource<TypeParam> source(bytes.str());
    struct cCase
    {
        const char* what;
        std::uint64_t first;
        std::uint64_t count;
        returnCode result;
        std::vector<float> expected;
    };
    const cCase cases[] = {
        {"chain of three", 8, 8, returnCode::ok, {1, 2, 3, 4, 5}},
        {"stops at the count", 8, 4, returnCode::ok, {1, 2, 3, 4}},
        {"looping chain", 88, 8, returnCode::ok, {6}},
        {"first position 0", 0, 8, returnCode::ok, {}},
        {"wrong tag", 9, 8, returnCode::failed, {}},
        {"past the end", 500, 8, returnCode::failed, {}},
        {"near 2^64", max64 - 4, 8, returnCode::failed, {}},
    };
    for (const cCase& c : cases) {
        cCurvePlotVariable curve;
        float* values = prepareValues<float>(curve, c.count);
        curve.addDbEntry(c.first, 0);
        EXPECT_EQ(curve.loadDataFromWdfSweepFloat(source.parser, values), c.result) << c.what;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(valueOf<float>(curve, i), c.expected[i]) << c.what << " " << i;
        if (c.result == returnCode::ok) {
            EXPECT_EQ(curve.getDbSize(), c.expected.size()) << c.what;
        }
        EXPECT_TRUE(untouchedFrom<float>(curve, c.expected.size())) << c.what;
    }

    // A tag with any bit besides 0x40000000 fails.
    cBitSource<TypeParam> tagged(
        cBytes().fillTo(4).text(wdfRecord(0, 384, cBytes().le(1.0f), 0x40000001).str()).str());
    cCurvePlotVariable curve;
    float* values = prepareValues<float>(curve, 1);
    curve.addDbEntry(4, 0);
    EXPECT_EQ(curve.loadDataFromWdfSweepFloat(tagged.parser, values), returnCode::failed);
    EXPECT_TRUE(untouchedFrom<float>(curve, 0));
}

}  // namespace

}  // namespace curve_db_support_tr0_cou_wdf_test
