// The SST2 loaders: entry list checks, blocks section by section with their end positions
// and skip counts, the kinds and variable types, integer x values times the scale, swept
// curves with their end point, and the per-curve loader on a data file; each case through
// both reader sources.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sst2_test_encoder.h"
#include "support/bit_source.h"
#include "support/temporary_directory.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "wave_parser/sst2/sst2_file_data.h"

namespace sst2_file_data_load_test
{

namespace
{

using qv3::cCurvePlotDataType;
using qv3::cCurvePlotVariable;
using qv3::cFileDbSupport;
using qv3::cSST2FileData;
using qv3::returnCode;
using qvtest::cBitSource;
using qvtest::sst2::cBooks;
using qvtest::sst2::cEncoder;
using qvtest::sst2::standardSection;
using words = std::vector<std::uint64_t>;
namespace kinds = qv3::fileDbSupport;
namespace codes = qv3::curvePlotProperties;

constexpr double untouched = -777.0;

// A file of byte-aligned blocks.
struct cFile
{
    explicit cFile(const cBooks& b) : books(b) {}

    struct cPlace
    {
        std::uint64_t position;
        std::uint64_t end;
    };
    cPlace block(const std::function<void(cEncoder&)>& write)
    {
        cEncoder e(books);
        write(e);
        const cPlace place{bytes.size(), bytes.size() + e.out.str().size()};
        bytes += e.out.str();
        return place;
    }
    // Bytes behind the blocks, so that reading past a block's end still finds data.
    std::string contents() const { return bytes + std::string(16, '\x55'); }

    const cBooks& books;
    std::string bytes;
};

// The header of a value block without incidences (type 3).
void type3(cEncoder& e)
{
    e.type3Header();
}

void doubles(cEncoder& e, std::initializer_list<double> values)
{
    for (double v : values)
        e.doubleValue(v);
}

template <class Source>
class SST2Load : public ::testing::Test
{
protected:
    // An analysis with n standard sections, ending at 1, 2, ... n.
    cSST2FileData model(unsigned n, double scale = 1.0)
    {
        cSST2FileData data;
        data.analysisData(0).mScale = scale;
        for (unsigned i = 0; i < n; ++i)
            data.analysisData(0).mSections.push_back(standardSection(books, 13, 0, i + 1.0));
        return data;
    }

    returnCode loadDoubles(const cSST2FileData& data, const std::string& bytes, unsigned kind,
                           std::vector<double>& values, std::uint64_t count, const words& first,
                           const words& second)
    {
        cBitSource<Source> source(bytes);
        values.assign(count + 2, untouched);
        return data.loadDoubleValues(source.parser, kind, values.data(), count, first, second);
    }

