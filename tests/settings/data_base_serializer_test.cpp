// Record serializer: the stored bytes of every kind, read back with type checks, and
// refusals of damaged or mismatched records.
#include "settings/data_base_serializer.h"

#include "base/core/logged_exception.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <sstream>

namespace data_base_serializer_test
{

using qv3::cDataBaseSerializer;
using qvtest::bytesToHex;
using qvtest::hexToBytes;

namespace
{

std::string written(const std::function<void(cDataBaseSerializer&)>& write)
{
    cDataBaseSerializer s;
    write(s);
    return bytesToHex(s.getBufferAsString());
}

cDataBaseSerializer readerOf(const std::string& hex)
{
    cDataBaseSerializer s;
    s.setBufferString(hexToBytes(hex));
    s.serializing = false;
    return s;
}

// Little-endian hexadecimal of a number of the given byte width.
std::string le(uint64_t value, int width)
{
    std::string hex;
    for (int i = 0; i < width; ++i) {
        static const char* const digits = "0123456789abcdef";
        const unsigned byte = (value >> (8 * i)) & 0xff;
        hex += hex.empty() ? "" : " ";
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

std::string tag(uint32_t value)
{
    return le(value, 4);
}

std::string count(uint64_t value)
{
    return tag(19) + " " + le(value, 8);
}

}  // namespace

// Every kind of item is written with exactly the tags and bytes of the stored format.
TEST(DataBaseSerializer, ItemByteLayout)
{
    struct layoutCase
    {
        const char* name;
        std::function<void(cDataBaseSerializer&)> write;
        std::string hex;
    };
    const layoutCase cases[] = {
        {"u32 5 then abc",
         [](auto& s) {
             s.ser(uint32_t{5});
             s.ser(std::string("abc"));
         },
         "12 00 00 00 05 00 00 00 0b 00 00 00 13 00 00 00 03 00 00 00 00 00 00 00 61 62 63"},
        {"empty text", [](auto& s) { s.ser(std::string()); }, tag(11) + " " + count(0)},
        {"true", [](auto& s) { s.ser(true); }, tag(34)},
        {"false", [](auto& s) { s.ser(false); }, tag(35)},
        {"i32 -2", [](auto& s) { s.ser(int32_t{-2}); }, tag(16) + " fe ff ff ff"},
        {"i64 -2", [](auto& s) { s.ser(int64_t{-2}); }, tag(17) + " fe ff ff ff ff ff ff ff"},
        {"u64", [](auto& s) { s.ser(uint64_t{0x0102030405060708}); },
         tag(19) + " 08 07 06 05 04 03 02 01"},
        {"double 1.0", [](auto& s) { s.ser(1.0); }, tag(21) + " 00 00 00 00 00 00 f0 3f"},
        {"float -2.0", [](auto& s) { s.ser(-2.0f); }, tag(22) + " 00 00 00 c0"},
        {"empty i32 vector", [](auto& s) { s.ser(std::vector<int32_t>{}); },
         tag(12) + " " + count(0) + " " + tag(16)},
        {"i32 vector",
         [](auto& s) {
             s.ser(std::vector<int32_t>{1, -1});
         },
         tag(12) + " " + count(2) + " " + tag(16) + " 01 00 00 00 ff ff ff ff"},
        {"u32 vector", [](auto& s) { s.ser(std::vector<uint32_t>{7}); },
         tag(12) + " " + count(1) + " " + tag(18) + " " + le(7, 4)},
        {"i64 vector", [](auto& s) { s.ser(std::vector<int64_t>{-1}); },
         tag(12) + " " + count(1) + " " + tag(17) + " ff ff ff ff ff ff ff ff"},
        {"u64 vector", [](auto& s) { s.ser(std::vector<uint64_t>{9}); },
         tag(12) + " " + count(1) + " " + tag(19) + " " + le(9, 8)},
        {"double vector", [](auto& s) { s.ser(std::vector<double>{2.0}); },
         tag(12) + " " + count(1) + " " + tag(21) + " 00 00 00 00 00 00 00 40"},
        {"nine true booleans", [](auto& s) { s.ser(std::vector<bool>(9, true)); },
         tag(12) + " " + count(9) + " " + tag(20) + " ff 80"},
        {"booleans 0x80 first",
         [](auto& s) {
             s.ser(std::vector<bool>{true, false, false, false, false, false, true, false, false,
                                     true});
         },
         tag(12) + " " + count(10) + " " + tag(20) + " 82 40"},
        {"empty booleans", [](auto& s) { s.ser(std::vector<bool>{}); },
         tag(12) + " " + count(0) + " " + tag(20)},
        {"text vector",
         [](auto& s) {
             s.ser(std::vector<std::string>{"a", ""});
         },
         tag(12) + " " + count(2) + " " + tag(11) + " " + count(1) + " 61 " + count(0)},
        {"text list",
         [](auto& s) {
             s.ser(std::list<std::string>{"b", "a"});
         },
         tag(13) + " " + count(2) + " " + tag(11) + " " + count(1) + " 62 " + count(1) + " 61"},
        {"text set in order",
         [](auto& s) {
             s.ser(std::set<std::string>{"b", "a"});
         },
         tag(14) + " " + count(2) + " " + tag(11) + " " + count(1) + " 61 " + count(1) + " 62"},
        {"u32 pairs",
         [](auto& s) {
             s.ser(std::vector<std::pair<uint32_t, uint32_t>>{{1, 2}});
         },
         tag(12) + " " + tag(39) + " " + tag(18) + " " + tag(18) + " " + count(1) + " " + tag(18) +
             " " + le(1, 4) + " " + tag(18) + " " + le(2, 4)},
        {"u32 double pairs",
         [](auto& s) {
             s.ser(std::vector<std::pair<uint32_t, double>>{{3, 1.0}});
         },
         tag(12) + " " + tag(39) + " " + tag(18) + " " + tag(21) + " " + count(1) + " " + tag(18) +
             " " + le(3, 4) + " " + tag(21) + " 00 00 00 00 00 00 f0 3f"},
        {"u64 text pairs",
         [](auto& s) {
             s.ser(std::vector<std::pair<uint64_t, std::string>>{{4, "x"}});
         },
         tag(12) + " " + tag(39) + " " + tag(19) + " " + tag(11) + " " + count(1) + " " + count(4) +
             " " + count(1) + " 78"},
        {"u64 map in key order",
         [](auto& s) {
             s.sermap(std::map<uint64_t, uint64_t>{{9, 1}, {2, 3}});
         },
         tag(15) + " " + count(2) + " " + tag(19) + " " + tag(19) + " " + count(2) + " " +
             count(3) + " " + count(9) + " " + count(1)},
        {"text map",
         [](auto& s) {
             s.sermap(std::map<std::string, uint64_t>{{"k", 5}});
         },
         tag(15) + " " + count(1) + " " + tag(11) + " " + tag(19) + " " + tag(11) + " " + count(1) +
             " 6b " + count(5)},
        {"vector of records",
         [](auto& s) {
             std::vector<qv3::cDataBaseContentsEntry> records{
                 qv3::cDataBaseContentsEntry(100, 101)};
             s.serdeservec(records);
         },
         tag(12) + " " + count(1) + " " + tag(30) + " " + count(100) + " " + tag(18) + " " +
             le(101, 4) + " " + tag(12) + " " + count(0) + " " + tag(11)},
        {"bare tag", [](auto& s) { s.setType(49); }, tag(49)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(c.write), c.hex) << c.name;
}

// A raw byte block is written with tag 48 and its length and read into a scratch buffer.
TEST(DataBaseSerializer, RawByteBlock)
{
    qv3::cQvTmpBuffer block;
    std::memcpy(block.getTmpBuffer(3), "\x01\x00\x02", 3);
    cDataBaseSerializer s;
    s.ser(block);
    EXPECT_EQ(bytesToHex(s.getBufferAsString()), tag(48) + " " + count(3) + " 01 00 02");

    s.serializing = false;
    qv3::cQvTmpBuffer larger;
    larger.getTmpBuffer(10);
    s.deser(larger);
    EXPECT_EQ(std::string(larger.getTmpBuffer(0), 3), std::string("\x01\x00\x02", 3));
}

// Everything written comes back unchanged, field by field.
TEST(DataBaseSerializer, RoundTripOfEveryKind)
{
    for (uint64_t seed : {0u, 1u, 77u}) {
        const qvtest::cSampleRecord original = qvtest::cSampleRecord::filled(seed);
        cDataBaseSerializer s;
        qvtest::cSampleRecord(original).serialize(s);
        qvtest::cSampleRecord read = qvtest::cSampleRecord::filled(seed + 1000);
        read.deserialize(s);
        EXPECT_TRUE(read == original) << "seed " << seed;
        EXPECT_EQ(s.getRemainingSize(), 0u);
    }
}

// Reading widens and narrows between compatible stored kinds as the format allows.
TEST(DataBaseSerializer, CompatibleKindsAreConverted)
{
    {
        cDataBaseSerializer s;
        s.ser(int32_t{-1});
        s.serializing = false;
        uint64_t value = 0;
        s.deser(value);
        EXPECT_EQ(value, std::numeric_limits<uint64_t>::max());
    }
    {
        cDataBaseSerializer s;
        s.ser(uint64_t{(uint64_t{1} << 32) + 5});
        s.serializing = false;
        uint32_t value = 0;
        s.deser(value);
        EXPECT_EQ(value, 5u);
    }
    {
        cDataBaseSerializer s;
        s.ser(0.1f);
        s.ser(0.1);
        s.serializing = false;
        double wide = 0;
        float narrow = 0;
        s.deser(wide);
        s.deser(narrow);
        EXPECT_EQ(wide, static_cast<double>(0.1f));
        EXPECT_EQ(narrow, 0.1f);
    }
    {
        cDataBaseSerializer s;
        s.ser(uint32_t{0});
        s.ser(uint32_t{7});
        s.serializing = false;
        bool first = true;
        bool second = false;
        s.deser(first);
        s.deser(second);
        EXPECT_FALSE(first);
        EXPECT_TRUE(second);
    }
    // Element tags of vectors that a reader of another element type accepts.
    {
        cDataBaseSerializer s = readerOf(tag(12) + " " + count(2) + " " + tag(17) + " " +
                                         le(0x1ffffffffull, 8) + " " + le(3, 8));
        std::vector<int32_t> value{9, 9, 9};
        s.deser(value);
        EXPECT_EQ(value, (std::vector<int32_t>{-1, 3}));
    }
    {
        cDataBaseSerializer s = readerOf(tag(12) + " " + count(2) + " " + tag(18) + " " +
                                         le(0xffffffff, 4) + " " + le(1, 4));
        std::vector<uint64_t> value;
        s.deser(value);
        EXPECT_EQ(value, (std::vector<uint64_t>{0xffffffffull, 1}));
    }
    {
        cDataBaseSerializer s = readerOf(tag(12) + " " + count(1) + " " + tag(22) + " 00 00 c0 3f");
        std::vector<double> value;
        s.deser(value);
        EXPECT_EQ(value, (std::vector<double>{1.5}));
    }
    {
        cDataBaseSerializer s = readerOf(tag(12) + " " + count(3) + " " + tag(18) + " " + le(0, 4) +
                                         " " + le(2, 4) + " " + le(1, 4));
        std::vector<bool> value;
        s.deser(value);
        EXPECT_EQ(value, (std::vector<bool>{false, true, true}));
    }
    {
        // Counts and lengths may come under any integer tag.
        cDataBaseSerializer s = readerOf(tag(11) + " " + tag(16) + " " + le(2, 4) + " 68 69");
        std::string value;
        s.deser(value);
        EXPECT_EQ(value, "hi");
    }
}

// Reading replaces what a container held; a set or map keeps the first of equal keys.
TEST(DataBaseSerializer, ReadingReplacesContainers)
{
    cDataBaseSerializer s;
    s.sermap(std::map<uint64_t, uint64_t>{{1, 10}, {2, 20}, {3, 30}});
    s.serializing = false;
    std::map<uint64_t, uint64_t> map{{7, 70}, {2, 99}};
    s.desermap(map);
    EXPECT_EQ(map, (std::map<uint64_t, uint64_t>{{1, 10}, {2, 20}, {3, 30}}));

    cDataBaseSerializer duplicates =
        readerOf(tag(15) + " " + count(2) + " " + tag(11) + " " + tag(19) + " " + tag(11) + " " +
                 count(1) + " 6b " + count(1) + " " + tag(11) + " " + count(1) + " 6b " + count(2));
    std::map<std::string, uint64_t> textMap{{"old", 1}};
    duplicates.desermap(textMap);
    EXPECT_EQ(textMap, (std::map<std::string, uint64_t>{{"k", 1}}));

    cDataBaseSerializer set = readerOf(tag(14) + " " + count(2) + " " + tag(11) + " " + count(1) +
                                       " 61 " + count(1) + " 61");
    std::set<std::string> texts{"q"};
    set.deser(texts);
    EXPECT_EQ(texts, (std::set<std::string>{"a"}));
}

// Malformed items throw the documented exception type instead of reading on out of step.
TEST(DataBaseSerializer, MalformedItemsThrow)
{
    enum class failure
    {
        serializer,
        buffer
    };
    struct badCase
    {
        const char* name;
        std::string hex;
        std::function<void(cDataBaseSerializer&)> read;
        failure expected;
    };
    const std::string huge = le(uint64_t{1} << 60, 8);
    const badCase cases[] = {
        {"double read as bool", tag(21) + " " + le(0, 8),
         [](auto& s) {
             bool v;
             s.deser(v);
         },
         failure::serializer},
        {"text read as int", tag(11) + " " + count(0),
         [](auto& s) {
             int32_t v;
             s.deser(v);
         },
         failure::serializer},
        {"int read as text", tag(16) + " " + le(0, 4),
         [](auto& s) {
             std::string v;
             s.deser(v);
         },
         failure::serializer},
        {"text read as double", tag(11) + " " + count(0),
         [](auto& s) {
             double v;
             s.deser(v);
         },
         failure::serializer},
        {"bool read as float", tag(34),
         [](auto& s) {
             float v;
             s.deser(v);
         },
         failure::serializer},
        {"text length beyond the data", tag(11) + " " + count(10) + " 61 62 63",
         [](auto& s) {
             std::string v;
             s.deser(v);
         },
         failure::buffer},
        {"huge text length", tag(11) + " " + tag(19) + " " + huge,
         [](auto& s) {
             std::string v;
             s.deser(v);
         },
         failure::buffer},
        {"short int", tag(17) + " 01 02",
         [](auto& s) {
             int64_t v;
             s.deser(v);
         },
         failure::buffer},
        {"missing tag", "01 02",
         [](auto& s) {
             bool v;
             s.deser(v);
         },
         failure::buffer},
        {"i32 elements for i64 vector", tag(12) + " " + count(0) + " " + tag(16),
         [](auto& s) {
             std::vector<int64_t> v;
             s.deser(v);
         },
         failure::serializer},
        {"double elements for bool vector", tag(12) + " " + count(0) + " " + tag(21),
         [](auto& s) {
             std::vector<bool> v;
             s.deser(v);
         },
         failure::serializer},
        {"int elements for text vector", tag(12) + " " + count(0) + " " + tag(16),
         [](auto& s) {
             std::vector<std::string> v;
             s.deser(v);
         },
         failure::serializer},
        {"list read as set", tag(13) + " " + count(0) + " " + tag(11),
         [](auto& s) {
             std::set<std::string> v;
             s.deser(v);
         },
         failure::serializer},
        {"huge double vector", tag(12) + " " + tag(19) + " " + huge + " " + tag(21),
         [](auto& s) {
             std::vector<double> v;
             s.deser(v);
         },
         failure::serializer},
        {"huge bool vector", tag(12) + " " + tag(19) + " " + huge + " " + tag(20),
         [](auto& s) {
             std::vector<bool> v;
             s.deser(v);
         },
         failure::serializer},
        {"huge text vector", tag(12) + " " + tag(19) + " " + huge + " " + tag(11),
         [](auto& s) {
             std::vector<std::string> v;
             s.deser(v);
         },
         failure::serializer},
        {"count beyond the data",
         tag(12) + " " + count(3) + " " + tag(16) + " " + le(1, 4) + " " + le(2, 4),
         [](auto& s) {
             std::vector<int32_t> v;
             s.deser(v);
         },
         failure::serializer},
        {"huge list", tag(13) + " " + tag(19) + " " + huge + " " + tag(11),
         [](auto& s) {
             std::list<std::string> v;
             s.deser(v);
         },
         failure::serializer},
        {"huge map", tag(15) + " " + tag(19) + " " + huge + " " + tag(19) + " " + tag(19),
         [](auto& s) {
             std::map<uint64_t, uint64_t> v;
             s.desermap(v);
         },
         failure::serializer},
        {"map with text values", tag(15) + " " + count(0) + " " + tag(19) + " " + tag(11),
         [](auto& s) {
             std::map<uint64_t, uint64_t> v;
             s.desermap(v);
         },
         failure::serializer},
        {"huge pair vector",
         tag(12) + " " + tag(39) + " " + tag(18) + " " + tag(18) + " " + tag(19) + " " + huge,
         [](auto& s) {
             std::vector<std::pair<uint32_t, uint32_t>> v;
             s.deser(v);
         },
         failure::serializer},
        {"pair without pair tag",
         tag(12) + " " + tag(18) + " " + tag(18) + " " + tag(18) + " " + count(0),
         [](auto& s) {
             std::vector<std::pair<uint32_t, uint32_t>> v;
             s.deser(v);
         },
         failure::serializer},
        {"pair double of another kind",
         tag(12) + " " + tag(39) + " " + tag(18) + " " + tag(21) + " " + count(1) + " " + tag(18) +
             " " + le(1, 4) + " " + tag(11) + " " + count(0),
         [](auto& s) {
             std::vector<std::pair<uint32_t, double>> v;
             s.deser(v);
         },
         failure::serializer},
        {"records of another type", tag(12) + " " + count(0) + " " + tag(49),
         [](auto& s) {
             std::vector<qv3::cDataBaseContentsEntry> v;
             s.deservec(v);
         },
         failure::serializer},
        {"huge record vector", tag(12) + " " + tag(19) + " " + huge + " " + tag(30),
         [](auto& s) {
             std::vector<qv3::cDataBaseContentsEntry> v;
             s.deservec(v);
         },
         failure::serializer},
        {"huge raw block", tag(48) + " " + tag(19) + " " + huge,
         [](auto& s) {
             qv3::cQvTmpBuffer v;
             s.deser(v);
         },
         failure::buffer},
        {"unknown int tag", tag(23) + " " + le(0, 8), [](auto& s) { s.getInt(); },
         failure::serializer},
    };
    for (const auto& c : cases) {
        cDataBaseSerializer s = readerOf(c.hex);
        if (c.expected == failure::serializer)
            EXPECT_THROW(c.read(s), qv3::cSerializerException) << c.name;
        else
            EXPECT_THROW(c.read(s), qv3::cSqliteDataBaseException) << c.name;
    }
}

// A record cut short at any byte, or with any byte changed, fails with one of the store's
// exceptions and never with a huge allocation or a crash.
TEST(DataBaseSerializer, DamagedRecordsFailCleanly)
{
    cDataBaseSerializer s;
    qvtest::cSampleRecord::filled(3).serialize(s);
    const std::string bytes = s.getBufferAsString();
    auto readBack = [](const std::string& data) {
        cDataBaseSerializer reader;
        reader.setBufferString(data);
        qvtest::cSampleRecord record;
        record.deserialize(reader);
    };
    for (size_t length = 0; length < bytes.size(); ++length) {
        try {
            readBack(bytes.substr(0, length));
            ADD_FAILURE() << "a record cut at " << length << " bytes was read";
        } catch (const qv3::cLoggedException&) {
        }
    }
    for (size_t position = 0; position < bytes.size(); ++position) {
        for (unsigned char change : {0x01, 0x80, 0xff}) {
            std::string damaged = bytes;
            damaged[position] = static_cast<char>(damaged[position] ^ change);
            try {
                readBack(damaged);
            } catch (const qv3::cLoggedException&) {
            } catch (const std::exception& other) {
                ADD_FAILURE() << "byte " << position << " changed by " << int(change) << ": "
                              << other.what();
            }
        }
    }
}

// The direction flag decides whether setOrCheckType writes or checks.
TEST(DataBaseSerializer, SetOrCheckType)
{
    cDataBaseSerializer s;
    s.setOrCheckType(42);
    EXPECT_EQ(bytesToHex(s.getBufferAsString()), tag(42));
    s.serializing = false;
    s.setOrCheckType(42);
    EXPECT_EQ(s.getRemainingSize(), 0u);
    s.setBufferString(hexToBytes(tag(41)));
    EXPECT_THROW(s.setOrCheckType(42), qv3::cSerializerException);
}

// print writes the heading line and the bytes as two-digit hexadecimal, 32 to a line.
TEST(DataBaseSerializer, Print)
{
    cDataBaseSerializer s;
    std::string bytes(33, '\x0a');
    bytes[32] = '\xf1';
    s.setBufferString(bytes);
    std::ostringstream out;
    s.print(out);
    out << 10;
    std::string expected = "*** this file was generated for Ostrel software ***\n";
    for (int i = 0; i < 32; ++i)
        expected += "0a ";
    expected += "\nf1 \n\n10";
    EXPECT_EQ(out.str(), expected);
}

}  // namespace data_base_serializer_test
