// PWF tagged encoding: the worked bytes of every value kind, integer widths and the
// read-only tags, refusals with their texts, vectors of records, truncated input.
#include "wave_parser/pwf/format/pwf_serializer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "../../support/pwf_test_support.h"
#include "wave_parser/pwf/format/pwf_file_record.h"

namespace pwf_serializer_test
{

using pwf_1::cPWFFileRecord;
using pwf_1::cPWFSerializer;
using pwftest::bytesOfHex;
using pwftest::decodes;
using pwftest::hexOf;
using pwftest::load;

namespace
{

struct IntegerCase
{
    std::uint64_t value;
    const char* bytes;
};

const IntegerCase integerCases[] = {
    {0, "05 00"},
    {255, "05 FF"},
    {256, "06 00 01"},
    {1058, "06 22 04"},
    {65535, "06 FF FF"},
    {65536, "07 00 00 01"},
    {16777215, "07 FF FF FF"},
    {16777216, "08 00 00 00 01"},
    {4294967295u, "08 FF FF FF FF"},
    {4294967296u, "0C 00 00 00 00 01 00 00 00"},
    {std::numeric_limits<std::uint64_t>::max(), "0C FF FF FF FF FF FF FF FF"},
};

}  // namespace

// Unsigned integers take the smallest of 1, 2, 3, 4 or 8 bytes and read back.
TEST(PWFSerializer, IntegersUseTheSmallestWidth)
{
    for (const IntegerCase& c : integerCases) {
        cPWFSerializer serializer;
        serializer.serializeBasic(c.value);
        EXPECT_EQ(hexOf(serializer), c.bytes) << c.value;
        std::uint64_t back = 12345;
        serializer.deserializeBasic(back);
        EXPECT_EQ(back, c.value);
        EXPECT_EQ(serializer.getRemainingSize(), 0u);
    }
}

// The read-only widths (tags 9 to 11 and the second family 15 to 22) are accepted.
TEST(PWFSerializer, ReadOnlyIntegerTagsAreRead)
{
    struct Case
    {
        const char* bytes;
        std::uint64_t value;
    };
    const Case cases[] = {
        {"09 01 02 03 04 05", 0x0504030201u},
        {"0A 01 02 03 04 05 06", 0x060504030201u},
        {"0B 01 02 03 04 05 06 07", 0x07060504030201u},
        {"11 AA BB CC", 0xCCBBAAu},
        {"0F 7F", 0x7Fu},
        {"10 34 12", 0x1234u},
        {"16 01 00 00 00 00 00 00 80", 0x8000000000000001u},
    };
    for (const Case& c : cases) {
        cPWFSerializer serializer;
        load(serializer, bytesOfHex(c.bytes));
        std::uint64_t value = 0;
        ASSERT_TRUE(decodes(serializer, [&](cPWFSerializer& s) { s.deserializeBasic(value); }))
            << c.bytes;
        EXPECT_EQ(value, c.value) << c.bytes;
    }
}

// Tags without an integer width fail where an integer is read, keeping the error text.
TEST(PWFSerializer, NonIntegerTagsFailAnIntegerRead)
{
    for (const char* bytes : {"0D 00 00 00 00", "0E 00 00 00 00 00 00 F0 3F", "02 05 00", "01",
                              "03", "00", "17 00", "64 00", ""}) {
        cPWFSerializer serializer;
        load(serializer, bytesOfHex("05 01"));
        std::string text;
        EXPECT_FALSE(decodes(serializer, [&](cPWFSerializer& s) { s.deserializeBasic(text); }));
        ASSERT_EQ(serializer.getErrorText(), "string deserialization type mismatch");
        serializer.clear();
        const std::vector<std::uint8_t> data = bytesOfHex(bytes);
        serializer.put(data.data(), data.size());
        std::uint64_t value = 7;
        EXPECT_FALSE(decodes(serializer, [&](cPWFSerializer& s) { s.deserializeBasic(value); }))
            << bytes;
        EXPECT_EQ(serializer.getErrorText(), "string deserialization type mismatch") << bytes;
    }
}

// Strings, doubles, booleans and integer vectors in their worked byte forms.
TEST(PWFSerializer, WorkedBytesOfEveryValueKind)
{
    cPWFSerializer serializer;
    serializer.serializeBasic(std::string("abc"));
    EXPECT_EQ(hexOf(serializer), "02 05 03 61 62 63");
    serializer.clear();
    serializer.serializeBasic(std::string());
    EXPECT_EQ(hexOf(serializer), "02 05 00");
    serializer.clear();
    serializer.serializeBasic(1.0);
    EXPECT_EQ(hexOf(serializer), "0E 00 00 00 00 00 00 F0 3F");
    serializer.clear();
    serializer.serializeBasic(false);
    serializer.serializeBasic(true);
    EXPECT_EQ(hexOf(serializer), "03 04");
    serializer.clear();
    serializer.serializeBasic(std::vector<std::uint64_t>{1, 300});
    EXPECT_EQ(hexOf(serializer), "06 05 02 01 00 2C 01");
    serializer.clear();
    serializer.serializeBasic(std::vector<std::uint64_t>{});
    EXPECT_EQ(hexOf(serializer), "05 05 00");
    serializer.clear();
    serializer.serializeBasic(std::vector<std::uint64_t>{1, 70000});
    EXPECT_EQ(hexOf(serializer), "07 05 02 01 00 00 70 11 01");
    serializer.clear();
    serializer.serializeBasic(std::vector<std::uint64_t>{5, 4294967296u});
    EXPECT_EQ(hexOf(serializer), "0C 05 02 05 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00");
    EXPECT_EQ(cPWFSerializer::getSerializerType(std::vector<std::uint64_t>{}), 5);
    EXPECT_EQ(cPWFSerializer::getSerializerType(1.0), 14);
    EXPECT_EQ(cPWFSerializer::getSerializerType(1.0f), 13);
    EXPECT_EQ(cPWFSerializer::getSerializerType(std::string()), 2);
    EXPECT_EQ(cPWFSerializer::getSerializerType(true), 4);
    EXPECT_EQ(cPWFSerializer::getSerializerType(false), 3);
}

// Every kind reads back what it wrote; vector reads replace the target's contents.
TEST(PWFSerializer, ValuesRoundTrip)
{
    cPWFSerializer serializer;
    const std::string text(300, 'k');
    const std::vector<std::uint64_t> integers = {0, 255, 256, 70000, 1ull << 40};
    serializer.serializeBasic(text);
    serializer.serializeBasic(-2.5e-300);
    serializer.serializeBasic(1e-125);
    serializer.serializeBasic(true);
    serializer.serializeBasic(integers);
    serializer.serializeBasic(std::vector<std::uint64_t>{});

    std::string textBack = "old";
    double first = 0;
    double second = 0;
    bool flag = false;
    std::vector<std::uint64_t> back = {9, 9, 9, 9, 9, 9, 9};
    std::vector<std::uint64_t> empty = {1};
    serializer.deserializeBasic(textBack);
    serializer.deserializeBasic(first);
    serializer.deserializeBasic(second);
    serializer.deserializeBasic(flag);
    serializer.deserializeBasic(back);
    serializer.deserializeBasic(empty);
    EXPECT_EQ(textBack, text);
    EXPECT_EQ(first, -2.5e-300);
    EXPECT_EQ(second, 1e-125);
    EXPECT_TRUE(flag);
    EXPECT_EQ(back, integers);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(serializer.getRemainingSize(), 0u);
    // Past the end a tag reads as 0.
    EXPECT_EQ(serializer.deserializeDataType(), 0);
}

// Each refusal leaves its own message as the error text.
TEST(PWFSerializer, RefusalsCarryTheirTexts)
{
    struct Case
    {
        const char* bytes;
        int kind;  // 0 bool, 1 double, 2 string, 3 record vector, 4 element, 5 integer vector
        const char* text;
    };
    const Case cases[] = {
        {"05 00", 0, "boolean deserialization type mismatch"},
        {"05 00", 1, "double deserialization type mismatch"},
        {"0D 00 00 80 3F", 1, "double deserialization type mismatch"},
        {"05 00", 2, "string deserialization type mismatch"},
        {"05 00", 3, "vector deserialization type mismatch"},
        {"01 05 01 6B 05 00 05 00", 3, "deserialization type mismatch"},
        {"6B 05 00 05 00", 4, "deserialization type mismatch"},
        {"01 05 01 6A 05 00 05 00", 3, ""},  // a well-formed vector
        {"02 05 09 61 62", 2, "string deserialization beyond the end of the data"},
        {"01 0C FF FF FF FF FF FF FF 0F", 3, "vector size exceeds the remaining data"},
        {"01 05 03 6A 05 00 05 00", 3, "vector size exceeds the remaining data"},
        {"08 0C 00 00 00 00 00 00 00 20 01 00 00 00", 5, "vector size exceeds the remaining data"},
        {"06 05 02 01 00 2C", 5, "vector size exceeds the remaining data"},
    };
    for (const Case& c : cases) {
        cPWFSerializer serializer;
        load(serializer, bytesOfHex(c.bytes));
        std::vector<cPWFFileRecord> records(1);
        std::vector<std::uint64_t> integers = {4};
        const bool ok = decodes(serializer, [&](cPWFSerializer& s) {
            bool flag = false;
            double value = 0;
            std::string text = "kept";
            cPWFFileRecord record;
            switch (c.kind) {
            case 0:
                s.deserializeBasic(flag);
                break;
            case 1:
                s.deserializeBasic(value);
                break;
            case 2:
                try {
                    s.deserializeBasic(text);
                } catch (...) {
                    EXPECT_EQ(text, "kept");
                    throw;
                }
                break;
            case 3:
                s.deserializeVector(records);
                break;
            case 4:
                s.deserializeBasic(record);
                break;
            default:
                s.deserializeBasic(integers);
                break;
            }
        });
        EXPECT_EQ(ok, std::string(c.text).empty()) << c.bytes;
        EXPECT_EQ(serializer.getErrorText(), c.text) << c.bytes;
        if (!ok && c.kind == 3) {
            EXPECT_EQ(records.size(), 1u) << c.bytes;  // nothing allocated or appended
        }
    }
}

// Writing refuses tags above 254, start indices past the end and compression.
TEST(PWFSerializer, WritingRefusals)
{
    cPWFSerializer serializer;
    serializer.serializeDataType(254);
    EXPECT_EQ(hexOf(serializer), "FE");
    EXPECT_FALSE(decodes(serializer, [](cPWFSerializer& s) { s.serializeDataType(255); }));
    EXPECT_EQ(serializer.getErrorText(), "type identifier > 255 are not yet supported");

    const std::vector<cPWFFileRecord> records = {{1, 2}, {3, 4}};
    serializer.clear();
    serializer.serializeVector(records, 2);
    EXPECT_EQ(hexOf(serializer), "01 05 00");
    serializer.clear();
    serializer.serializeVector(records, 1);
    EXPECT_EQ(hexOf(serializer), "01 05 01 6A 05 03 05 04");
    EXPECT_FALSE(decodes(serializer, [&](cPWFSerializer& s) { s.serializeVector(records, 3); }));
    EXPECT_EQ(serializer.getErrorText(), "serialization bad vector start index");

    serializer.clearErrorText();
    serializer.compressBuffer(0);
    serializer.decompressBuffer(0);
    EXPECT_EQ(serializer.getErrorText(), "");
    EXPECT_FALSE(decodes(serializer, [](cPWFSerializer& s) { s.compressBuffer(1); }));
    EXPECT_EQ(serializer.getErrorText(), "buffer compression not yet available");
    EXPECT_FALSE(decodes(serializer, [](cPWFSerializer& s) { s.decompressBuffer(2); }));
    EXPECT_EQ(serializer.getErrorText(), "buffer decompression not yet available");
}

// Reading a record vector appends to what the vector already holds.
TEST(PWFSerializer, RecordVectorsAppend)
{
    cPWFSerializer serializer;
    serializer.serializeVector(std::vector<cPWFFileRecord>{{10, 20}, {300, 40}});
    std::vector<cPWFFileRecord> records = {{1, 1}};
    serializer.deserializeVector(records);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1], cPWFFileRecord(10, 20));
    EXPECT_EQ(records[2], cPWFFileRecord(300, 40));
    cPWFFileRecord single;
    load(serializer, bytesOfHex("6A 06 22 04 05 22"));
    serializer.deserializeBasic(single);
    EXPECT_EQ(single, cPWFFileRecord(1058, 34));
}