    const cBooks books;
};
TYPED_TEST_SUITE(SST2Load, qvtest::cBitSources, qvtest::cBitSourceNames);

// ---- curves without sweep -------------------------------------------------------------------------

// Lists of the wrong length or naming no analysis fail before reading; an analysis without
// sections loads nothing; an empty model fails every request.
TYPED_TEST(SST2Load, EntryListChecks)
{
    cSST2FileData data = this->model(1);
    data.analysisData(1);
    cFile file(this->books);
    const auto b = file.block([](cEncoder& e) {
        type3(e);
        doubles(e, {1.0});
    });
    struct cCase
    {
        const char* name;
        words first;
        words second;
        returnCode result;
    };
    const cCase cases[] = {
        {"even first list", {0, b.position}, {0, b.end}, returnCode::failed},
        {"second list shorter", {0, b.position, 1}, {0, b.end}, returnCode::failed},
        {"no such analysis", {2, b.position, 1}, {0, b.end, 0}, returnCode::failed},
        {"analysis index with high bits",
         {(1ull << 32), b.position, 1},
         {0, b.end, 0},
         returnCode::failed},
        {"no block for the section", {0}, {0}, returnCode::failed},
        {"analysis without sections", {1, b.position, 1}, {0, b.end, 0}, returnCode::ok},
        {"empty first list", {}, {}, returnCode::failed},
        {"one block", {0, b.position, 1}, {0, b.end, 0}, returnCode::ok},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> values;
        EXPECT_EQ(
            this->loadDoubles(data, file.contents(), kinds::db_sst2, values, 1, c.first, c.second),
            c.result);
        const bool loaded = c.result == returnCode::ok && !c.first.empty() && c.first[0] == 0;
        EXPECT_EQ(values[0], loaded ? 1.0 : untouched);
        EXPECT_EQ(values[1], untouched);
    }
    std::vector<double> values;
    EXPECT_EQ(this->loadDoubles(cSST2FileData(), file.contents(), kinds::db_sst2, values, 1,
                                {0, b.position, 1}, {0, b.end, 0}),
              returnCode::failed);
}

// A block whose decoding ends exactly at its end position passes; one byte less room fails.
// A skip count above the value count describes no block.
TYPED_TEST(SST2Load, BlockEnds)
{
    const cSST2FileData data = this->model(1);
    cFile file(this->books);
    const auto b = file.block([](cEncoder& e) {
        type3(e);
        doubles(e, {1.0, 2.0});
    });
    std::vector<double> values;
    EXPECT_EQ(this->loadDoubles(data, file.contents(), kinds::db_sst2, values, 2,
                                {0, b.position, 2}, {0, b.end, 0}),
              returnCode::ok);
    EXPECT_EQ(values, (std::vector<double>{1.0, 2.0, untouched, untouched}));
    EXPECT_EQ(this->loadDoubles(data, file.contents(), kinds::db_sst2, values, 2,
                                {0, b.position, 2}, {0, b.end - 1, 0}),
              returnCode::failed);
    EXPECT_EQ(this->loadDoubles(data, file.contents(), kinds::db_sst2, values, 2,
                                {0, b.position, 2}, {0, b.end, 3}),
              returnCode::failed);
    // A block cut by the end of the file fails like one read past its end position.
    EXPECT_EQ(this->loadDoubles(data, file.bytes.substr(0, b.end - 1), kinds::db_sst2, values, 2,
                                {0, b.position, 2}, {0, b.end + 10, 0}),
              returnCode::failed);
}

// Blocks (5 values, skip 0) and (7 values, skip 2) give 10 values; with a count of 8 the
// second delivers 3; with fewer pairs than sections the call fails after the blocks it has.
TYPED_TEST(SST2Load, BlocksBySection)
{
    const cSST2FileData data = this->model(2);
    cFile file(this->books);
    const auto b1 = file.block([](cEncoder& e) {
        type3(e);
        doubles(e, {1, 2, 3, 4, 5});
    });
    const auto b2 = file.block([](cEncoder& e) {
        type3(e);
        doubles(e, {-1, -2, 6, 7, 8, 9, 10});
    });
    const words first{0, b1.position, 5, b2.position, 7};
    const words second{0, b1.end, 0, b2.end, 2};
    std::vector<double> values;
    ASSERT_EQ(
        this->loadDoubles(data, file.contents(), kinds::db_sst2_66, values, 10, first, second),
        returnCode::ok);
    EXPECT_EQ(values, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, untouched, untouched}));
    ASSERT_EQ(this->loadDoubles(data, file.contents(), kinds::db_sst2_69, values, 8, first, second),
              returnCode::ok);
    EXPECT_EQ(values, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, untouched, untouched}));

    EXPECT_EQ(this->loadDoubles(data, file.contents(), kinds::db_sst2_71, values, 10,
                                {0, b1.position, 5}, {0, b1.end, 0}),
              returnCode::failed);
    EXPECT_EQ(values[4], 5.0);
    EXPECT_EQ(values[5], untouched);
}

