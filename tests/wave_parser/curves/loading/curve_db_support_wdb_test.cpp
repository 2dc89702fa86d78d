// WDB value blocks: the shared block header, plain big-endian blocks of kind 1 and the
// WDB15 blocks of every data type with their plain and compressed sections, each through
// the stream and the mapped reader.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "wave_parser/curves/loading/curve_db_support_source.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "wdb_block_encoder.h"

namespace curve_db_support_wdb_test
{

namespace
{

using namespace qvtest;
using qv3::cCurvePlotVariable;
using qv3::double_complex;
using qv3::returnCode;
namespace codes = qv3::curvePlotProperties;
namespace kinds = qv3::fileDbSupport;

// Blocks laid one after the other; each becomes one entry of a curve.
class cBlockFile
{
public:
    cBlockFile& add(const cBytes& block)
    {
        m_entries.emplace_back(m_bytes.size(), block.size());
        m_bytes.text(block.str());
        return *this;
    }
    void addEntries(cCurvePlotVariable& curve) const
    {
        for (auto [offset, size] : m_entries)
            curve.addDbEntry(offset, size);
    }
    const std::string& str() const { return m_bytes.str(); }

private:
    cBytes m_bytes;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> m_entries;
};

template <class Source>
class WdbBlocks : public cBlockReaderTest<Source>
{};
TYPED_TEST_SUITE(WdbBlocks, cBitSources, cBitSourceNames);

// The header behind the markers: block kind, block size, count, data code and filler.
TYPED_TEST(WdbBlocks, BlockHeaders)
{
    struct cCase
    {
        const char* what;
        cBytes header;
        kinds::db_type fileKind;
        bool accepted;
        std::uint64_t count;
        codes::data_type type;
        std::uint64_t consumed;
    };
    const auto unclear = codes::data_unclear;
    const cCase cases[] = {
        {"kind 0", cBytes().bytes({0, 18, 2, 0}), kinds::db_wdb, true, 512, unclear, 4},
        {"kind 1 file, block size 511", cBytes().bytes({0, 18, 1, 255}), kinds::db_wdb, false, 0,
         unclear, 4},
        {"kind 2 file, block size 511", cBytes().bytes({0, 18, 1, 255}), kinds::db_wdb15, true, 511,
         unclear, 4},
        {"double with filler 0 0 9", cBytes().bytes({2, 17, 9, 0, 2, 0, 0, 9}), kinds::db_wdb15,
         true, 9, codes::data_double, 8},
        {"data code 9, no filler", cBytes().bytes({4, 27, 0, 9, 0, 0, 9}), kinds::db_wdb15, true, 3,
         unclear, 4},
        {"second count", cBytes().bytes({3, 18, 2, 0, 25, 0, 8, 9}), kinds::db_wdb15, true, 1,
         codes::data_float, 8},
        {"complex", cBytes().bytes({5, 16, 26, 0, 1, 9}), kinds::db_wdb15, true, 2,
         codes::data_double_complex, 6},
        {"smith chart", cBytes().bytes({2, 30, 0, 12, 9}), kinds::db_wdb15, true, 6,
         codes::data_double_smith_chart, 5},
        {"unknown data code keeps the type", cBytes().bytes({2, 25, 0, 3, 1, 9}), kinds::db_wdb15,
         true, 1, unclear, 6},
        {"filler to the block end", cBytes().bytes({2, 25, 0, 2, 1, 1}), kinds::db_wdb15, false, 1,
         codes::data_double, 6},
        {"x values, double y", cBytes().bytes({6, 17, 5, 0, 2}), kinds::db_wdb15, true, 5,
         codes::data_parameterized_double, 5},
        {"x values, byte y", cBytes().bytes({7, 18, 2, 0, 26, 0, 0}), kinds::db_wdb15, true, 2,
         codes::data_parameterized_discrete, 7},
        {"x values, complex y", cBytes().bytes({6, 25, 0, 1}), kinds::db_wdb15, true, 1,
         codes::data_parameterized_double_complex, 4},
        {"x values, float y", cBytes().bytes({6, 25, 0, 8}), kinds::db_wdb15, true, 1,
         codes::data_reserved_38, 4},
        {"invalid compact types", cBytes().bytes({9, 21, 16}), kinds::db_wdb15, true, 0, unclear,
         2},
    };
    for (const cCase& c : cases) {
        // A byte behind the header shows how far it was read.
        cBitSource<TypeParam> source(cBytes(c.header).bytes({0x55}).str());
        qv3::cFileDbSupport file("unused", c.fileKind);
        cCurvePlotVariable curve(&file, nullptr, "v");
        std::uint64_t count = 77;
        codes::data_type type = unclear;
        EXPECT_EQ(curve.loadDataFromWdbDbHeaderCommon(source.parser, count, type, c.header.size()),
                  c.accepted)
            << c.what;
        if (c.accepted) {
            EXPECT_EQ(count, c.count) << c.what;
            EXPECT_EQ(type, c.type) << c.what;
            EXPECT_EQ(qv3::dbSource::position(source.parser), c.consumed) << c.what;
        }
    }
}

// Kind 1: K 0 with block size 512 (18 2 0) in an entry of 29 bytes holds 3 doubles behind
// its 5 bytes of marker and header; the values are clipped to the count.
TYPED_TEST(WdbBlocks, PlainBlocksOfKind1)
{
    cBlockFile blocks;
    blocks.add(cBytes().bytes({0x70, 0, 18, 2, 0}).be(1.0).be(2.0).be(3.0));
    blocks.add(cBytes().bytes({0x70, 4, 18, 2, 0, 0, 2, 9}).be(4.0).be(5.0));
    cBitSource<TypeParam> source(blocks.str());
    qv3::cFileDbSupport file("unused", kinds::db_wdb);
    for (std::uint64_t count : {5u, 4u, 2u, 9u}) {
        cCurvePlotVariable curve(&file, nullptr, "v");
        double* values = prepareValues<double>(curve, count);
        blocks.addEntries(curve);
        EXPECT_EQ(curve.loadDataFromWdbDb(source.parser, values), returnCode::ok);
        const std::uint64_t stored = std::min<std::uint64_t>(count, 5);
        EXPECT_EQ(curve.getDbSize(), stored);
        for (std::uint64_t i = 0; i < stored; ++i)
            EXPECT_EQ(valueOf<double>(curve, i), i + 1.0);
        EXPECT_TRUE(untouchedFrom<double>(curve, stored));
    }

    cCurvePlotVariable complex(&file, nullptr, "v");
    double_complex* pairs = prepareValues<double_complex>(complex, 3);
    blocks.addEntries(complex);
    EXPECT_EQ(complex.loadDataFromWdbDb(source.parser, pairs), returnCode::ok);
    EXPECT_EQ(complex.getDbSize(), 2u);
    EXPECT_EQ(valueOf<double_complex>(complex, 0), double_complex(1, 2));
    EXPECT_EQ(valueOf<double_complex>(complex, 1), double_complex(4, 5));
}

// Kind-1 faults: a wrong marker or block size fails; a block shorter than its header or
// lying past the end of the file holds nothing.
TYPED_TEST(WdbBlocks, PlainBlockFaults)
{
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    const cBytes good = cBytes().bytes({0x70, 0, 18, 2, 0}).be(1.0);
    const std::string bytes =
        good.str() + cBytes().bytes({0x71, 0, 18, 2, 0, 0x70, 0, 18, 1, 0}).str();
    cBitSource<TypeParam> source(bytes);
    qv3::cFileDbSupport file("unused", kinds::db_wdb);
    struct cCase
    {
        const char* what;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> entries;
        returnCode result;
        std::uint64_t stored;
    };
    const cCase cases[] = {
        {"wrong marker", {{0, 13}, {13, 5}}, returnCode::failed, 1},
        {"block size 256", {{18, 5}}, returnCode::failed, 0},
        {"shorter than its header", {{0, 3}, {0, 13}}, returnCode::ok, 1},
        {"past the end of the file", {{0, 13}, {40, 100}}, returnCode::failed, 1},
        {"entry size near 2^64", {{0, max}}, returnCode::ok, 2},  // the whole file
        {"position near 2^64", {{max, 13}}, returnCode::failed, 0},
    };
    for (const cCase& c : cases) {
        cCurvePlotVariable curve(&file, nullptr, "v");
        double* values = prepareValues<double>(curve, 4);
        for (auto [offset, size] : c.entries)
            curve.addDbEntry(offset, size);
        EXPECT_EQ(curve.loadDataFromWdbDb(source.parser, values), c.result) << c.what;
        if (c.result == returnCode::ok) {
            EXPECT_EQ(curve.getDbSize(), c.stored) << c.what;
        }
        EXPECT_TRUE(untouchedFrom<double>(curve, c.stored)) << c.what;
        if (c.stored != 0) {
            EXPECT_EQ(valueOf<double>(curve, 0), 1.0) << c.what;
        }
    }
}

// WDB15 double blocks: a compressed section of the header's count, a single plain value
// behind K 3 with a second count of 25 (one value); a block past the count fails and keeps
// the blocks before.
TYPED_TEST(WdbBlocks, Wdb15DoubleBlocks)
{
    std::vector<double> many(512);
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i] = std::sin(0.01 * static_cast<double>(i));
    cBlockFile blocks;
    blocks.add(cBytes(wdb15Header(2, 3, 2)).text(doubleSection({0.5, 0.75, 1.0}, 1).str()));
    blocks.add(cBytes(wdb15Header(3, 1, 2)).be(-2.0));
    blocks.add(cBytes(wdb15Header(4, 512, 9)).text(doubleSection(many, 4).str()));
    cBitSource<TypeParam> source(blocks.str());
    qv3::cFileDbSupport file("unused", kinds::db_wdb15);

