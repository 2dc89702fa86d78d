// PWF record file and file layout: the information record and the first contents page
// with its filler, the header record, reserved and new records, reads that would run
// past the end, open failures and the contents pages.
#include "wave_parser/pwf/format/pwf_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/temporary_directory.h"
#include "../../support/pwf_test_support.h"
#include "wave_parser/pwf/format/pwf_file_contents.h"
#include "wave_parser/pwf/format/pwf_file_header.h"
#include "wave_parser/pwf/format/pwf_string_table.h"

namespace pwf_file_test
{

using pwf_1::cPWFBuffer;
using pwf_1::cPWFFile;
using pwf_1::cPWFFileContents;
using pwf_1::cPWFFileHeader;
using pwf_1::cPWFFileRecord;
using pwf_1::cPWFSerializer;
using pwftest::bytesOfHex;
using pwftest::decodes;
using pwftest::hexOf;
using qvtest::cTemporaryDirectory;
using qvtest::readWholeFile;

namespace
{

cPWFBuffer bufferOf(const std::string& bytes)
{
    cPWFBuffer buffer;
    buffer.put(bytes.data(), bytes.size());
    return buffer;
}

// The information record: the format's name and an 8-byte creation stamp.
cPWFBuffer informationRecord(std::uint64_t stamp)
{
    cPWFBuffer buffer = bufferOf("PORTABLE WAVEFORM DOCUMENT");
    buffer.put(&stamp, 8);
    return buffer;
}

// A framed record as the database writes it: compression marker 0, then the object.
template <class T>
void frame(cPWFSerializer& serializer, const T& object)
{
    serializer.clear();
    serializer.serializeBasic(std::uint64_t{0});
    object.serialize(serializer);
}

}  // namespace

// A new file: the 34-byte information record, then the first contents page repeated to
// fill positions 34 to 1057; a later rewrite changes only the page's leading bytes.
TEST(PWFFile, FirstContentsPageIsFilledByRepetition)
{
    cTemporaryDirectory folder;
    const std::string name = folder / "first.pwf";
    cPWFFile file;
    ASSERT_EQ(file.openFileWrite(name), pwf_ok);
    cPWFFileRecord information;
    ASSERT_EQ(file.putRecord(information, informationRecord(0x0102030405060708u)), pwf_ok);
    EXPECT_EQ(information, cPWFFileRecord(0, 34));

    cPWFFileContents contents;
    cPWFSerializer serializer;
    frame(serializer, contents);
    EXPECT_EQ(hexOf(serializer), "05 00 05 00 05 00 03 01 05 00");
    cPWFFileRecord page(34, 1024);
    ASSERT_EQ(file.putRecord(page, serializer), pwf_ok);
    EXPECT_EQ(file.getEndPosition(), 1058u);
    EXPECT_EQ(file.getFileSize(), 1058u);

    std::string bytes = readWholeFile(name);
    ASSERT_EQ(bytes.size(), 1058u);
    EXPECT_EQ(bytes.substr(0, 26), "PORTABLE WAVEFORM DOCUMENT");
    EXPECT_EQ(hexOf(bytes.substr(26, 8)), "08 07 06 05 04 03 02 01");
    const std::string pattern("\x05\x00\x05\x00\x05\x00\x03\x01\x05\x00", 10);
    for (std::size_t i = 34; i < 1058; ++i)
        ASSERT_EQ(bytes[i], pattern[(i - 34) % 10]) << i;
    EXPECT_EQ(hexOf(bytes.substr(1054)), "05 00 05 00");

    contents.mFlagComplete = true;
    contents.newFileHeaderRecord() = cPWFFileRecord(1058, 19);
    frame(serializer, contents);
    ASSERT_EQ(file.putRecord(page, serializer), pwf_ok);
    EXPECT_EQ(file.getEndPosition(), 1058u);
    bytes = readWholeFile(name);
    ASSERT_EQ(bytes.size(), 1058u);
    EXPECT_EQ(hexOf(bytes.substr(34, 19)),
              "05 00 05 00 05 00 04 01 05 01 6B 05 01 06 22 04 05 13 05");
    EXPECT_EQ(hexOf(bytes.substr(53, 4)), "00 05 00 05");  // the old filler behind it
}

// The header record of a new header: marker, one property "pwf version" = 1.0.
TEST(PWFFile, HeaderRecordAndVersionCheck)
{
    cPWFFileHeader header;
    cPWFSerializer serializer;
    frame(serializer, header);
    EXPECT_EQ(hexOf(serializer), "05 00 01 05 01 64 05 01 05 00 0E 00 00 00 00 00 00 F0 3F");

    cPWFFileHeader read;
    read.clear();
    std::uint64_t marker = 9;
    serializer.deserializeBasic(marker);
    read.deserialize(serializer);
    EXPECT_EQ(marker, 0u);
    EXPECT_EQ(read.mVersionIndex, 1u);
    EXPECT_EQ(read.checkFileHeader(), pwf_ok);
    ASSERT_EQ(read.mPropertyTable.mEntries.size(), 1u);

    struct Case
    {
        pwf_property_code_type code;
        double version;
        std::uint64_t index;
        pwf_return_code_type check;
    };
    const Case cases[] = {
        {pwf_property_pwf_version, 2.0, 2, pwf_bad_version_index},
        {pwf_property_pwf_version, 1.9, 1, pwf_ok},
        {pwf_property_pwf_version, 1e-125, 0, pwf_ok},
        {pwf_property_version, 7.0, 0, pwf_ok},  // not a version property: passes with 0
        {pwf_property_pwf_version, -1.0, UINT64_MAX, pwf_bad_version_index},
        {pwf_property_pwf_version, NAN, UINT64_MAX, pwf_bad_version_index},
        {pwf_property_pwf_version, 1e300, UINT64_MAX, pwf_bad_version_index},
    };
    for (const Case& c : cases) {
        cPWFFileHeader written;
        written.clear();
        pwf_property_type property;
        pwf_initialize_property(&property);
        property.mCode = c.code;
        property.mDoubleValue = c.version;
        ASSERT_EQ(written.mPropertyTable.addProperty(property), pwf_ok);
        serializer.clear();
        written.serialize(serializer);
        cPWFFileHeader back;
        back.clear();
        back.deserialize(serializer);
        EXPECT_EQ(back.mVersionIndex, c.index) << c.version;
        EXPECT_EQ(back.checkFileHeader(), c.check) << c.version;
    }
    cPWFFileHeader empty;
    empty.clear();
    serializer.clear();
    empty.serialize(serializer);
    EXPECT_EQ(hexOf(serializer), "01 05 00");
}

// Writing into existing records: too large is refused untouched; a reserved record past
// the end is filled by repetition; one inside the file is only overwritten at its start.
TEST(PWFFile, PutRecordIntoExistingRecords)
{
    cTemporaryDirectory folder;
    const std::string name = folder / "records.pwf";
    cPWFFile file;
    ASSERT_EQ(file.openFileWrite(name), pwf_ok);
    cPWFFileRecord first;
    ASSERT_EQ(file.putRecord(first, bufferOf(std::string(2000, 'w'))), pwf_ok);
    EXPECT_EQ(first, cPWFFileRecord(0, 2000));
    EXPECT_EQ(file.getEndPosition(), 2000u);

    cPWFFileRecord small(100, 8);
    EXPECT_EQ(file.putRecord(small, bufferOf("0123456789")), pwf_file_access_error);
    EXPECT_EQ(file.getErrorText(), "buffer size is too large for record.");
    EXPECT_EQ(readWholeFile(name), std::string(2000, 'w'));

    cPWFFileRecord reserved(2000, 8);
    ASSERT_EQ(file.putRecord(reserved, bufferOf("abc")), pwf_ok);
    EXPECT_EQ(file.getEndPosition(), 2008u);
    EXPECT_EQ(readWholeFile(name).substr(2000), "abcabcab");

    ASSERT_EQ(file.putRecord(small, bufferOf("xyz")), pwf_ok);
    const std::string bytes = readWholeFile(name);
    EXPECT_EQ(bytes.substr(98, 8), "wwxyzwww");
    EXPECT_EQ(file.getEndPosition(), 2008u);

    cPWFFileRecord fresh;
    ASSERT_EQ(file.putRecord(fresh, bufferOf("new")), pwf_ok);
    EXPECT_EQ(fresh, cPWFFileRecord(2008, 3));
    EXPECT_EQ(file.getEndPosition(), 2011u);

    // A reserved record larger than the fill chunk keeps the phase of its copies.
    cPWFFileRecord large(2011, 200000);
    ASSERT_EQ(file.putRecord(large, bufferOf("0123456")), pwf_ok);
    const std::string filled = readWholeFile(name);
    ASSERT_EQ(filled.size(), 202011u);
    for (std::size_t i = 0; i < 200000; ++i)
        ASSERT_EQ(filled[2011 + i], static_cast<char>('0' + i % 7)) << i;
}

// getRecord appends to the buffer; a record past the end of the file fails with 4 and
// leaves the buffer as it was, whatever size the record claims.
TEST(PWFFile, GetRecordChecksTheFileEnd)
{
    cTemporaryDirectory folder;
    const std::string name = folder.writeFile("read.pwf", "0123456789");
    cPWFFile file;
    ASSERT_EQ(file.openFileRead(name), pwf_ok);
    EXPECT_FALSE(file.checkIfFileIsWritable());
    EXPECT_EQ(file.getFileSize(), 10u);
    cPWFBuffer buffer = bufferOf("ab");
    ASSERT_EQ(file.getRecord(cPWFFileRecord(3, 4), buffer), pwf_ok);
    EXPECT_EQ(hexOf(buffer), "61 62 33 34 35 36");
    EXPECT_EQ(file.getRecord(cPWFFileRecord(6, 4), buffer), pwf_ok);
    EXPECT_EQ(buffer.getBufferSize(), 10u);

    const std::uint64_t capacity = buffer.getAllocatedSize();
    const cPWFFileRecord bad[] = {
        {7, 4}, {10, 1}, {11, 0}, {0, 11}, {1, UINT64_MAX}, {UINT64_MAX, 2}, {0, 1ull << 62},
    };
    for (const cPWFFileRecord& record : bad) {
        EXPECT_EQ(file.getRecord(record, buffer), pwf_reading_failed) << record.toString();
        EXPECT_EQ(buffer.getBufferSize(), 10u);
        EXPECT_EQ(buffer.getAllocatedSize(), capacity);
    }
    EXPECT_EQ(file.getRecord(cPWFFileRecord(10, 0), buffer), pwf_ok);
    cPWFFileRecord notWritable;
    EXPECT_EQ(file.putRecord(notWritable, buffer), pwf_writing_failed);

    file.closeFile();
    EXPECT_FALSE(file.checkIfFileIsOpen());
    EXPECT_EQ(file.getFileName(), "");
    EXPECT_EQ(file.getFileSize(), 0u);
    EXPECT_EQ(file.getRecord(cPWFFileRecord(0, 1), buffer), pwf_reading_failed);
}

// Open failures name the file; a file open for writing reports its end position even
// when the file on disk is longer.
TEST(PWFFile, OpenFailuresAndSizes)
{
    cTemporaryDirectory folder;
    cPWFFile file;
    const std::string missing = folder / "no/such/dir.pwf";
    EXPECT_EQ(file.openFileWrite(missing), pwf_file_access_error);
    EXPECT_EQ(file.getErrorText(), "could not open file \"" + missing + "\" for writing.");
    EXPECT_FALSE(file.checkIfFileIsOpen());
    EXPECT_EQ(file.openFileRead(missing), pwf_file_access_error);
    EXPECT_EQ(file.getErrorText(), "could not open file \"" + missing + "\" for reading.");

    const std::string name = folder / "sizes.pwf";
    ASSERT_EQ(file.openFileWrite(name), pwf_ok);
    EXPECT_TRUE(file.checkIfFileIsWritable());
    EXPECT_EQ(file.getFileName(), name);
    cPWFFileRecord record;
    ASSERT_EQ(file.putRecord(record, bufferOf("abcd")), pwf_ok);
    const int other = ::open(name.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::write(other, "tail", 4), 4);
    ::close(other);
    EXPECT_EQ(file.getFileSize(), 4u);
    file.flushFile();

    // Opening again cuts the file to length 0.
    ASSERT_EQ(file.openFileWrite(name), pwf_ok);
    EXPECT_EQ(file.getEndPosition(), 0u);
    EXPECT_EQ(readWholeFile(name), "");
    ASSERT_EQ(file.openFileRead(name), pwf_ok);
    EXPECT_FALSE(file.checkIfFileIsWritable());
}

// Contents entries by kind, pages from the saved count, reading appends page after page.
TEST(PWFFileContents, EntriesPagesAndRecordLists)
{
    cPWFFileContents contents;
    contents.newFileHeaderRecord() = cPWFFileRecord(1058, 10);
    contents.newStringTableRecord() = cPWFFileRecord(1068, 20);
    contents.newTypeTableRecord() = cPWFFileRecord(1088, 30);
    contents.newSectionIndexRecord() = cPWFFileRecord(1118, 5);
    contents.newStringTableRecord() = cPWFFileRecord(1123, 6);
    contents.newFileRecord(211) = cPWFFileRecord(1129, 7);

    std::vector<cPWFFileRecord> list = {{1, 1}};
    contents.getStringTableRecords(list);
    EXPECT_EQ(list, (std::vector<cPWFFileRecord>{{1068, 20}, {1123, 6}}));
    contents.getFileRecords(211, list);
    EXPECT_EQ(list, (std::vector<cPWFFileRecord>{{1129, 7}}));
    contents.getSectionIndexRecords(list);
    EXPECT_EQ(list.size(), 1u);
    contents.getTypeTableRecords(list);
    EXPECT_EQ(list, (std::vector<cPWFFileRecord>{{1088, 30}}));
    contents.getFileHeaderRecords(list);
    EXPECT_EQ(list, (std::vector<cPWFFileRecord>{{1058, 10}}));
    contents.getFileRecords(99, list);
    EXPECT_TRUE(list.empty());

    // Two pages: the first holds entries 0 to 3, the second the rest.
    cPWFSerializer first;
    cPWFFileContents pageOne = contents;
    pageOne.mEntries.resize(4);
    pageOne.mFileNextContents = cPWFFileRecord(5000, 40);
    pageOne.serialize(first);
    cPWFSerializer second;
    contents.mNbOfEntriesAlreadySavedToContents = 4;
    contents.mFlagComplete = true;
    contents.serialize(second);
    EXPECT_EQ(hexOf(second),
              "05 00 05 00 04 01 05 02 6B 05 02 06 63 04 05 06 6B 05 D3 06 69 04 05 07");

    cPWFFileContents read;
    read.deserialize(first);
    EXPECT_EQ(read.mFileNextContents, cPWFFileRecord(5000, 40));
    EXPECT_FALSE(read.mFlagComplete);
    read.deserialize(second);
    EXPECT_TRUE(read.mFileNextContents.checkIsEmpty());
    EXPECT_TRUE(read.mFlagComplete);
    ASSERT_EQ(read.mEntries.size(), 6u);
    EXPECT_EQ(read.mEntries[5].getKind(), 211u);
    EXPECT_EQ(read.mEntries[5].getRecord(), cPWFFileRecord(1129, 7));

    contents.mNbOfEntriesAlreadySavedToContents = 7;
    EXPECT_FALSE(decodes(second, [&](cPWFSerializer& s) { contents.serialize(s); }));
    EXPECT_EQ(second.getErrorText(), "serialization bad vector start index");
    contents.clear();
    EXPECT_TRUE(contents.mEntries.empty());
    EXPECT_EQ(contents.mNbOfEntriesAlreadySavedToContents, 0u);
    EXPECT_FALSE(contents.mFlagComplete);
}

// The size-limited page: the entry that reaches the limit is written but not counted,
// the count field is rewritten in its width, and a reader ignores the bytes behind.
TEST(PWFFileContents, SizeLimitedPageCountsWhatFits)
{
    cPWFFileContents contents;
    for (std::uint64_t i = 0; i < 5; ++i)
        contents.newStringTableRecord() = cPWFFileRecord(1058 + i, 2);
    cPWFSerializer serializer;
    serializer.serializeBasic(std::uint64_t{0});
    std::uint64_t counted = 10;
    contents.serialize(serializer, 30, counted);
    // 10 bytes before the first entry, 8 bytes per entry: the third reaches 34 >= 30.
    EXPECT_EQ(counted, 12u);
    EXPECT_EQ(serializer.getBufferSize(), 34u);
    EXPECT_EQ(hexOf(serializer.getBufferStart(), 10), "05 00 05 00 05 00 03 01 05 02");

    std::uint64_t marker = 1;
    serializer.deserializeBasic(marker);
    cPWFFileContents read;
    read.deserialize(serializer);
    ASSERT_EQ(read.mEntries.size(), 2u);
    EXPECT_EQ(read.mEntries[1].getRecord(), cPWFFileRecord(1059, 2));
    EXPECT_EQ(serializer.getRemainingSize(), 8u);

    // A count of 300 entries takes two bytes; the rewritten count keeps that width.
    cPWFFileContents many;
    for (std::uint64_t i = 0; i < 300; ++i)
        many.newTypeTableRecord() = cPWFFileRecord(2000 + i, 9);
    serializer.clear();
    counted = 0;
    many.serialize(serializer, 994, counted);
    EXPECT_LT(counted, 300u);
    EXPECT_GT(counted, 100u);
    const std::uint8_t* bytes = serializer.getBufferStart();
    EXPECT_EQ(bytes[6], 0x06);  // width tag of 300, kept for the smaller count
    EXPECT_EQ(bytes[7] | (bytes[8] << 8), static_cast<int>(counted));
    read.clear();
    read.deserialize(serializer);
    EXPECT_EQ(read.mEntries.size(), counted);
    EXPECT_EQ(read.mEntries.back().getRecord(), cPWFFileRecord(2000 + counted - 1, 9));

    // Everything fits: all counted.
    serializer.clear();
    counted = 0;
    contents.serialize(serializer, 1000, counted);
    EXPECT_EQ(counted, 5u);
}

// Diagnostic prints of records, entries and the contents.
TEST(PWFFileContents, Print)
{
    cPWFFileContents contents;
    contents.newFileHeaderRecord() = cPWFFileRecord(1058, 19);
    contents.newStringTableRecord() = cPWFFileRecord(1077, 5);
    contents.mNbOfEntriesAlreadySavedToContents = 1;
    testing::internal::CaptureStdout();
    contents.print(1);
    contents.print(0, true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "===== file contents ===== \n"
              "  mFileNextContents                  == ( 0 , 0 )\n"
              "  mNbOfEntriesAlreadySavedToContents == 1\n"
              " file is PARTIAL\n"
              "2 @ ( 1077 , 5 )\n"
              "===== end file contents ===== \n"
              "===== file contents ===== \n"
              "  mFileNextContents                  == ( 0 , 0 )\n"
              "  mNbOfEntriesAlreadySavedToContents == 1\n"
              " file is PARTIAL\n"
              "===== end file contents ===== \n");
}

// A file written record by record reads back through its contents page.
TEST(PWFFile, RecordsRoundTripThroughAFile)
{
    cTemporaryDirectory folder;
    const std::string name = folder / "round.pwf";
    cPWFSerializer serializer;
    {
        cPWFFile file;
        ASSERT_EQ(file.openFileWrite(name), pwf_ok);
        cPWFFileRecord information;
        ASSERT_EQ(file.putRecord(information, informationRecord(42)), pwf_ok);
        cPWFFileContents contents;
        cPWFFileRecord page(34, 1024);
        frame(serializer, contents);
        ASSERT_EQ(file.putRecord(page, serializer), pwf_ok);

        cPWFFileHeader header;
        frame(serializer, header);
        ASSERT_EQ(file.putRecord(contents.newFileHeaderRecord(), serializer), pwf_ok);
        pwf_1::cPWFStringTable strings;
        std::uint64_t index = 0;
        strings.convertToIndex("time", index);
        strings.convertToIndex("v(out)", index);
        frame(serializer, strings);
        ASSERT_EQ(file.putRecord(contents.newStringTableRecord(), serializer), pwf_ok);
        contents.mFlagComplete = true;
        frame(serializer, contents);
        ASSERT_EQ(file.putRecord(page, serializer), pwf_ok);
        file.closeFile();
    }
    cPWFFile file;
    ASSERT_EQ(file.openFileRead(name), pwf_ok);
    EXPECT_EQ(file.getFileSize(), 1058u + 19u + 27u);
    serializer.clear();
    ASSERT_EQ(file.getRecord(cPWFFileRecord(34, 1024), serializer), pwf_ok);
    std::uint64_t marker = 1;
    serializer.deserializeBasic(marker);
    cPWFFileContents contents;
    contents.deserialize(serializer);
    EXPECT_TRUE(contents.mFlagComplete);
    std::vector<cPWFFileRecord> records;
    contents.getStringTableRecords(records);
    ASSERT_EQ(records.size(), 1u);
    serializer.clear();
    ASSERT_EQ(file.getRecord(records[0], serializer), pwf_ok);
    serializer.deserializeBasic(marker);
    pwf_1::cPWFStringTable strings;
    strings.deserialize(serializer);
    std::string text;
    EXPECT_TRUE(strings.convertToString(2, text));
    EXPECT_EQ(text, "v(out)");
    contents.getFileHeaderRecords(records);
    serializer.clear();
    ASSERT_EQ(file.getRecord(records.at(0), serializer), pwf_ok);
    serializer.deserializeBasic(marker);
    cPWFFileHeader header;
    header.clear();
    header.deserialize(serializer);
    EXPECT_EQ(header.mVersionIndex, 1u);
}

}  // namespace pwf_file_test