// Integer x values (kind 67): steps of 1000 and 1000 at scale 1e-15 are 1e-12 and 2e-12.
// Repeats may continue the pattern of the block before; one at the very start fails.
TYPED_TEST(SST2Load, IntegerXValues)
{
    const cSST2FileData data = this->model(2, 1e-15);
    cFile file(this->books);
    const auto b1 = file.block([](cEncoder& e) {
        e.header(0, 2);
        e.step(1000);
        e.step(1000);
    });
    const auto b2 = file.block([](cEncoder& e) {
        e.header(0, 2);
        e.repeat(0, 2);
    });
    std::vector<double> values;
    ASSERT_EQ(this->loadDoubles(data, file.contents(), kinds::db_sst2_67, values, 4,
                                {0, b1.position, 2, b2.position, 2}, {0, b1.end, 0, b2.end, 0}),
              returnCode::ok);
    EXPECT_DOUBLE_EQ(values[0], 1e-12);
    EXPECT_DOUBLE_EQ(values[1], 2e-12);
    // The register starts at 0 for each block of type 0; the first step comes from block 1
    // (2000 - 1000), the second from the entries before it (1000 - 2000).
    EXPECT_DOUBLE_EQ(values[2], 1e-12);
    EXPECT_DOUBLE_EQ(values[3], 0.0);
    EXPECT_EQ(values[4], untouched);

    const cSST2FileData one = this->model(1);
    EXPECT_EQ(this->loadDoubles(one, file.contents(), kinds::db_sst2_67, values, 2,
                                {0, b2.position, 2}, {0, b2.end, 0}),
              returnCode::failed);
}

// What each kind decodes of each variable type; blocks of types 4 and 5 decode nothing and
// fail, since counting their values as loaded would hand out the buffer's old contents.
TYPED_TEST(SST2Load, KindsAndTypes)
{
    struct cCase
    {
        const char* name;
        unsigned kind;
        std::function<void(cEncoder&)> write;
        std::uint64_t values;
        std::uint64_t skip;
        returnCode result;
        std::vector<double> expected;
    };
    const cCase cases[] = {
        {"65 type 0: incidences passed over",
         kinds::db_sst2,
         [](cEncoder& e) {
             e.header(0, 2);
             e.step(3);
             e.step(4);
             doubles(e, {1.5, 2.5});
         },
         2,
         0,
         returnCode::ok,
         {1.5, 2.5}},
        {"65 type 1",
         kinds::db_sst2,
         [](cEncoder& e) {
             e.header(1, 1);
             e.step(3);
             doubles(e, {0.5, 1.5, 2.5});
         },
         3,
         1,
         returnCode::ok,
         {1.5, 2.5}},
        {"65 type 2: incidences for values and skips",
         kinds::db_sst2,
         [](cEncoder& e) {
             e.header(2, 3);
             e.step(1);
             e.step(1);
             e.step(1);
             doubles(e, {9.0, 1.5, 2.5});
         },
         3,
         1,
         returnCode::ok,
         {1.5, 2.5}},
        {"71 type 3",
         kinds::db_sst2_71,
         [](cEncoder& e) {
             type3(e);
             doubles(e, {4.0});
         },
         1,
         0,
         returnCode::ok,
         {4.0}},
        {"65 type 4",
         kinds::db_sst2,
         [](cEncoder& e) {
             e.header(4, 1);
             e.step(1);
             e.length(0);
         },
         1,
         0,
         returnCode::failed,
         {}},
        {"66 type 5",
         kinds::db_sst2_66,
         [](cEncoder& e) {
             e.header(5, 0);
             e.length(0);
         },
         1,
         0,
         returnCode::failed,
         {}},
        {"68 type 0",
         kinds::db_sst2_68,
         [](cEncoder& e) {
             e.header(0, 1);
             e.step(3);
             doubles(e, {7.0});
         },
         1,
         0,
         returnCode::ok,
         {7.0}},
        {"68 type 3",
         kinds::db_sst2_68,
         [](cEncoder& e) {
             type3(e);
             doubles(e, {7.0});
         },
         1,
         0,
         returnCode::failed,
         {}},
        {"70 type 2: running sums",
         kinds::db_sst2_70,
         [](cEncoder& e) {
             e.header(2, 3);
             e.step(1);
             e.step(1);
             e.step(1);
             e.newSize(1);
             e.byte(5);
             e.value(7, 1);
             e.value(9, 1);
         },
         3,
         1,
         returnCode::ok,
         {12, 21}},
        {"70 type 1",
         kinds::db_sst2_70,
         [](cEncoder& e) {
             e.header(1, 3);
             e.step(2);
             e.step(3);
             e.step(4);
         },
         3,
         1,
         returnCode::ok,
         {3, 7}},
        {"67 type 1",
         kinds::db_sst2_67,
         [](cEncoder& e) {
             e.header(1, 1);
             e.step(2);
         },
         1,
         0,
         returnCode::failed,
         {}},
        {"65 type 6 carries no values",
         kinds::db_sst2,
         [](cEncoder& e) {
             e.header(6, 1);
             e.small(0);
             e.small(0);
             e.length(0);
         },
         1,
         0,
         returnCode::failed,
         {}},
        {"kind 72",
         72,
         [](cEncoder& e) {
             type3(e);
             doubles(e, {4.0});
         },
         1,
         0,
         returnCode::failed,
         {}},
    };
    const cSST2FileData data = this->model(1);
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cFile file(this->books);
        const auto b = file.block(c.write);
        std::vector<double> values;
        const std::uint64_t n = c.values - c.skip;
        EXPECT_EQ(this->loadDoubles(data, file.contents(), c.kind, values, n,
                                    {0, b.position, c.values}, {0, b.end, c.skip}),
                  c.result);
        if (c.result == returnCode::ok) {
            std::vector<double> expected = c.expected;
            expected.resize(n + 2, untouched);
            EXPECT_EQ(values, expected);
        }
    }
}

