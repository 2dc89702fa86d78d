// Value locations of a curve: the file-size rule, bookkeeping through copies and
// clearing, the effective file kind and the file support's handles.
#include "wave_parser/curves/loading/curve_db_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "support/temporary_directory.h"
#include "base/core/logged_exception.h"
#include "parsers/base/bit_wise_parser.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace curve_db_support_test
{

using qv3::cCurveDbSupport;
using qv3::cFileDbSupport;
using namespace qv3::fileDbSupport;

// n values of width w, the first at p and each next s further, in a file of f bytes:
// whether they fit and what count the rule leaves.
TEST(CurveDbSupport, FileSizeRule)
{
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    struct Case
    {
        std::uint64_t count, position, stride, fileSize;
        std::uint32_t width;
        bool fits;
        std::uint64_t adjusted;
    };
    const Case cases[] = {
        {10, 100, 24, 250, 8, true, 6},    // 100 + 24 * 9 + 8 = 324 > 250
        {10, 100, 24, 324, 8, true, 10},   // exactly fits
        {10, 100, 24, 323, 8, true, 9},    // one byte short
        {10, 240, 24, 250, 8, false, 10},  // (250 - 240) / 24 = 0
        {10, 250, 24, 250, 8, false, 10},  // starts at the end
        {10, 300, 24, 250, 8, false, 10},  // starts behind the end
        {0, 500, 24, 250, 8, true, 0},     // nothing to read
        {10, 100, 0, 108, 8, true, 10},    // stride 0: every value at the same place
        {10, 100, 0, 107, 8, false, 10},
        {10, 0, 8, 16, 8, true, 2},  // dense values cut by the file
        {5, 0, 1, 10, 8, true, 3},   // wider than the stride: the last one must end inside
        {5, 0, 1, 7, 8, false, 5},
        {3, 0, 4, 1000, 8, true, 3},
        {max, 0, 8, 800, 8, true, 100},    // a count near 2^64 does not wrap
        {2, max - 8, 8, max, 8, true, 1},  // positions near 2^64 do not wrap
        {2, max - 4, 8, max, 8, false, 2},
        {max, 0, max, max, 8, true, 1},  // stride near 2^64
    };
    for (const Case& c : cases) {
        cCurveDbSupport location;
        location.setDbSize(c.count);
        EXPECT_EQ(
            location.checkOrAdjustDbSizeFromFileSize(c.position, c.stride, c.fileSize, c.width),
            c.fits)
            << c.count << " at " << c.position << " stride " << c.stride << " in " << c.fileSize;
        EXPECT_EQ(location.getDbSize(), c.adjusted) << c.count << " at " << c.position;

        std::uint64_t count = c.count;
        EXPECT_EQ(location.checkOrAdjustNbValuesFromFileSize(count, c.position, c.stride,
                                                             c.fileSize, c.width),
                  c.fits);
        EXPECT_EQ(count, c.adjusted);
    }
}

// Copies share the file support and copy the entries and the reference count; clearing
// keeps the file support and keeps the reference count unless asked.
TEST(CurveDbSupport, BookkeepingThroughCopiesAndClearing)
{
    cFileDbSupport file("/data/run.raw", db_nutmeg_binary_double);
    cCurveDbSupport location(&file);
    EXPECT_TRUE(location.mFlagDbAccess);
    location.setDbSize(4);
    location.addDbEntry(100, 24);
    location.addDbEntry(200, 48);
    location.mReferenceCount = 2;
    location.mLocalDbType = db_generated_sweep;
    location.mFlagDbAccess = false;

    const cCurveDbSupport copy(location);
    EXPECT_EQ(copy.mFileDbSupport, &file);
    EXPECT_EQ(copy.mReferenceCount, 2);
    EXPECT_EQ(copy.mDbOffsets, (std::vector<std::uint64_t>{100, 200}));
    EXPECT_EQ(copy.mDbSizes, (std::vector<std::uint64_t>{24, 48}));
    EXPECT_EQ(copy.getDbSize(), 4u);

    location.clearDbSupport(false);
    EXPECT_EQ(location.mReferenceCount, 2);
    EXPECT_EQ(location.getDbSize(), 0u);
    EXPECT_TRUE(location.mDbOffsets.empty());
    EXPECT_TRUE(location.mDbSizes.empty());
    EXPECT_EQ(location.mLocalDbType, db_undefined);
    EXPECT_TRUE(location.mFlagDbAccess);
    EXPECT_EQ(location.mFileDbSupport, &file);
    location.clearDbSupport(true);
    EXPECT_EQ(location.mReferenceCount, 0);
}

// The kind override wins over the file's kind; without a file support the file
// questions answer false and fileName throws.
TEST(CurveDbSupport, KindAndFileQuestions)
{
    cCurveDbSupport alone;
    EXPECT_EQ(alone.getLocalOrGlobalDbType(), db_undefined);
    EXPECT_FALSE(alone.checkFileExists());
    EXPECT_FALSE(alone.checkDbSupportActive());
    EXPECT_THROW(alone.fileName(), qv3::cLoggedException);
    alone.mLocalDbType = db_generated_sweep;
    EXPECT_EQ(alone.getLocalOrGlobalDbType(), db_generated_sweep);

    qvtest::cTemporaryDirectory directory;
    const std::string path = directory.writeFile("tran.cou", "abcdefgh");
    cFileDbSupport file(path, db_cou_strided_double);
    cCurveDbSupport location(&file);
    EXPECT_EQ(location.fileName(), path);
    EXPECT_EQ(location.getLocalOrGlobalDbType(), db_cou_strided_double);
    location.mLocalDbType = db_pwf_curve_variant;
    EXPECT_EQ(location.getLocalOrGlobalDbType(), db_pwf_curve_variant);
    EXPECT_TRUE(location.checkDbSupportActive());
    file.initDbSupport(db_csv);
    EXPECT_FALSE(location.checkDbSupportActive());

    ASSERT_TRUE(location.openFile());
    EXPECT_TRUE(location.checkFileExists());
    ASSERT_NE(location.memoryFileHandle(), nullptr);
    EXPECT_EQ(location.memoryFileHandle()->size, 8u);
    EXPECT_EQ(location.binaryFileHandle(), nullptr);
}

}  // namespace curve_db_support_test
