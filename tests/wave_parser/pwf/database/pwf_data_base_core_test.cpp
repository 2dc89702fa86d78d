// PWF database core: the layout of a new file, contents paging at and past the page size,
// information-record checks, the complete flag along the page chain, the section index
// read back (duplicates, refused indices), closing, reopening an unfinished file, and a
// two-section round trip of every kind of curve with properties.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temporary_directory.h"
#include "../../support/pwf_data_base_test_support.h"
#include "../../support/pwf_test_support.h"
#include "wave_parser/pwf/database/pwf_data_base_impl.h"
#include "wave_parser/pwf/database/pwf_qv_data_base.h"

namespace pwf_data_base_core_test
{

using pwf_1::cPWFFileContents;
using pwf_1::cPWFFileRecord;
using pwf_1::cPWFSerializer;
using qv3::cQvPWFDataBase;
using qvtest::cTemporaryDirectory;
using qvtest::readWholeFile;

namespace
{

using tPlainDataBase =
    pwf_1::cPWFDataBase<qv3::cQvPWFFile, qv3::cQvPWFStringTable, qv3::cQvPWFVariable>;

// Decodes the contents page at the record from the file's bytes.
bool decodePage(const std::string& bytes, const cPWFFileRecord& page, cPWFFileContents& contents)
{
    if (page.getPosition() + page.getSize() > bytes.size())
        return false;
    cPWFSerializer serializer;
    serializer.put(bytes.data() + page.getPosition(), page.getSize());
    return pwftest::decodes(serializer, [&contents](cPWFSerializer& s) {
        std::uint64_t marker = 1;
        s.deserializeBasic(marker);
        contents.clear();
        contents.deserialize(s);
    });
}

// Adds n7 entries of 7 bytes and n8 of 8 bytes (kind 211, so nothing reads their records).
void addEntries(cPWFFileContents& contents, int n7, int n8)
{
    for (int i = 0; i < n7 + n8; ++i)
        contents.newFileRecord(211) = cPWFFileRecord(i < n7 ? 100 : 1000, 1);
}

void overwrite(const std::string& name, std::uint64_t offset, const std::string& bytes)
{
    std::fstream file(name, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// A new file: the information record, the first page reserved at 34 with 1024 bytes, the
// record of the live file server's address (contents kind 211) at 1058; the first record
// appended afterwards follows it.
TEST(PWFDataBaseCore, NewFileReservesTheFirstPage)
{
    cTemporaryDirectory folder;
    const std::string name = folder / "new.pwf";
    cQvPWFDataBase db;
    ASSERT_EQ(db.openFileWrite(name), pwf_ok);
    const auto& entries = db.contents().mEntries;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].getKind(), 211u);
    EXPECT_EQ(entries[0].getRecord().getPosition(), 1058u);
    const std::uint64_t end = 1058u + entries[0].getRecord().getSize();
    EXPECT_EQ(db.getFileSize(), end);
    EXPECT_EQ(db.getCurrentContentsPage(), cPWFFileRecord(34, 1024));
    EXPECT_NE(db.getCreationTimeStamp(), 0u);
    const std::string bytes = readWholeFile(name);
    ASSERT_EQ(bytes.size(), end);
    EXPECT_EQ(bytes.substr(0, 26), "PORTABLE WAVEFORM DOCUMENT");
    std::uint64_t stamp = 0;
    std::memcpy(&stamp, bytes.data() + 26, 8);
    EXPECT_EQ(stamp, db.getCreationTimeStamp());
    // The first page lists one entry: the server's record.
    EXPECT_EQ(pwftest::hexOf(bytes.substr(34, 10)), "05 00 05 00 05 00 03 01 05 01");
    EXPECT_EQ(pwftest::hexOf(bytes.substr(1054, 4)), "05 00 05 00");

    std::uint64_t section = 0;
    pwf_section_type record{"first"};
    ASSERT_EQ(db.createSection(record, section), pwf_ok);
    ASSERT_EQ(db.releaseSection(section), pwf_ok);
    // String table, section record, index entry: appended in that order from there on.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].getKind(), 2u);
    EXPECT_EQ(entries[1].getRecord().getPosition(), end);
    EXPECT_EQ(entries[2].getKind(), 4u);
    EXPECT_EQ(db.closeFile(), pwf_ok);
}

// The contents fit in place only while they are strictly smaller than the page; at 1024
// bytes a new page takes a full copy of the remainder and the first page keeps the
// entries below 994 bytes (plus the one that crossed, uncounted).
TEST(PWFDataBaseCore, ContentsPagingAtThePageSize)
{
    struct tCase
    {
        int n7;
        int n8;
        std::uint64_t serialized;
        bool newPage;
    };
    for (const tCase& c : {tCase{3, 124, 1023, false}, tCase{2, 125, 1024, true}}) {
        SCOPED_TRACE(c.serialized);
        cTemporaryDirectory folder;
        const std::string name = folder / "paging.pwf";
        tPlainDataBase db;
        ASSERT_EQ(db.openFileWrite(name), pwf_ok);
        addEntries(db.contents(), c.n7, c.n8);
        cPWFSerializer probe;
        probe.serializeBasic(std::uint64_t{0});
        db.contents().serialize(probe);
        ASSERT_EQ(probe.getBufferSize(), c.serialized);

        ASSERT_EQ(db.writeFileContents(), pwf_ok);
        const std::string bytes = readWholeFile(name);
        cPWFFileContents first;
        ASSERT_TRUE(decodePage(bytes, cPWFFileRecord(34, 1024), first));
        if (!c.newPage) {
            EXPECT_EQ(db.getCurrentContentsPage(), cPWFFileRecord(34, 1024));
            EXPECT_TRUE(first.mFileNextContents.checkIsEmpty());
            EXPECT_EQ(first.mEntries.size(), 127u);
            continue;
        }
        const cPWFFileRecord next(1058, 1024);
        EXPECT_EQ(db.getCurrentContentsPage(), next);
        EXPECT_EQ(first.mFileNextContents, next);
        // Header of 12 bytes (the next record now takes 6), two entries of 7 bytes, and
        // 8-byte entries while the page stays below 994 bytes: 2 + 120.
        EXPECT_EQ(first.mEntries.size(), 122u);
        EXPECT_EQ(db.contents().mNbOfEntriesAlreadySavedToContents, 122u);
        cPWFFileContents second;
        ASSERT_TRUE(decodePage(bytes, next, second));
        EXPECT_EQ(second.mEntries.size(), 5u);
        EXPECT_EQ(bytes.size(), 2082u);

        // A reader follows the chain and gets every entry once, in order.
        ASSERT_EQ(db.closeFile(), pwf_ok);
        tPlainDataBase reader;
        ASSERT_EQ(reader.openFileRead(name), pwf_ok);
        ASSERT_EQ(reader.contents().mEntries.size(), 127u);
        EXPECT_EQ(reader.contents().mEntries[1].getRecord(), cPWFFileRecord(100, 1));
        EXPECT_EQ(reader.contents().mEntries[126].getRecord(), cPWFFileRecord(1000, 1));
        EXPECT_TRUE(reader.getFlagFileIsComplete());
    }
}

// A file whose information record is wrong in any byte of the text, or too short, is
// refused with 12 and left closed.
TEST(PWFDataBaseCore, InformationRecordIsChecked)
{
    cTemporaryDirectory folder;
    const std::string good = folder / "good.pwf";
    {
        cQvPWFDataBase db;
        ASSERT_EQ(db.openFileWrite(good), pwf_ok);
    }
    const std::string bytes = readWholeFile(good);
    struct tCase
    {
        const char* what;
        std::string contents;
    };
    std::string firstByte = bytes;
    firstByte[0] = 'p';
    std::string lastTextByte = bytes;
    lastTextByte[25] = 'X';
    for (const tCase& c : {tCase{"first byte", firstByte}, tCase{"last text byte", lastTextByte},
                           tCase{"33 bytes", bytes.substr(0, 33)}, tCase{"empty", ""}}) {
        SCOPED_TRACE(c.what);
        const std::string name = folder.writeFile("bad.pwf", c.contents);
        cQvPWFDataBase db;
        EXPECT_EQ(db.openFileRead(name), pwf_bad_file_format);
        EXPECT_FALSE(db.checkIfFileIsOpen());
    }
    cQvPWFDataBase db;
    EXPECT_EQ(db.openFileRead(folder / "missing.pwf"), pwf_file_access_error);
    EXPECT_EQ(db.openFileRead(good), pwf_ok);
}

// A finished file of several pages: only the last page says complete, and a reader gets
// every section back.
TEST(PWFDataBaseCore, OnlyTheLastPageSaysComplete)
{
    cTemporaryDirectory folder;
    const std::string name = folder / "pages.pwf";
    constexpr std::uint64_t sectionCount = 300;
    {
        cQvPWFDataBase db;
        ASSERT_EQ(db.openFileWrite(name), pwf_ok);
        for (std::uint64_t i = 0; i < sectionCount; ++i) {
            const std::string sectionName = "s" + std::to_string(i);
            pwf_section_type record{sectionName.c_str()};
            std::uint64_t section = 0;
            ASSERT_EQ(db.createSection(record, section), pwf_ok);
            ASSERT_EQ(db.releaseSection(section), pwf_ok);
        }
        ASSERT_EQ(db.closeFile(), pwf_ok);
    }
    const std::string bytes = readWholeFile(name);
    std::vector<bool> flags;
    cPWFFileRecord page(34, 1024);
    while (!page.checkIsEmpty() && flags.size() < 100) {
        cPWFFileContents contents;
        ASSERT_TRUE(decodePage(bytes, page, contents));
        flags.push_back(contents.mFlagComplete);
        page = contents.mFileNextContents;
    }
    ASSERT_GE(flags.size(), 3u);
    for (std::size_t i = 0; i + 1 < flags.size(); ++i)
        EXPECT_FALSE(flags[i]) << "page " << i;
    EXPECT_TRUE(flags.back());

    cQvPWFDataBase reader;
    ASSERT_EQ(reader.openFileRead(name), pwf_ok);
    EXPECT_TRUE(reader.getFlagFileIsComplete());
    ASSERT_EQ(reader.getNumberOfSections(), sectionCount);
    pwf_section_type record;
    ASSERT_EQ(reader.getSection(sectionCount - 1, record), pwf_ok);
    EXPECT_STREQ(record.mName, "s299");
}

// A page pointing back (here at itself) or outside the file ends reading with 11 instead
// of following the chain for ever.
TEST(PWFDataBaseCore, NextPageMustLieBehindAndInsideTheFile)
{
    for (const cPWFFileRecord& next :
         {cPWFFileRecord(34, 1024), cPWFFileRecord(1058, 10), cPWFFileRecord(40, 20)}) {
        SCOPED_TRACE(next.toString());
        cTemporaryDirectory folder;
        const std::string name = folder / "loop.pwf";
        {
            cQvPWFDataBase db;
            ASSERT_EQ(db.openFileWrite(name), pwf_ok);
        }
        cPWFFileContents contents;
        contents.mFileNextContents = next;
        cPWFSerializer page;
        page.serializeBasic(std::uint64_t{0});
        contents.serialize(page);
        overwrite(name, 34,
                  std::string(reinterpret_cast<const char*>(page.getBufferStart()),
                              page.getBufferSize()));
        tPlainDataBase db;
        ASSERT_EQ(db.openFileRead(name), pwf_ok);
        EXPECT_EQ(db.readFileContents(), pwf_string_table_error);
    }
}

// Section index records read back: the later of two records for one index wins, an index
// beyond the records grows the index with cleared entries, and indices at or above 2^32
// or beyond what the file can list are left out while the others keep their places.
TEST(PWFDataBaseCore, SectionIndexRecordsReadBack)
{
    cTemporaryDirectory folder;
    const std::string name = folder / "index.pwf";
    {
        tPlainDataBase db;
        ASSERT_EQ(db.openFileWrite(name), pwf_ok);
        struct tRecord
        {
            std::uint64_t index;
            const char* name;
        };
        for (const tRecord& r :
             {tRecord{0, "early"}, tRecord{0, "late"}, tRecord{4, "four"},
              tRecord{std::uint64_t{1} << 32, "huge"}, tRecord{1000000, "far"}}) {
            tPlainDataBase::tSectionInfo entry(r.index);
            std::uint64_t text = 0;
            db.stringTable().convertToIndex(r.name, text);
            entry.setName(text);
            entry.setFlagComplete(true);
            entry.record = cPWFFileRecord(40, 2);
            ASSERT_EQ(db.write(entry, db.contents().newSectionIndexRecord()), pwf_ok);
        }
        ASSERT_EQ(db.closeFile(), pwf_ok);
    }
    tPlainDataBase reader;
    ASSERT_EQ(reader.openFileRead(name), pwf_ok);
    EXPECT_EQ(reader.readDataBase(), pwf_string_table_error);
    ASSERT_EQ(reader.getNumberOfSections(), 5u);
    const std::vector<const char*> names{"late", "", "", "", "four"};
    for (std::uint64_t i = 0; i < names.size(); ++i) {
        pwf_section_type record;
        ASSERT_EQ(reader.getSection(i, record), pwf_ok);
        EXPECT_STREQ(record.mName, names[i]) << i;
        const auto& entry = reader.sectionTable().sectionRecordIndices[i];
        EXPECT_EQ(entry.getFlagComplete(), names[i][0] != 0) << i;
        EXPECT_EQ(entry.getSectionPtr(), nullptr);
    }
    EXPECT_EQ(reader.sectionTable().sectionRecordIndices[4].getSectionIndex(), 4u);
    EXPECT_TRUE(reader.sectionTable().sectionRecordIndices[2].record.checkIsEmpty());
}

TEST(PWFDataBaseCore, CloseFileTwice)
{
    cTemporaryDirectory folder;
    cQvPWFDataBase db;
    EXPECT_EQ(db.closeFile(), pwf_error_occurred);
    ASSERT_EQ(db.openFileWrite(folder / "twice.pwf"), pwf_ok);
    EXPECT_EQ(db.closeFile(), pwf_ok);
    EXPECT_EQ(db.getCreationTimeStamp(), 0u);
    EXPECT_EQ(db.closeFile(), pwf_error_occurred);
}

// Reopening an unfinished file by name: the database core re-reads only the contents
// pages; the system's database also takes over the sections released since.
TEST(PWFDataBaseCore, ReopeningAnUnfinishedFile)
{
    cTemporaryDirectory folder;
    const std::string name = folder / "growing.pwf";
    const std::vector<pwftest::tSectionSpec> spec = pwftest::twoSectionFixture();
    cQvPWFDataBase writer;
    ASSERT_EQ(writer.openFileWrite(name), pwf_ok);
    std::uint64_t section = 0;
    ASSERT_EQ(pwftest::writeSection(writer, spec[0], section), pwf_ok);
    ASSERT_EQ(writer.releaseSection(section), pwf_ok);

    tPlainDataBase core;
    cQvPWFDataBase reader;
    ASSERT_EQ(core.openFileRead(name), pwf_ok);
    ASSERT_EQ(reader.openFileRead(name), pwf_ok);
    EXPECT_FALSE(reader.getFlagFileIsComplete());
    ASSERT_EQ(reader.getNumberOfSections(), 1u);
    EXPECT_TRUE(pwftest::sectionMatches(reader, 0, spec[0]));
    const std::uint64_t entriesBefore = core.contents().mEntries.size();

    ASSERT_EQ(pwftest::writeSection(writer, spec[1], section), pwf_ok);
    ASSERT_EQ(writer.releaseSection(section), pwf_ok);

    EXPECT_EQ(core.openFileRead(name), pwf_ok);
    EXPECT_GT(core.contents().mEntries.size(), entriesBefore);
    EXPECT_EQ(core.getNumberOfSections(), 1u);

    EXPECT_EQ(reader.openFileRead(name), pwf_ok);
    ASSERT_EQ(reader.getNumberOfSections(), 2u);
    EXPECT_TRUE(pwftest::sectionMatches(reader, 0, spec[0]));
    EXPECT_TRUE(pwftest::sectionMatches(reader, 1, spec[1]));
    EXPECT_FALSE(reader.getFlagFileIsComplete());

    ASSERT_EQ(writer.closeFile(), pwf_ok);
    EXPECT_EQ(reader.openFileRead(name), pwf_ok);
    EXPECT_TRUE(reader.getFlagFileIsComplete());
}

// Two sections with sweep, double, double complex, parameterised and string curves,
// section, curve and header properties: everything comes back from the finished file.
TEST(PWFDataBaseCore, TwoSectionRoundTrip)
{
    cTemporaryDirectory folder;
    const std::string name = folder / "round.pwf";
    const std::vector<pwftest::tSectionSpec> spec = pwftest::twoSectionFixture();
    {
        cQvPWFDataBase writer;
        ASSERT_EQ(writer.openFileWrite(name), pwf_ok);
        ASSERT_EQ(writer.addFileHeaderProperty(pwftest::property(pwf_property_organization, nullptr,
                                                                 "lab 3", pwf_unset_double_value)),
                  pwf_ok);
        for (const pwftest::tSectionSpec& section : spec) {
            std::uint64_t index = 0;
            ASSERT_EQ(pwftest::writeSection(writer, section, index), pwf_ok);
        }
        // The second section is left to closeFile.
        ASSERT_EQ(writer.releaseSection(0), pwf_ok);
        ASSERT_EQ(writer.closeFile(), pwf_ok);
    }
    cQvPWFDataBase reader;
    ASSERT_EQ(reader.openFileRead(name), pwf_ok);
    EXPECT_TRUE(reader.getFlagFileIsComplete());
    ASSERT_EQ(reader.getNumberOfSections(), 2u);
    for (std::uint64_t i = 0; i < spec.size(); ++i)
        EXPECT_TRUE(pwftest::sectionMatches(reader, i, spec[i])) << i;

    pwf_property_type header;
    ASSERT_EQ(reader.getFileHeaderProperty(0, header), pwf_ok);
    EXPECT_STREQ(header.mName, "organization");
    EXPECT_STREQ(header.mStringValue, "lab 3");
    EXPECT_EQ(reader.getFileHeaderProperty(1, header), pwf_end_of_vector);

    // The parameterised curve's x axis: the "x" type the database made, of format double.
    pwf_curve_type gain;
    ASSERT_EQ(reader.getCurve(1, 1, gain), pwf_ok);
    pwf_variable_type_type xType;
    ASSERT_EQ(reader.getType(static_cast<std::uint64_t>(gain.mXAxisTypeIndex), xType), pwf_ok);
    EXPECT_STREQ(xType.mUnitName, "x");
    EXPECT_EQ(xType.mDataFormat, pwf_format_double);
    pwf_variable_type_type timeType;
    pwf_curve_type time;
    ASSERT_EQ(reader.getCurve(0, 0, time), pwf_ok);
    EXPECT_EQ(time.mXAxisTypeIndex, -1);
    ASSERT_EQ(reader.getType(static_cast<std::uint64_t>(time.mTypeIndex), timeType), pwf_ok);
    EXPECT_STREQ(timeType.mUnitName, "time_unit");

    // Released sections are read again on the next use.
    EXPECT_EQ(reader.releaseSection(0), pwf_ok);
    EXPECT_EQ(reader.sectionTable().sections.size(), 1u);
    EXPECT_TRUE(pwftest::sectionMatches(reader, 0, spec[0]));
}

// Writes the seed files of the fuzz target pwf_database (run by hand with
// --gtest_also_run_disabled_tests after a change of the file layout).
TEST(PWFDataBaseFuzzSeeds, DISABLED_WriteSeedFiles)
{
    const std::string corpus =
        (std::filesystem::path(QV_TEST_DATA_DIR).parent_path().parent_path() / "fuzz" / "corpus" /
         "pwf_database")
            .string() +
        "/";
    const std::vector<pwftest::tSectionSpec> spec = pwftest::twoSectionFixture();
    {
        cQvPWFDataBase writer;
        ASSERT_EQ(writer.openFileWrite(corpus + "seed_two_sections"), pwf_ok);
        for (const pwftest::tSectionSpec& section : spec) {
            std::uint64_t index = 0;
            ASSERT_EQ(pwftest::writeSection(writer, section, index), pwf_ok);
        }
    }
    {
        cQvPWFDataBase writer;
        ASSERT_EQ(writer.openFileWrite(corpus + "seed_unfinished"), pwf_ok);
        // Without a server address in the file: replaying the seed connects nowhere.
        writer.shutDownServer(nullptr);
        std::uint64_t index = 0;
        ASSERT_EQ(pwftest::writeSection(writer, spec[1], index), pwf_ok);
        ASSERT_EQ(writer.releaseSection(index), pwf_ok);
        ASSERT_EQ(pwftest::writeSection(writer, spec[1], index), pwf_ok);
        // Copied while the writer still holds the second section.
        const std::string bytes = readWholeFile(corpus + "seed_unfinished");
        std::ofstream(corpus + "seed_unfinished_copy", std::ios::binary) << bytes;
    }
    std::rename((corpus + "seed_unfinished_copy").c_str(), (corpus + "seed_unfinished").c_str());
    {
        cQvPWFDataBase writer;
        ASSERT_EQ(writer.openFileWrite(corpus + "seed_many_pages"), pwf_ok);
        for (int i = 0; i < 130; ++i) {
            const std::string name = "s" + std::to_string(i);
            pwf_section_type record{name.c_str()};
            std::uint64_t index = 0;
            ASSERT_EQ(writer.createSection(record, index), pwf_ok);
            ASSERT_EQ(writer.releaseSection(index), pwf_ok);
        }
    }
    {
        cQvPWFDataBase writer;
        ASSERT_EQ(writer.openFileWrite(corpus + "seed_sweep_matrix"), pwf_ok);
        std::uint64_t type = 0;
        ASSERT_EQ(writer.createType(pwf_format_double, "v", type), pwf_ok);
        pwf_section_type record{"matrix"};
        std::uint64_t section = 0;
        ASSERT_EQ(writer.createSection(record, section), pwf_ok);
        const std::vector<double> sweep{1, 2, 3};
        for (std::uint32_t i = 0; i < 3; ++i) {
            pwf_curve_type curve;
            pwf_initialize_curve(&curve);
            curve.mName = i == 2 ? "m" : "sweep";
            curve.mTypeIndex = static_cast<std::int32_t>(type);
            curve.mFlagSweepVariable = i < 2 ? 1 : 0;
            std::uint64_t index = 0;
            ASSERT_EQ(writer.createCurve(section, curve, index), pwf_ok);
            if (i < 2) {
                ASSERT_EQ(
                    writer.addCurveValues(section, index, pwftest::doubleRun(sweep.data(), 3)),
                    pwf_ok);
            }
        }
        ASSERT_EQ(writer.addMatrixEntry(0, 2, {1, 2}, pwftest::oneDouble(5.0)), pwf_ok);
    }
}

}  // namespace pwf_data_base_core_test