// ---- swept curves ----------------------------------------------------------------------------------

// Blocks of one group: a header block, an x block and a y block.
struct cGroup
{
    cFile::cPlace header;
    std::uint64_t headerCount;
    cFile::cPlace x;
    std::uint64_t xCount;
    cFile::cPlace y;
    std::uint64_t yCount;
    std::uint64_t section = 0;
};

void lists(const std::vector<cGroup>& groups, words& first, words& second)
{
    const std::uint64_t v = groups.size();
    first.assign(7 * v + 1, 0);
    second.assign(6 * v + 1, 0);
    second[0] = v;
    for (std::uint64_t k = 0; k < v; ++k) {
        const cGroup& g = groups[k];
        first[1 + k] = g.section;
        const std::pair<const cFile::cPlace*, std::uint64_t> runs[] = {
            {&g.header, g.headerCount}, {&g.x, g.xCount}, {&g.y, g.yCount}};
        for (std::uint64_t r = 0; r < 3; ++r) {
            first[(2 * r + 1) * v + 1 + 2 * k] = runs[r].first->position;
            first[(2 * r + 1) * v + 2 + 2 * k] = runs[r].second;
            second[2 * r * v + 1 + 2 * k] = runs[r].first->end;
        }
    }
}

// x values 0, 3, 6, 9 (restart and steps of 3) and y values of the given blocks.
cGroup sweptGroup(cFile& file, const std::function<void(cEncoder&)>& yBlock)
{
    cGroup g;
    g.header = file.block([](cEncoder& e) { type3(e); });
    g.headerCount = 0;
    g.x = file.block([](cEncoder& e) {
        e.header(0, 4);
        e.restart();
        e.step(3);
        e.step(3);
        e.step(3);
    });
    g.xCount = 4;
    g.y = file.block(yBlock);
    g.yCount = 4;
    return g;
}

