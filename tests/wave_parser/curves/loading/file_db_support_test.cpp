// The record of one data file: kind names and sets, display names, opening (mapped with
// the stream fall-back, companion files), change detection and file properties.
#include "wave_parser/curves/loading/file_db_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "support/temporary_directory.h"
#include "parsers/base/bit_wise_parser.h"

namespace file_db_support_test
{

using qv3::cFileDbSupport;
using namespace qv3::fileDbSupport;

namespace
{

db_type kind(unsigned code)
{
    return static_cast<db_type>(code);
}

std::set<unsigned> codes(std::initializer_list<std::pair<unsigned, unsigned>> ranges)
{
    std::set<unsigned> set;
    for (auto [first, last] : ranges)
        for (unsigned c = first; c <= last; ++c)
            set.insert(c);
    return set;
}

// Moves a file's modification time by seconds without waiting.
void shiftModificationTime(const std::string& path, int seconds)
{
    const auto time = std::filesystem::last_write_time(path);
    std::filesystem::last_write_time(path, time + std::chrono::seconds(seconds));
}

std::string mappedText(cFileDbSupport& file)
{
    auto* mapped = file.memoryFileHandle();
    return mapped && mapped->data ? std::string(mapped->data, mapped->size) : std::string();
}

// Size of the file open through the stream handle; 0 when none is open.
unsigned long long streamSize(cFileDbSupport& file)
{
    auto* stream = file.binaryFileHandle();
    return stream && stream->stream ? stream->fileSize : 0;
}

}  // namespace

// Every kind's name, and the three kind sets, over all codes and a few beyond 73.
TEST(FileDbSupport, KindNamesAndSets)
{
    struct Name
    {
        unsigned first, last;
        const char* name;
    };
    const Name names[] = {
        {0, 0, "undefined"},
        {1, 3, "wdb"},
        {4, 4, "nutmeg ascii"},
        {5, 9, "nutmeg binary"},
        {10, 17, "cou"},
        {18, 18, "csv"},
        {19, 19, "touchstone v1"},
        {20, 20, "touchstone v2"},
        {21, 21, "tr0 ascii"},
        {22, 23, "tr0 binary"},
        {24, 24, "wsf ascii"},
        {25, 25, "wsf binary"},
        {26, 26, "wsf ascii"},
        {27, 27, "wsf binary"},
        {28, 28, "psf log file"},
        {29, 29, "psf ascii"},
        {30, 31, "psf binary"},
        {32, 35, "psfxl"},
        {36, 37, "tdms"},
        {38, 39, ""},
        {40, 40, "fsdb"},
        {41, 43, "vcd"},
        {44, 45, "pwf"},
        {46, 46, "user defined"},
        {47, 47, "html"},
        {48, 49, "plugin"},
        {50, 51, "tool box"},
        {52, 52, "tmf"},
        {53, 53, "pspice csd"},
        {54, 54, "pspice dat"},
        {55, 55, "spice stimulus"},
        {56, 56, "ic"},
        {57, 58, "wdf"},
        {59, 59, "matlab v4"},
        {60, 60, "matlab v5"},
        {61, 61, "matlab v6"},
        {62, 62, "matlab v7"},
        {63, 63, "matlab v7.3"},
        {64, 64, "lvm"},
        {65, 71, "sst2"},
        {72, 72, "tecplot"},
        {73, 73, "hsim dc"},
        {74, 80, ""},
        {0xFFFFFFFF, 0xFFFFFFFF, ""},
    };
    for (const Name& n : names) {
        for (unsigned c = n.first; c <= n.last && c >= n.first; ++c) {
            EXPECT_EQ(cFileDbSupport::getDbTypeAsSting(kind(c)), n.name) << c;
            if (c == 0xFFFFFFFF)
                break;
        }
    }

    const std::set<unsigned> active = codes({{1, 3},
                                             {5, 17},
                                             {22, 22},
                                             {31, 40},
                                             {42, 45},
                                             {49, 49},
                                             {52, 52},
                                             {54, 54},
                                             {57, 58},
                                             {65, 71}});
    const std::set<unsigned> notReloadable = codes(
        {{0, 0}, {37, 37}, {40, 40}, {42, 43}, {46, 46}, {50, 51}, {58, 58}, {67, 68}, {70, 70}});
    cFileDbSupport withPath("/no/such/folder/result.raw");
    cFileDbSupport withoutPath;
    for (unsigned c = 0; c <= 90; ++c) {
        withPath.initDbSupport(kind(c));
        withoutPath.initDbSupport(kind(c));
        EXPECT_EQ(withPath.getDbTypeAsSting(), cFileDbSupport::getDbTypeAsSting(kind(c)));
        EXPECT_EQ(withPath.checkDbSupportActive(), c > 73 || active.count(c) != 0) << c;
        EXPECT_EQ(withPath.checkCanBeReloaded(), c <= 73 && notReloadable.count(c) == 0) << c;
        EXPECT_FALSE(withoutPath.checkCanBeReloaded()) << c;
        EXPECT_EQ(withPath.checkSectionNamesAreUniqueByConstruction(), c == 36 || c == 52) << c;
    }
}

// Names and defaults: an existing file shows its file name, a missing one the path as
// given; indices of 2 and more are appended to the display name.
TEST(FileDbSupport, NamesAndIndices)
{
    qvtest::cTemporaryDirectory directory;
    const std::string path = directory.writeFile("tran.raw", "values");
    cFileDbSupport file(path, db_nutmeg_binary_double);
    EXPECT_EQ(file.mPath, path);
    EXPECT_EQ(file.mFileName, "tran.raw");
    EXPECT_EQ(file.mDisplayName, "tran.raw");
    EXPECT_EQ(file.mFileIndex, 1u);
    EXPECT_EQ(file.mSize, 6u);
    EXPECT_EQ(file.mDbType, db_nutmeg_binary_double);
    EXPECT_TRUE(file.mFlagFilePresent);
    EXPECT_TRUE(file.mFlagFullReload);
    EXPECT_TRUE(file.mFlagFileCanBeClosedByUser);
    EXPECT_FALSE(file.mFlagMarked || file.mFlagOpen || file.mFlagReloaded ||
                 file.mFlagIncrementalFileReload);

    file.setFileIndex(3);
    EXPECT_EQ(file.mDisplayName, "tran.raw (3)");
    file.setFileIndex(1);
    EXPECT_EQ(file.mDisplayName, "tran.raw");

    // setFileName keeps the index.
    file.setFileIndex(2);
    const std::string missing = directory / "gone.raw";
    file.setFileName(missing);
    EXPECT_EQ(file.mFileName, missing);
    EXPECT_EQ(file.mDisplayName, missing + " (2)");

    file.mBlockTable = {1, 2};
    file.initDbSupport(db_tr0_binary);
    EXPECT_TRUE(file.mBlockTable.empty());
    file.mFlagFileCanBeClosedByUser = false;
    file.clearFile();
    EXPECT_EQ(file.mDbType, db_undefined);
    EXPECT_EQ(file.mFileIndex, 1u);
    EXPECT_TRUE(file.mFlagFileCanBeClosedByUser);

    const cFileDbSupport empty;
    EXPECT_EQ(empty.mDbType, db_undefined);
    EXPECT_EQ(empty.mFileIndex, 1u);
    EXPECT_TRUE(empty.mPath.empty());
}

// A file is mapped when possible; an empty file cannot be mapped and is read through
// the stream. Closing keeps the handle objects; the next open maps again.
TEST(FileDbSupport, OpensMappedOrThroughTheStream)
{
    qvtest::cTemporaryDirectory directory;
    cFileDbSupport file(directory.writeFile("data.tr0", "0123456789"), db_tr0_binary);
    ASSERT_TRUE(file.openFile(nullptr));
    EXPECT_TRUE(file.mFlagOpen);
    EXPECT_EQ(mappedText(file), "0123456789");
    EXPECT_EQ(file.binaryFileHandle(), nullptr);
    EXPECT_TRUE(file.openFile(nullptr));  // already open

    EXPECT_EQ(file.closeFile(), nullptr);
    EXPECT_FALSE(file.mFlagOpen);
    EXPECT_FALSE(file.checkFileIsOpen());
    EXPECT_TRUE(file.openFile(nullptr));
    EXPECT_EQ(mappedText(file), "0123456789");

    cFileDbSupport empty(directory.writeFile("empty.tr0", ""), db_tr0_binary);
    ASSERT_TRUE(empty.openFile(nullptr));
    EXPECT_EQ(empty.memoryFileHandle(), nullptr);
    ASSERT_NE(empty.binaryFileHandle(), nullptr);
    EXPECT_NE(empty.binaryFileHandle()->stream, nullptr);
    EXPECT_EQ(empty.binaryFileHandle()->fileSize, 0u);
    empty.closeFile();
    EXPECT_EQ(empty.binaryFileHandle()->stream, nullptr);
    EXPECT_TRUE(empty.openFile(nullptr));  // the stream handle is reopened
    empty.deleteFileHandles();
    EXPECT_EQ(empty.binaryFileHandle(), nullptr);
    EXPECT_FALSE(empty.checkFileIsOpen());

    // A missing file does not open; the record stays usable and opens once it exists,
    // through the stream handle that the failed attempt left.
    const std::string later = directory / "later.tr0";
    cFileDbSupport missing(later, db_tr0_binary);
    EXPECT_FALSE(missing.openFile(nullptr));
    EXPECT_FALSE(missing.mFlagFilePresent);
    directory.writeFile("later.tr0", "xyz");
    EXPECT_TRUE(missing.openFile(nullptr));
    EXPECT_TRUE(missing.mFlagFilePresent);
    EXPECT_EQ(streamSize(missing), 3u);
}

// Kinds whose values lie in a companion file open that file, and the presence flag
// follows it; kinds that are not wired yet do not open.
TEST(FileDbSupport, CompanionFiles)
{
    qvtest::cTemporaryDirectory directory;
    const std::string psfxl = directory.writeFile("tran.psfxl", "header");
    cFileDbSupport file(psfxl, db_psfxl_33);
    EXPECT_FALSE(file.openFile(nullptr));
    EXPECT_FALSE(file.mFlagFilePresent);
    directory.writeFile("tran.psfxl.dat", "values");
    EXPECT_TRUE(file.openFile(nullptr));
    EXPECT_TRUE(file.mFlagFilePresent);
    EXPECT_EQ(streamSize(file), 6u);
    cFileDbSupport fresh(psfxl, db_psfxl_32);
    EXPECT_TRUE(fresh.openFile(nullptr));
    EXPECT_EQ(mappedText(fresh), "values");

    const std::string dsn = directory.writeFile("design.dsn", "DSN");
    directory.writeFile("design.trn", "TRN");
    struct Case
    {
        unsigned kind;
        const char* opened;
    };
    for (const Case& c : {Case{65, "TRN"}, Case{66, "TRN"}, Case{69, "TRN"}, Case{71, "TRN"},
                          Case{67, "DSN"}, Case{68, "DSN"}, Case{70, "DSN"}, Case{1, "DSN"}}) {
        cFileDbSupport sst2(dsn, kind(c.kind));
        ASSERT_TRUE(sst2.openFile(nullptr)) << c.kind;
        EXPECT_EQ(mappedText(sst2), c.opened) << c.kind;
    }

    cFileDbSupport pwf(dsn, db_pwf);
    EXPECT_FALSE(pwf.openFile(nullptr));
}

// A changed modification time or size is reported once; a missing file never. Times
// after 2038 are kept whole.
TEST(FileDbSupport, ChangeDetection)
{
    qvtest::cTemporaryDirectory directory;
    const std::string path = directory.writeFile("live.csv", "a,b\n");
    cFileDbSupport file(path, db_csv);
    EXPECT_FALSE(file.checkFileChanged());

    shiftModificationTime(path, 10);
    EXPECT_TRUE(file.checkFileChanged());
    EXPECT_FALSE(file.checkFileChanged());

    const auto time = std::filesystem::last_write_time(path);
    directory.writeFile("live.csv", "a,b\n1,2\n");
    std::filesystem::last_write_time(path, time);
    EXPECT_TRUE(file.checkFileChanged());
    EXPECT_EQ(file.mSize, 8u);
    EXPECT_FALSE(file.checkFileChanged());

    // 2040-01-01: beyond the range of 32-bit seconds.
    const std::int64_t seconds2040 = 2208988800LL;
    std::filesystem::last_write_time(
        path, std::chrono::file_clock::from_sys(
                  std::chrono::sys_seconds(std::chrono::seconds(seconds2040))));
    EXPECT_TRUE(file.checkFileChanged());
    EXPECT_EQ(file.mModificationTime, seconds2040);
    EXPECT_FALSE(file.checkFileChanged());

    std::filesystem::remove(path);
    EXPECT_FALSE(file.checkFileChanged());
}

// Partial files are listed once by name; the first one that changed decides.
TEST(FileDbSupport, PartialFiles)
{
    qvtest::cTemporaryDirectory directory;
    const std::string main = directory.writeFile("run.psf", "main");
    const std::string part1 = directory.writeFile("run.psf.1", "one");
    const std::string part2 = directory.writeFile("run.psf.2", "two");
    cFileDbSupport file(main, db_psf_binary_multi_file);
    for (const std::string& part : {part1, part2}) {
        const auto time = std::filesystem::last_write_time(part);
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::file_clock::to_sys(time).time_since_epoch());
        EXPECT_TRUE(file.addPartialFile(part, static_cast<std::uint64_t>(seconds.count()), 3));
    }
    EXPECT_FALSE(file.addPartialFile(part1, 0, 0));
    ASSERT_EQ(file.mPartialFiles.size(), 2u);
    EXPECT_FALSE(file.checkFileChanged());