    cCurvePlotVariable curve(&file, nullptr, "v");
    double* values = prepareValues<double>(curve, 516);
    blocks.addEntries(curve);
    EXPECT_EQ(curve.loadDataFromWdb15Db(source.parser, values), returnCode::ok);
    EXPECT_EQ(valueOf<double>(curve, 0), 0.5);
    EXPECT_EQ(valueOf<double>(curve, 2), 1.0);
    EXPECT_EQ(valueOf<double>(curve, 3), -2.0);
    for (std::size_t i = 0; i < many.size(); ++i)
        ASSERT_EQ(valueOf<double>(curve, 4 + i), many[i]) << i;
    EXPECT_TRUE(untouchedFrom<double>(curve, 516));

    cCurvePlotVariable short_(&file, nullptr, "v");
    values = prepareValues<double>(short_, 515);
    blocks.addEntries(short_);
    EXPECT_EQ(short_.loadDataFromWdb15Db(source.parser, values), returnCode::failed);
    EXPECT_EQ(valueOf<double>(short_, 3), -2.0);
    EXPECT_TRUE(untouchedFrom<double>(short_, 4));
}

// Float blocks: plain (kind 2) or compressed (kind 3); a compressed stream that fails keeps
// the blocks before.
TYPED_TEST(WdbBlocks, Wdb15FloatBlocks)
{
    const std::vector<float> floats = {1.0f, 1.5f, -2.0f, 1e-3f};
    std::vector<std::uint32_t> words;
    for (float f : floats)
        words.push_back(std::bit_cast<std::uint32_t>(f));
    cBlockFile plain;
    plain.add(cBytes(wdb15Header(2, 2, 8)).be(1.0f).be(1.5f));
    plain.add(cBytes(wdb15Header(2, 2, 9)).be(-2.0f).be(1e-3f));
    cBlockFile compressed;
    compressed.add(cBytes(wdb15Header(2, 1, 8)).be(1.0f));
    compressed.add(
        cBytes(wdb15Header(2, 3, 8)).text(wordStream({words[1], words[2], words[3]}, 1).str()));
    compressed.add(cBytes(wdb15Header(2, 4, 8)).be(0u).bytes({3}));
    for (const cBlockFile* blocks : {&plain, &compressed}) {
        cBitSource<TypeParam> source(blocks->str());
        cCurvePlotVariable curve;
        float* values = prepareValues<float>(curve, 8);
        blocks->addEntries(curve);
        const returnCode result = blocks == &plain
                                      ? curve.loadDataFromWdb15Db(source.parser, values)
                                      : curve.loadDataFromWdb19Db(source.parser, values);
        EXPECT_EQ(result, blocks == &plain ? returnCode::ok : returnCode::failed);
        for (std::size_t i = 0; i < floats.size(); ++i)
            EXPECT_EQ(valueOf<float>(curve, i), floats[i]) << i;
        EXPECT_TRUE(untouchedFrom<float>(curve, blocks == &plain ? 4 : 8));

        // Double blocks are not float blocks.
        cCurvePlotVariable other;
        values = prepareValues<float>(other, 8);
        cBlockFile doubles;
        doubles.add(cBytes(wdb15Header(2, 1, 2)).be(1.0));
        cBitSource<TypeParam> doubleSource(doubles.str());
        doubles.addEntries(other);
        EXPECT_EQ(other.loadDataFromWdb15Db(doubleSource.parser, values), returnCode::failed);
        EXPECT_EQ(other.loadDataFromWdb19Db(doubleSource.parser, values), returnCode::failed);
    }
}

// Complex and Smith-chart blocks: plain big-endian pairs and triples.
TYPED_TEST(WdbBlocks, Wdb15ComplexAndSmithChartBlocks)
{
    cBlockFile complexBlocks;
    complexBlocks.add(cBytes(wdb15Header(2, 2, 1)).be(1.0).be(-1.0).be(2.0).be(-2.0));
    cBitSource<TypeParam> complexSource(complexBlocks.str());
    cCurvePlotVariable complex;
    double_complex* pairs = prepareValues<double_complex>(complex, 2);
    complexBlocks.addEntries(complex);
    EXPECT_EQ(complex.loadDataFromWdb15Db(complexSource.parser, pairs), returnCode::ok);
    EXPECT_EQ(valueOf<double_complex>(complex, 0), double_complex(1, -1));
    EXPECT_EQ(valueOf<double_complex>(complex, 1), double_complex(2, -2));

    cBlockFile smithBlocks;
    smithBlocks.add(cBytes(wdb15Header(2, 1, 12)).be(0.1).be(0.2).be(0.3));
    smithBlocks.add(cBytes(wdb15Header(2, 1, 9)).be(0.4).be(0.5).be(0.6));
    cBitSource<TypeParam> smithSource(smithBlocks.str());
    cCurvePlotVariable smith;
    double* triples = prepareValues<double>(smith, 6);
    smith.setDbSize(2);
    smithBlocks.addEntries(smith);
    EXPECT_EQ(smith.loadDataFromWdb15DbSmithChart(smithSource.parser, triples), returnCode::ok);
    const double expected[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(valueOf<double>(smith, i), expected[i]);
    EXPECT_TRUE(untouchedFrom<double>(smith, 6));
}

// Blocks with x values: an x section, a separator ending in a byte 9, then the y values of
// the block's data type.
TYPED_TEST(WdbBlocks, Wdb15BlocksWithXValues)
{
    const std::vector<double> x = {0.0, 0.25, 0.5};
    const cBytes xSection = doubleSection(x, 1);
    const cBytes separator = cBytes().bytes({0x20, 0x20, 9});
    auto block = [&](unsigned kind, int code, const cBytes& y) {
        return cBytes(wdb15Header(kind, 3, code))
            .text(xSection.str())
            .text(separator.str())
            .text(y.str());
    };
    auto checkX = [&](const cCurvePlotVariable& curve) {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(valueOf<double>(curve, i), x[i]);
        EXPECT_TRUE(untouchedFrom<double>(curve, 3));
    };
    {
        cBlockFile blocks;
        blocks.add(block(6, 2, doubleSection({1.0, -1.0, 3.0}, 2)));
        cBitSource<TypeParam> source(blocks.str());
        cCurvePlotVariable xCurve;
        cCurvePlotVariable yCurve;
        double* xs = prepareValues<double>(xCurve, 3);
        double* ys = prepareValues<double>(yCurve, 3);
        blocks.addEntries(xCurve);
        EXPECT_EQ(xCurve.loadDataFromWdb15Db(source.parser, xs, ys), returnCode::ok);
        checkX(xCurve);
        EXPECT_EQ(valueOf<double>(yCurve, 1), -1.0);
        EXPECT_EQ(valueOf<double>(yCurve, 2), 3.0);
    }
    {
        // Float y values, compressed, widened to the doubles of y.
        const std::vector<float> floats = {0.5f, -0.125f, 1e20f};
        std::vector<std::uint32_t> words;
        for (float f : floats)
            words.push_back(std::bit_cast<std::uint32_t>(f));
        cBlockFile blocks;
        blocks.add(block(6, 8, wordStream(words, 4)));
        cBitSource<TypeParam> source(blocks.str());
        cCurvePlotVariable xCurve;
        cCurvePlotVariable yCurve;
        double* xs = prepareValues<double>(xCurve, 3);
        double* ys = prepareValues<double>(yCurve, 3);
        blocks.addEntries(xCurve);
        EXPECT_EQ(xCurve.loadDataFromWdb15Db(source.parser, xs, ys), returnCode::ok);
        checkX(xCurve);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(valueOf<double>(yCurve, i), static_cast<double>(floats[i]));
        EXPECT_TRUE(untouchedFrom<double>(yCurve, 3));
    }
    {
        cBlockFile blocks;
        blocks.add(block(6, 0, cBytes().bytes({130, 0, 1, 0, 0x60})));
        cBitSource<TypeParam> source(blocks.str());
        cCurvePlotVariable xCurve;
        cCurvePlotVariable yCurve;
        double* xs = prepareValues<double>(xCurve, 3);
        std::uint8_t* ys = prepareValues<std::uint8_t>(yCurve, 3);
        blocks.addEntries(xCurve);
        EXPECT_EQ(xCurve.loadDataFromWdb15Db(source.parser, xs, ys), returnCode::ok);
        checkX(xCurve);
        EXPECT_EQ(valueOf<std::uint8_t>(yCurve, 0), 0);
        EXPECT_EQ(valueOf<std::uint8_t>(yCurve, 1), 1);
        EXPECT_EQ(valueOf<std::uint8_t>(yCurve, 2), 1);
    }
    {
        cBlockFile blocks;
        blocks.add(block(6, 1, cBytes().be(1.0).be(2.0).be(3.0).be(4.0).be(5.0).be(6.0)));
        cBitSource<TypeParam> source(blocks.str());
        cCurvePlotVariable xCurve;
        cCurvePlotVariable yCurve;
        double* xs = prepareValues<double>(xCurve, 3);
        double_complex* ys = prepareValues<double_complex>(yCurve, 3);
        blocks.addEntries(xCurve);
        EXPECT_EQ(xCurve.loadDataFromWdb15Db(source.parser, xs, ys), returnCode::ok);
        checkX(xCurve);
        EXPECT_EQ(valueOf<double_complex>(yCurve, 2), double_complex(5, 6));
    }
}

// Faults of WDB15 blocks: markers, a data type the reader does not take, a separator
// running to the block end, a block past the end of the file or near 2^64.
TYPED_TEST(WdbBlocks, Wdb15BlockFaults)
{
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    const cBytes good = cBytes(wdb15Header(6, 1, 2)).be(1.0).bytes({9}).be(2.0);
    cBytes bytes = good;
    bytes.text(cBytes(wdb15Header(6, 1, 2)).be(1.0).bytes({1, 2, 3}).str());
    const std::uint64_t noSeparator = good.size();
    bytes.bytes({0x40, 0x71, 6});
    cBitSource<TypeParam> source(bytes.str());
    struct cCase
    {
        const char* what;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> entries;
    };
    const cCase cases[] = {
        {"wrong marker", {{0, good.size()}, {bytes.size() - 3, 3}}},
        {"separator to the block end",
         {{0, good.size()}, {noSeparator, bytes.size() - 3 - noSeparator}}},
        {"past the end of the file", {{0, good.size()}, {bytes.size(), 30}}},
        {"near 2^64", {{0, good.size()}, {max - 2, max}}},
    };
    for (const cCase& c : cases) {
        cCurvePlotVariable xCurve;
        cCurvePlotVariable yCurve;
        double* xs = prepareValues<double>(xCurve, 4);
        double* ys = prepareValues<double>(yCurve, 4);
        for (auto [offset, size] : c.entries)
            xCurve.addDbEntry(offset, size);
        EXPECT_EQ(xCurve.loadDataFromWdb15Db(source.parser, xs, ys), returnCode::failed) << c.what;
        EXPECT_EQ(valueOf<double>(xCurve, 0), 1.0) << c.what;
        EXPECT_EQ(valueOf<double>(yCurve, 0), 2.0) << c.what;
    }
    // A parameterized block is no plain double block, and the reverse.
    cCurvePlotVariable plain;
    double* values = prepareValues<double>(plain, 4);
    plain.addDbEntry(0, good.size());
    EXPECT_EQ(plain.loadDataFromWdb15Db(source.parser, values), returnCode::failed);
    cBitSource<TypeParam> doubleSource(cBytes(wdb15Header(2, 1, 2)).be(1.0).str());
    cCurvePlotVariable xCurve;
    cCurvePlotVariable yCurve;
    double* xs = prepareValues<double>(xCurve, 4);
    double* ys = prepareValues<double>(yCurve, 4);
    xCurve.addDbEntry(0, 20);
    EXPECT_EQ(xCurve.loadDataFromWdb15Db(doubleSource.parser, xs, ys), returnCode::failed);
}

}  // namespace

}  // namespace curve_db_support_wdb_test