// With 4 of 6 values loaded (the last x 9.0) and the last section ending at 10.0, x value 4
// is 10.0 and y value 4 repeats y value 3; ending at 9.0 adds nothing. All values loaded:
// doubles count as appended, integers not.
TYPED_TEST(SST2Load, SweptDoublesAndEndPoint)
{
    for (const double end : {10.0, 9.0}) {
        SCOPED_TRACE(end);
        cSST2FileData data = this->model(1);
        data.analysisData(0).mSections[0].mEndValue = end;
        cFile file(this->books);
        const cGroup g = sweptGroup(file, [](cEncoder& e) {
            type3(e);
            doubles(e, {1.5, 2.5, 3.5, 4.5});
        });
        words first;
        words second;
        lists({g}, first, second);
        for (const std::uint64_t count : {6u, 4u}) {
            cBitSource<TypeParam> source(file.contents());
            std::vector<double> x(count + 1, untouched);
            std::vector<double> y(count + 1, untouched);
            bool appended = false;
            ASSERT_EQ(data.loadParameterizedDoubleValues(source.parser, kinds::db_sst2, x.data(),
                                                         y.data(), count, first, second, appended),
                      returnCode::ok);
            EXPECT_EQ(std::vector<double>(x.begin(), x.begin() + 4),
                      (std::vector<double>{0, 3, 6, 9}));
            EXPECT_EQ(std::vector<double>(y.begin(), y.begin() + 4),
                      (std::vector<double>{1.5, 2.5, 3.5, 4.5}));
            if (count == 4) {
                EXPECT_TRUE(appended);
                continue;
            }
            EXPECT_EQ(appended, end == 10.0);
            EXPECT_EQ(x[4], end == 10.0 ? 10.0 : 0.0);
            EXPECT_EQ(y[4], end == 10.0 ? 4.5 : untouched);
        }
    }
}

// Integers and logic vectors share one buffer: count x values, then the values; with all
// values loaded nothing is appended.
TYPED_TEST(SST2Load, SweptIntegersAndLogicVectors)
{
    const cSST2FileData data = this->model(1, 0.5);
    for (const bool logic : {false, true}) {
        SCOPED_TRACE(logic ? "logic" : "integers");
        cFile file(this->books);
        const cGroup g = sweptGroup(file, [&](cEncoder& e) {
            type3(e);
            if (logic) {
                e.prefix(24);
                e.byte(0x1B);
                e.repeatValues(0, 3);
            } else {
                e.value(0x01020304, 4);
                e.value(5, 4);
                e.repeatValues(1, 2);
            }
        });
        words first;
        words second;
        lists({g}, first, second);
        for (const std::uint64_t count : {4u, 5u}) {
            cBitSource<TypeParam> source(file.contents());
            std::vector<char> buffer(count * 12, '\x7F');
            bool appended = true;
            const returnCode result =
                logic
                    ? data.loadParameterizedLogicVecorValues(source.parser, kinds::db_sst2,
                                                             buffer.data(), 8, 4, count, first,
                                                             second, appended)
                    : data.loadParameterizedIntValues(source.parser, kinds::db_sst2, buffer.data(),
                                                      8, 4, count, first, second, appended);
            ASSERT_EQ(result, returnCode::ok);
            std::vector<double> x(count);
            std::memcpy(x.data(), buffer.data(), 8 * count);
            EXPECT_EQ(std::vector<double>(x.begin(), x.begin() + 4),
                      (std::vector<double>{0, 1.5, 3, 4.5}));
            const char* y = buffer.data() + 8 * count;
            if (logic) {
                EXPECT_EQ(std::string(y, 16), "01XZ01XZ01XZ01XZ");
            } else {
                std::uint32_t ints[4];
                std::memcpy(ints, y, 16);
                EXPECT_EQ(std::vector<std::uint32_t>(ints, ints + 4),
                          (std::vector<std::uint32_t>{0x01020304, 5, 0x01020304, 5}));
            }
            if (count == 4) {
                EXPECT_FALSE(appended);
            } else {
                // The section ends at 1.0, before the last x value.
                EXPECT_FALSE(appended);
                EXPECT_EQ(std::string(y + 16, 4), std::string(4, '\x7F'));
            }
        }
    }
}

