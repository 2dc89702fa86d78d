// Every block reader over entries a broken or hostile file could record: positions and
// sizes near 2^64, blocks past the end of the file, counts larger than the data. None may
// store past the value count, raise it, or read outside the file.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "../../support/block_reader_support.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "wave_parser/curves/types/int128.h"

namespace curve_db_support_hostile_test
{

namespace
{

using namespace qvtest;
using qv3::cCurvePlotVariable;
using qv3::double_complex;
using qv3::returnCode;
namespace codes = qv3::curvePlotProperties;

constexpr std::uint64_t max64 = std::numeric_limits<std::uint64_t>::max();

// Entry lists: each pair is repeated to fill six entries (whole TDMS triples and pairs).
const std::vector<std::vector<std::pair<std::uint64_t, std::uint64_t>>>& hostileEntries()
{
    static const std::vector<std::vector<std::pair<std::uint64_t, std::uint64_t>>> lists = {
        {{max64, max64}},
        {{max64 - 1, 1}},
        {{0, max64}},
        {{1, max64}, {max64, 0}, {0, 18}},
        {{std::uint64_t{1} << 63, std::uint64_t{1} << 63}},
        {{60, 1000}},
        {{0, 3}, {2, 1000}, {0, 18}},
        {{0, 0}},
        {{max64 - 7, 8}, {16, 16}, {8, 0x0000000100000012ull}},
    };
    return lists;
}

// Bytes that pass the first checks of several layouts: WDB15 and kind-1 markers, tags of
// WDF records, values of every width.
std::string hostileBytes()
{
    cBytes bytes;
    bytes.bytes({0x40, 0x70, 2, 20, 0xFF, 0xFF, 0xFF, 0xFF, 0, 2, 9, 0x40, 0x70, 6, 18, 0xFF});
    bytes.le<std::uint64_t>(8).le<std::uint32_t>(0x40000000u).le<std::uint32_t>(0x0180FFFFu);
    bytes.bytes({0x70, 0, 18, 2, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    return bytes.str();
}

template <class Source>
class HostileEntries : public cBlockReaderTest<Source>
{};
TYPED_TEST_SUITE(HostileEntries, cBitSources, cBitSourceNames);

// Runs read(curve, values, second, secondValues) for every entry list and count; values
// are T, points hold perPoint of them.
template <typename T, class Read>
void checkReader(const char* name, qv3::cFileDbSupport& file, Read read, unsigned perPoint = 1)
{
    for (const auto& list : hostileEntries()) {
        for (std::uint64_t count : {0u, 1u, 3u, 40u}) {
            cCurvePlotVariable curve(&file, nullptr, "v");
            cCurvePlotVariable second(&file, nullptr, "v");
            T* values = prepareValues<T>(curve, count * perPoint);
            T* secondValues = prepareValues<T>(second, count * perPoint);
            curve.setDbSize(count);
            for (unsigned i = 0; i < 6; ++i)
                curve.addDbEntry(list[i % list.size()].first, list[i % list.size()].second);
            static_cast<void>(read(curve, values, second, secondValues));
            EXPECT_LE(curve.getDbSize(), count) << name;
            EXPECT_TRUE(untouchedFrom<T>(curve, count * perPoint)) << name << " count " << count;
            EXPECT_TRUE(untouchedFrom<T>(second, count * perPoint)) << name << " count " << count;
        }
    }
}

TYPED_TEST(HostileEntries, NoReaderLeavesItsBounds)
{
    cBitSource<TypeParam> source(hostileBytes());
    auto& p = source.parser;
    qv3::cFileDbSupport file("unused", qv3::fileDbSupport::db_wdb);
    file.mBlockTable = {0, 8, 16, 24, max64 - 2, max64};
    using V = cCurvePlotVariable;

    checkReader<double>("raw blocks", file,
                        [&](V& c, double* v, V&, double*) { return c.getBlockOfDataAny(p, v); });
    checkReader<double>("parameterized blocks", file, [&](V& c, double* v, V&, double* y) {
        return c.getBlockOfDataDoubleParameterized(p, v, y);
    });
    checkReader<double>("multi-file blocks", file, [&](V& c, double* v, V&, double*) {
        return c.getSeveralMultiFileBlocksOfDataReverse(p, v);
    });
    for (auto code :
         {codes::data_double, codes::data_float, codes::data_int_8, codes::data_unclear})
        checkReader<double>("TDMS", file, [&](V& c, double* v, V&, double*) {
            const returnCode little = c.loadDataFromTdmsDb(p, v, code);
            return little == returnCode::ok ? c.loadDataFromTdmsDbBigEndian(p, v, code) : little;
        });
    checkReader<double_complex>("TDMS complex", file,
                                [&](V& c, double_complex* v, V&, double_complex*) {
                                    return c.loadDataFromTdmsDb(p, v, codes::data_unclear);
                                });
    checkReader<qv3::cInt128>(
        "TDMS time stamps", file,
        [&](V& c, qv3::cInt128* v, V&, qv3::cInt128*) { return c.loadDataFromTdmsDbInt128(p, v); });
    checkReader<double>("WDB", file,
                        [&](V& c, double* v, V&, double*) { return c.loadDataFromWdbDb(p, v); });
    file.initDbSupport(qv3::fileDbSupport::db_wdb15);
    file.mBlockTable = {0, 8, 16, 24, max64 - 2, max64};
    checkReader<double>("WDB15", file, [&](V& c, double* v, V&, double* y) {
        static_cast<void>(c.loadDataFromWdb15Db(p, v));
        static_cast<void>(c.loadDataFromWdb15Db(p, v, y));
        return c.loadDataFromWdb15Db(p, v, reinterpret_cast<std::uint8_t*>(y));
    });
    checkReader<float>("WDB19", file, [&](V& c, float* v, V&, float*) {
        static_cast<void>(c.loadDataFromWdb15Db(p, v));
        return c.loadDataFromWdb19Db(p, v);
    });
    checkReader<double>(
        "Smith chart", file,
        [&](V& c, double* v, V&, double*) { return c.loadDataFromWdb15DbSmithChart(p, v); }, 3);
    checkReader<float>("TR0", file, [&](V& c, float* v, V&, float*) {
        static_cast<void>(c.loadDataFromTr0Bin(p, v));
        return returnCode::ok;
    });
    checkReader<float>(
        "TR0 complex", file,
        [&](V& c, float* v, V&, float*) { return c.loadDataFromTr0BinComplex(p, v); }, 2);
    checkReader<double>("COU", file, [&](V& c, double* v, V&, double*) {
        static_cast<void>(c.loadDataFromCou47DbLittle(p, v));
        return c.loadDataFromCou47DbBig(p, v);
    });
    checkReader<float>(
        "WDF", file, [&](V& c, float* v, V&, float*) { return c.loadDataFromWdfSweepFloat(p, v); });

    // Strings: the table grows as needed, but only with chunks that lie in the file.
    for (const auto& list : hostileEntries()) {
        cCurvePlotVariable curve;
        for (unsigned i = 0; i < 6; ++i)
            curve.addDbEntry(list[i % list.size()].first, list[i % list.size()].second);
        static_cast<void>(curve.loadDataFromTdmsDbString(p, curve, false));
        EXPECT_LE(curve.getAllocatedBytes(), 4 * hostileBytes().size());
    }
}

}  // namespace

}  // namespace curve_db_support_hostile_test