// Every proper prefix of a valid encoding fails: a cut payload never reads as a value.
TEST(PWFSerializer, TruncatedValuesFail)
{
    struct Case
    {
        const char* bytes;
        int kind;  // 0 integer, 1 double, 2 string, 3 integer vector, 4 record vector, 5 bool
    };
    const Case cases[] = {
        {"0C 00 00 00 00 01 00 00 00", 0},
        {"08 FF FF FF FF", 0},
        {"0E 00 00 00 00 00 00 F0 3F", 1},
        {"02 06 03 00 61 62 63", 2},
        {"07 05 02 01 00 00 70 11 01", 3},
        {"01 05 02 6A 05 0A 05 14 6A 06 2C 01 05 28", 4},
        {"04", 5},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> whole = bytesOfHex(c.bytes);
        for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
            cPWFSerializer serializer;
            load(serializer, std::vector<std::uint8_t>(whole.begin(), whole.begin() + cut));
            const bool ok = decodes(serializer, [&](cPWFSerializer& s) {
                std::uint64_t integer = 0;
                double real = 0;
                std::string text;
                bool flag = false;
                std::vector<std::uint64_t> integers;
                std::vector<cPWFFileRecord> records;
                switch (c.kind) {
                case 0:
                    s.deserializeBasic(integer);
                    break;
                case 1:
                    s.deserializeBasic(real);
                    break;
                case 2:
                    s.deserializeBasic(text);
                    break;
                case 3:
                    s.deserializeBasic(integers);
                    break;
                case 4:
                    s.deserializeVector(records);
                    break;
                default:
                    s.deserializeBasic(flag);
                    break;
                }
            });
            EXPECT_EQ(ok, cut == whole.size()) << c.bytes << " cut at " << cut;
        }
    }
}

// Codes and counts of the records must fit their 32-bit fields.
TEST(PWFSerializer, ThirtyTwoBitReadsRefuseWiderValues)
{
    cPWFSerializer serializer;
    load(serializer, bytesOfHex("08 FF FF FF FF 0C 00 00 00 00 01 00 00 00"));
    std::uint32_t value = 0;
    serializer.deserializeUInt32(value);
    EXPECT_EQ(value, 0xFFFFFFFFu);
    EXPECT_FALSE(decodes(serializer, [&](cPWFSerializer& s) { s.deserializeUInt32(value); }));
    EXPECT_EQ(serializer.getErrorText(), "deserialization value out of range");
}

}  // namespace pwf_serializer_test