// The header block's incidence vector gives the x value indices the sweep decoder stores:
// of four running sums the second and the fourth.
TYPED_TEST(SST2Load, SweepFilteredByHeaderIndices)
{
    const cSST2FileData data = this->model(1);
    cFile file(this->books);
    cGroup g;
    g.header = file.block([](cEncoder& e) {
        e.header(2, 2);
        e.step(1);
        e.step(2);
    });
    g.headerCount = 2;
    g.x = file.block([](cEncoder& e) {
        e.header(2, 4);
        for (int i = 0; i < 4; ++i)
            e.step(1);
        e.newSize(1);
        e.byte(1);
        for (std::uint32_t v : {2, 4, 8})
            e.value(v, 1);
    });
    g.xCount = 4;
    g.y = file.block([](cEncoder& e) {
        type3(e);
        doubles(e, {0.25, 0.75});
    });
    g.yCount = 2;
    words first;
    words second;
    lists({g}, first, second);
    cBitSource<TypeParam> source(file.contents());
    std::vector<double> x(3, untouched);
    std::vector<double> y(3, untouched);
    bool appended = false;
    ASSERT_EQ(data.loadParameterizedDoubleValues(source.parser, kinds::db_sst2_69, x.data(),
                                                 y.data(), 2, first, second, appended),
              returnCode::ok);
    EXPECT_EQ(x, (std::vector<double>{3, 15, untouched}));
    EXPECT_EQ(y, (std::vector<double>{0.25, 0.75, untouched}));
    EXPECT_TRUE(appended);
}

// List checks of the swept loaders: v = 0 with one word each loads nothing; wrong lengths,
// more groups than sections, a section index out of range and the x-only kinds fail.
TYPED_TEST(SST2Load, SweptListChecks)
{
    const cSST2FileData data = this->model(1);
    cFile file(this->books);
    const cGroup g = sweptGroup(file, [](cEncoder& e) {
        type3(e);
        doubles(e, {1.5, 2.5, 3.5, 4.5});
    });
    words first;
    words second;
    lists({g}, first, second);
    struct cCase
    {
        const char* name;
        unsigned kind;
        words first;
        words second;
        returnCode result;
    };
    words badSection = first;
    badSection[1] = 1;
    words twoGroups;
    words twoSecond;
    lists({g, g}, twoGroups, twoSecond);
    const cCase cases[] = {
        {"v = 0", kinds::db_sst2, {0}, {0}, returnCode::ok},
        {"empty lists", kinds::db_sst2, {}, {}, returnCode::failed},
        {"first list too short", kinds::db_sst2, words(first.begin(), first.end() - 1), second,
         returnCode::failed},
        {"second list too long", kinds::db_sst2, first, words(8, 1), returnCode::failed},
        {"more groups than sections", kinds::db_sst2, twoGroups, twoSecond, returnCode::failed},
        {"section index out of range", kinds::db_sst2, badSection, second, returnCode::failed},
        {"kind 67", kinds::db_sst2_67, first, second, returnCode::failed},
        {"kind 70", kinds::db_sst2_70, first, second, returnCode::failed},
        {"kind 68 type 3", kinds::db_sst2_68, first, second, returnCode::failed},
        {"kind 65", kinds::db_sst2, first, second, returnCode::ok},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cBitSource<TypeParam> source(file.contents());
        std::vector<double> x(5, untouched);
        std::vector<double> y(5, untouched);
        bool appended = false;
        EXPECT_EQ(data.loadParameterizedDoubleValues(source.parser, c.kind, x.data(), y.data(), 4,
                                                     c.first, c.second, appended),
                  c.result);
        if (c.first.size() == 1) {
            EXPECT_TRUE(appended);
            EXPECT_EQ(y[0], untouched);
        }
    }
}

// ---- the per-curve loader ---------------------------------------------------------------------------

template <class Source>
class SST2CurveLoad : public ::testing::Test
{
protected:
    static constexpr bool mapped = std::is_same_v<Source, qv3::cQvMemoryFile>;

    // A data file "data.dsn" of the kind whose values lie in "data.trn".
    cFileDbSupport& dataFile(const std::string& bytes, kinds::db_type kind)
    {
        mFolder.writeFile("data.trn", bytes);
        mFile = std::make_unique<cFileDbSupport>(mFolder / "data.dsn", kind);
        if (!mapped)
            mFile->mBinaryFile = std::make_unique<qv3::cBitWiseParser<qv3::cQvBinFile>>();
        return *mFile;
    }

    const cBooks books;
    qvtest::cTemporaryDirectory mFolder;
    std::unique_ptr<cFileDbSupport> mFile;
};
TYPED_TEST_SUITE(SST2CurveLoad, qvtest::cBitSources, qvtest::cBitSourceNames);