    shiftModificationTime(part2, 5);
    EXPECT_TRUE(file.checkFileChanged());
    EXPECT_FALSE(file.checkFileChanged());
    shiftModificationTime(main, 5);
    EXPECT_TRUE(file.checkFileChanged());
}

// Index 0 is always the file name; later indices are the shown properties.
TEST(FileDbSupport, FilePropertiesAndDump)
{
    cFileDbSupport file("/data/run.tr0", db_tr0_ascii);
    int index = 0;
    qv3::curvePlotProperties::data_type type = qv3::curvePlotProperties::data_double;
    std::string name = "x";
    std::string text;
    double number = 7;
    EXPECT_TRUE(file.getFileProperty(index, type, name, text, number));
    EXPECT_EQ(type, qv3::curvePlotProperties::data_string);
    EXPECT_EQ(name, "File Name");
    EXPECT_EQ(text, "/data/run.tr0");
    EXPECT_EQ(number, -1e-300);

    index = 1;
    EXPECT_FALSE(file.getFileProperty(index, type, name, text, number));
    EXPECT_EQ(type, qv3::curvePlotProperties::data_unclear);
    EXPECT_EQ(name, "");
    EXPECT_EQ(text, "");

    file.mProperties.addProperty(qv3::curvePlotProperties::property_temperature, 27.0);
    index = 1;
    EXPECT_TRUE(file.getFileProperty(index, type, name, text, number));
    EXPECT_EQ(number, 27.0);

    std::stringstream dump;
    EXPECT_TRUE(file.dumpProperties(dump, true));
    EXPECT_EQ(dump.str(), "\nFile Name : /data/run.tr0\nTemperature : 27");

    file.initDbSupport(db_tool_box_results);
    std::stringstream results;
    EXPECT_TRUE(file.dumpProperties(results, false));
    EXPECT_EQ(results.str(), "Temperature : 27");
}

// The scratch buffer only grows.
TEST(FileDbSupport, ScratchBufferGrows)
{
    cFileDbSupport file;
    char* small = file.getBuffer(16);
    ASSERT_NE(small, nullptr);
    small[15] = 'z';
    EXPECT_EQ(file.getBuffer(8), small);
    char* large = file.getBuffer(1 << 20);
    large[(1 << 20) - 1] = 'z';
    EXPECT_EQ(file.getBuffer(16), large);
}

}  // namespace file_db_support_test