const cCurvePlotDataType doubleType("v", codes::data_double, qv3::curvePlotDataType::unit_volt);
const cCurvePlotDataType sweptType("v", codes::data_parameterized_double,
                                   qv3::curvePlotDataType::unit_volt);
const cCurvePlotDataType int32Type("i", codes::data_double_parameterized_int32,
                                   qv3::curvePlotDataType::unit_count);

// Curves of an SST2 file load through the file's model; with the model empty (no reader
// fills it) every request fails.
TYPED_TEST(SST2CurveLoad, ThroughTheDataFile)
{
    cFile blocks(this->books);
    const auto b = blocks.block([](cEncoder& e) {
        type3(e);
        doubles(e, {1.25, 2.25});
    });
    cFileDbSupport& file = this->dataFile(blocks.contents(), kinds::db_sst2);

    cCurvePlotVariable curve(&file, &doubleType, "v");
    curve.setDbSize(2);
    curve.addDbEntry(0, 0);
    curve.addDbEntry(b.position, b.end);
    curve.addDbEntry(2, 0);
    EXPECT_EQ(curve.loadDataFromDb(nullptr), returnCode::failed) << "empty model";

    cSST2FileData& data = *file.getSST2FileDataPtr();
    EXPECT_EQ(file.getSST2FileDataPtr(), &data);
    data.analysisData(0).mSections.push_back(standardSection(this->books));
    ASSERT_EQ(curve.loadDataFromDb(nullptr), returnCode::ok);
    ASSERT_EQ(curve.getNumberOfValues(), 2u);
    EXPECT_EQ(curve.doubleValues()[0], 1.25);
    EXPECT_EQ(curve.doubleValues()[1], 2.25);
}

// Swept doubles and integers: without an end point the loader drops the last slot.
TYPED_TEST(SST2CurveLoad, SweptCurves)
{
    cFile blocks(this->books);
    const cGroup doublesGroup = sweptGroup(blocks, [](cEncoder& e) {
        type3(e);
        doubles(e, {1.5, 2.5, 3.5, 4.5});
    });
    const cGroup intGroup = sweptGroup(blocks, [](cEncoder& e) {
        type3(e);
        for (std::uint32_t v : {7, 8, 9, 10})
            e.value(v, 4);
    });
    cFileDbSupport& file = this->dataFile(blocks.contents(), kinds::db_sst2_69);
    cSST2FileData& data = *file.getSST2FileDataPtr();
    data.analysisData(0).mSections.push_back(standardSection(this->books, 13, 0, 5.0));

    for (const bool integers : {false, true}) {
        SCOPED_TRACE(integers ? "integers" : "doubles");
        cCurvePlotVariable curve(&file, integers ? &int32Type : &sweptType, "v");
        words first;
        words second;
        lists({integers ? intGroup : doublesGroup}, first, second);
        // A swept curve's lists differ in length (7v + 1 and 6v + 1 words).
        curve.mDbOffsets = first;
        curve.mDbSizes = second;
        curve.setDbSize(5);
        ASSERT_EQ(curve.loadDataFromDb(nullptr), returnCode::ok);
        ASSERT_EQ(curve.getNumberOfValues(), 4u);
        const char* bytes = curve.getBuffer();
        double x[4];
        std::memcpy(x, bytes, sizeof x);
        EXPECT_EQ(std::vector<double>(x, x + 4), (std::vector<double>{0, 3, 6, 9}));
        if (integers) {
            std::uint32_t y[4];
            std::memcpy(y, bytes + 32, sizeof y);
            EXPECT_EQ(std::vector<std::uint32_t>(y, y + 4),
                      (std::vector<std::uint32_t>{7, 8, 9, 10}));
        } else {
            double y[4];
            std::memcpy(y, bytes + 32, sizeof y);
            EXPECT_EQ(std::vector<double>(y, y + 4), (std::vector<double>{1.5, 2.5, 3.5, 4.5}));
        }
    }
}

}  // namespace

}  // namespace sst2_file_data_load_test
