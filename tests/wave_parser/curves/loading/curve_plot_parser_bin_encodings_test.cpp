// Variable-length numbers from streams, bit-wise readers and byte cursors, delta-coded
// double halves, float-or-double values, word pairs and PSF values appended to a curve.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/block_reader_support.h"
#include "base/core/logged_exception.h"
#include "wave_parser/curves/loading/curve_db_support_source.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/loading/curve_plot_parser_bin.h"

namespace curve_plot_parser_bin_encodings_test
{

namespace
{

using namespace qvtest;
using qv3::cCurvePlotParserBin;
using qv3::cCurvePlotVariable;
namespace codes = qv3::curvePlotProperties;

std::string bytesOf(std::initializer_list<int> values)
{
    return cBytes().bytes(values).str();
}

std::istringstream input(const std::string& bytes)
{
    return std::istringstream(bytes, std::ios::in | std::ios::binary);
}

// Where the stream stands (its own position, or the bytes when it ran to the end).
std::uint64_t consumed(std::istringstream& in, const std::string& bytes)
{
    if (!in)
        return bytes.size();
    return static_cast<std::uint64_t>(in.tellg());
}

struct cVariableLengthCase
{
    std::string bytes;
    bool valid;           // a valid integer type
    std::uint64_t value;  // unsigned form
    std::int64_t signedValue;
    std::uint64_t length;  // bytes of an integer (the type byte alone when invalid)
};

const std::vector<cVariableLengthCase>& variableLengthCases()
{
    static const std::vector<cVariableLengthCase> cases = {
        {bytesOf({16, 0x77}), true, 0, 0, 1},
        {bytesOf({25, 0x77}), true, 1, 1, 1},
        {bytesOf({30, 0x77}), true, 6, 6, 1},
        {bytesOf({17, 0xFF, 0x77}), true, 255, -1, 2},
        {bytesOf({18, 0xFF, 0xFE}), true, 65534, -2, 3},
        {bytesOf({19, 0xFF, 0xFF, 0xFE}), true, 16777214, -2, 4},
        {bytesOf({20, 0x00, 0x00, 0x01, 0x00}), true, 256, 256, 5},
        {bytesOf({20, 0xFF, 0xFF, 0xFF, 0xFF}), true, 4294967295u, -1, 5},
        {bytesOf({21, 0x77}), false, 0, 0, 1},
        {bytesOf({31, 0x77}), false, 0, 0, 1},
        {bytesOf({15, 0x77}), false, 0, 0, 1},
        {bytesOf({40, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}), false, 0, 0, 1},
    };
    return cases;
}

// Every stream form over every type byte: the value, and what was consumed.
TEST(VariableLengthNumbers, StreamForms)
{
    for (const auto& c : variableLengthCases()) {
        const unsigned type = static_cast<unsigned char>(c.bytes[0]);
        cCurvePlotParserBin parser;
        {
            auto in = input(c.bytes);
            EXPECT_EQ(parser.getVariableLengthUnsigned(in), c.value) << type;
            EXPECT_EQ(consumed(in, c.bytes), c.length) << type;
        }
        {
            auto in = input(c.bytes);
            std::uint64_t value = 99;
            EXPECT_EQ(parser.readVariableLengthUnsigned(in, value), c.valid) << type;
            EXPECT_EQ(value, c.valid ? c.value : 99u) << type;
            EXPECT_EQ(consumed(in, c.bytes), c.length) << type;
        }
        {
            auto in = input(c.bytes);
            EXPECT_EQ(parser.getVariableLengthInt(in), c.signedValue) << type;
            EXPECT_EQ(consumed(in, c.bytes), c.length) << type;
        }
        {
            auto in = input(c.bytes);
            const bool real = c.valid || type == 40;
            const double expected = type == 40 ? 1.0 : static_cast<double>(c.signedValue);
            EXPECT_EQ(parser.getVariableLengthDouble(in), real ? expected : 0.0) << type;
            auto again = input(c.bytes);
            double value = -5.0;
            EXPECT_EQ(parser.readVariableLengthDouble(again, value), real) << type;
            EXPECT_EQ(value, real ? expected : -5.0) << type;
            EXPECT_EQ(consumed(again, c.bytes), type == 40 ? 9u : c.length) << type;
        }
        // streamPosition counts what the stream forms asked for.
        cCurvePlotParserBin counting;
        auto in = input(c.bytes);
        counting.getVariableLengthUnsigned(in);
        EXPECT_EQ(counting.streamPosition, c.length) << type;
    }

    // A vector stops at the first invalid type; the rest stay 0.
    cCurvePlotParserBin parser;
    auto in = input(bytesOf({17, 5, 25, 21, 26}));
    std::vector<std::uint64_t> values = {9, 9};
    EXPECT_FALSE(parser.readVariableLengthUnsignedVector(in, values, 4));
    EXPECT_EQ(values, (std::vector<std::uint64_t>{5, 1, 0, 0}));
    auto whole = input(bytesOf({17, 5, 25}));
    EXPECT_TRUE(parser.readVariableLengthUnsignedVector(whole, values, 2));
    EXPECT_EQ(values, (std::vector<std::uint64_t>{5, 1}));
}

template <class Source>
class VariableLengthBitWise : public cBlockReaderTest<Source>
{};
TYPED_TEST_SUITE(VariableLengthBitWise, cBitSources, cBitSourceNames);

// The bit-wise reader forms decode as the stream forms, from the byte position.
TYPED_TEST(VariableLengthBitWise, DecodeAsTheStreamForms)
{
    for (const auto& c : variableLengthCases()) {
        const unsigned type = static_cast<unsigned char>(c.bytes[0]);
        cBitSource<TypeParam> source("x" + c.bytes);
        cCurvePlotParserBin parser;
        qv3::dbSource::seek(source.parser, 1);
        EXPECT_EQ(parser.getVariableLengthUnsigned(source.parser), c.value) << type;
        EXPECT_EQ(qv3::dbSource::position(source.parser), 1 + c.length) << type;
        EXPECT_EQ(parser.streamPosition, 0u);
    }
    // Bytes past the end of a memory file read as zero.
    if constexpr (std::is_same_v<TypeParam, qv3::cQvMemoryFile>) {
        cBitSource<TypeParam> source(bytesOf({20, 0x12}));
        cCurvePlotParserBin parser;
        EXPECT_EQ(parser.getVariableLengthUnsigned(source.parser), 0x12000000u);
    }
}

// Cursor forms: an invalid type leaves the cursor; coded double halves update the state.
TEST(VariableLengthNumbers, CursorForms)
{
    cCurvePlotParserBin parser;
    const std::string data = bytesOf({19, 0xFF, 0xFF, 0xFE, 21, 0});
    const char* cursor = data.data();
    std::uint64_t value = 0;
    EXPECT_TRUE(parser.readVariableLengthUnsigned(&cursor, value));
    EXPECT_EQ(value, 16777214u);
    EXPECT_EQ(cursor, data.data() + 4);
    EXPECT_FALSE(parser.readVariableLengthUnsigned(&cursor, value));
    EXPECT_EQ(cursor, data.data() + 4);
    EXPECT_EQ(value, 16777214u);

    // State 00 00 00 00: the high half 18 00 05 gives 00 00 01 06; then 16 changes nothing.
    const std::string coded = bytesOf({18, 0x00, 0x05, 16, 17, 0x05, 20, 1, 2, 3, 4, 21, 9});
    cursor = coded.data();
    std::vector<char> high(4, 0);
    std::vector<char> low(4, 0);
    double number = 0.0;
    EXPECT_TRUE(parser.readCompressedReverseVariableSizeFirst4BytesDouble(&cursor, number, high));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(number), 0x0000010600000000ull);
    EXPECT_EQ(high, (std::vector<char>{0, 0, 1, 6}));
    EXPECT_TRUE(parser.readCompressedReverseVariableSizeFirst4BytesDouble(&cursor, number, high));
    EXPECT_EQ(high, (std::vector<char>{0, 0, 1, 6}));
    // Low halves: byte - state.
    EXPECT_TRUE(parser.readCompressedReverseVariableSizeSecond4BytesDouble(&cursor, number, low));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(number), 0x0000010600000005ull);
    EXPECT_TRUE(parser.readCompressedReverseVariableSizeSecond4BytesDouble(&cursor, number, low));
    EXPECT_EQ(low, (std::vector<char>{1, 2, 3, 4 - 5}));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(number), 0x00000106010203FFull);
    // A type outside 16 to 20: false, the cursor past it, value and state untouched.
    EXPECT_FALSE(parser.readCompressedReverseVariableSizeFirst4BytesDouble(&cursor, number, high));
    EXPECT_EQ(cursor, coded.data() + coded.size() - 1);
    EXPECT_EQ(high, (std::vector<char>{0, 0, 1, 6}));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(number), 0x00000106010203FFull);
}

// Float-or-double values by the two flags; casts to whole numbers; peeks; word pairs.
TEST(FloatOrDoubleValues, WidthByteOrderAndCasts)
{
    {
        cCurvePlotParserBin parser;
        parser.singlePrecision = true;
        parser.reverseByteOrder = true;
        auto in = input(bytesOf({0x3F, 0x80, 0, 0, 0x40, 0, 0, 0}));
        EXPECT_EQ(parser.getDoubleOrFloatEventuallyReverse(in), 1.0);
        EXPECT_EQ(parser.streamPosition, 4u);
        EXPECT_EQ(parser.getDoubleOrFloatReverse(in), 2.0);
    }
    {
        cCurvePlotParserBin parser;
        auto in = input(cBytes().le(-0.5).le(0.25f).str());
        EXPECT_EQ(parser.getDoubleOrFloatEventuallyReverse(in), -0.5);
        EXPECT_EQ(parser.streamPosition, 8u);
        parser.singlePrecision = true;
        EXPECT_EQ(parser.getDoubleOrFloat(in), 0.25);
    }
    struct cCast
    {
        double value;
        bool isInt;
        bool isUnsigned;
    };
    const cCast casts[] = {
        {2.5, false, false},          {-1.0, true, false},          {4294967295.0, false, true},
        {4294967296.0, false, false}, {2147483647.0, true, true},   {-2147483648.0, true, false},
        {2147483648.0, false, true},  {std::nan(""), false, false}, {0.0, true, true},
    };
    for (const cCast& c : casts) {
        cCurvePlotParserBin parser;
        const std::string bytes = cBytes().le(c.value).str();
        auto in = input(bytes);
        if (c.isInt) {
            EXPECT_EQ(parser.getDoubleOrFloatCastedInt(in), static_cast<std::int32_t>(c.value));
        } else {
            EXPECT_THROW(parser.getDoubleOrFloatCastedInt(in), qv3::cLoggedException) << c.value;
        }
        EXPECT_EQ(parser.streamPosition, 8u);
        auto again = input(bytes);
        if (c.isUnsigned) {
            EXPECT_EQ(parser.getDoubleOrFloatCastedUnsigned(again),
                      static_cast<std::uint32_t>(c.value));
        } else {
            EXPECT_THROW(parser.getDoubleOrFloatCastedUnsigned(again), qv3::cLoggedException)
                << c.value;
        }
        auto third = input(bytes);
        unsigned number = 17;
        double value = 0.0;
        EXPECT_EQ(parser.getDoubleOrFloatEventuallyReverseCastedUnsigned(third, number, value),
                  c.isUnsigned);
        EXPECT_TRUE(sameBits(value, c.value));
        EXPECT_EQ(number, c.isUnsigned ? static_cast<unsigned>(c.value) : 17u);
    }

    // A peek returns to where it started, also from the end of the data.
    cCurvePlotParserBin parser;
    parser.singlePrecision = true;
    auto in = input(cBytes().le(7.0f).le(1.5f).str());
    unsigned number = 0;
    EXPECT_TRUE(parser.peekDoubleOrFloatEventuallyReverseCastedUnsigned(in, number));
    EXPECT_EQ(number, 7u);
    EXPECT_EQ(parser.streamPosition, 0u);
    EXPECT_EQ(parser.getDoubleOrFloat(in), 7.0);
    EXPECT_FALSE(parser.peekDoubleOrFloatEventuallyReverseCastedUnsigned(in, number));
    EXPECT_EQ(parser.getDoubleOrFloat(in), 1.5);
    static_cast<void>(parser.peekDoubleOrFloatEventuallyReverseCastedUnsigned(in, number));
    EXPECT_TRUE(in.good());
    EXPECT_EQ(parser.streamPosition, 8u);

    // Word pairs: one 64-bit quantity in the file's order whose low half is first.
    for (bool reverse : {true, false}) {
        cCurvePlotParserBin pairs;
        pairs.reverseByteOrder = reverse;
        auto pairIn = input(bytesOf({0, 0, 0, 1, 0, 0, 0, 2}));
        unsigned first = 0;
        unsigned second = 0;
        pairs.getPairOfUnsignedEventuallyReverse(pairIn, first, second);
        EXPECT_EQ(first, reverse ? 2u : 16777216u);
        EXPECT_EQ(second, reverse ? 1u : 33554432u);
        EXPECT_EQ(pairs.streamPosition, 8u);
    }
}

// ---- PSF values ---------------------------------------------------------------------------

// A reader whose string hook takes zero-terminated texts, as the WSF reader supplies one.
class cTextHookParser : public cCurvePlotParserBin
{
public:
    bool parseStringPsf(std::istream& in, std::string& text) override
    {
        return parseNullTerminatedString(in, text);
    }
};

// A curve that appends into a growing buffer.
cCurvePlotVariable growingCurve(const qv3::cCurvePlotDataType* type, std::uint32_t elementSize)
{
    cCurvePlotVariable curve(nullptr, type, "v");
    curve.elementSize = elementSize;
    curve.allowGrowth = true;
    return curve;
}

// Each numeric type: its big-endian bytes and the value appended.
TEST(PsfValues, NumbersAndComplexValues)
{
    struct cCase
    {
        codes::data_type type;
        std::string bytes;
        std::string appended;  // the bytes of the value in the buffer
    };
    const cCase cases[] = {
        {codes::data_int_8, bytesOf({0xFF}), cBytes().le<std::int8_t>(-1).str()},
        {codes::data_uint_8, bytesOf({0xFE}), cBytes().le<std::uint8_t>(254).str()},
        {codes::data_int_16, bytesOf({0xFF, 0xFE}), cBytes().le<std::int16_t>(-2).str()},
        {codes::data_uint_16, bytesOf({0xFF, 0xFE}), cBytes().le<std::uint16_t>(65534).str()},
        {codes::data_int_32, bytesOf({0xFF, 0xFF, 0xFF, 0xFE}),
         cBytes().le<std::int32_t>(-2).str()},
        {codes::data_uint_32, bytesOf({0x80, 0, 0, 1}),
         cBytes().le<std::uint32_t>(0x80000001u).str()},
        {codes::data_int_64, bytesOf({0xFF, 0xFF, 0xFF, 0xFE}),
         cBytes().le<std::int64_t>(-2).str()},
        {codes::data_uint_64, bytesOf({0xFF, 0xFF, 0xFF, 0xFE}),
         cBytes().le<std::uint64_t>(4294967294u).str()},
        {codes::data_float, cBytes().be(1.5f).str(), cBytes().le(1.5f).str()},
        {codes::data_double, cBytes().be(-0.125).str(), cBytes().le(-0.125).str()},
        {codes::data_float_complex, cBytes().be(1.0f).be(2.0f).str(),
         cBytes().le(1.0f).le(2.0f).str()},
        {codes::data_double_complex, cBytes().be(3.0).be(-4.0).str(),
         cBytes().le(3.0).le(-4.0).str()},
    };
    for (const cCase& c : cases) {
        const qv3::cCurvePlotDataType type("v", c.type, qv3::curvePlotDataType::unit_undefined);
        cCurvePlotVariable curve = growingCurve(&type, 8);
        cCurvePlotParserBin parser;
        auto in = input(c.bytes + "!");
        EXPECT_TRUE(parser.parseOneValueForOneVariablePsf(in, curve, 0)) << c.type;
        EXPECT_EQ(std::string(curve.getBuffer(), curve.usedBytes), c.appended) << c.type;
        EXPECT_EQ(static_cast<std::uint64_t>(in.tellg()), c.bytes.size()) << c.type;
    }
    // A type outside the layout, and a curve without a type, read nothing.
    cCurvePlotVariable curve = growingCurve(nullptr, 8);
    cCurvePlotParserBin parser;
    auto in = input(bytesOf({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(parser.parseOneValueForOneVariablePsf(in, curve, 0));
    EXPECT_FALSE(parser.parseOneValueForOneVariablePsf(in, curve, 0, codes::data_int_128));
    EXPECT_EQ(curve.usedBytes, 0u);
    EXPECT_EQ(static_cast<std::streamoff>(in.tellg()), 0);
}

// Vectors of count elements: -1 fails at once, 0 appends an empty vector, elements that
// do not all arrive append nothing.
TEST(PsfValues, Vectors)
{
    cCurvePlotParserBin parser;
    {
        cCurvePlotVariable curve = growingCurve(nullptr, 0);
        auto in = input(cBytes().be(1.5f).be(2.5f).str());
        EXPECT_FALSE(
            parser.parseOneValueForOneVariablePsf(in, curve, -1, codes::data_float_vector));
        EXPECT_EQ(static_cast<std::streamoff>(in.tellg()), 0);
        EXPECT_TRUE(parser.parseOneValueForOneVariablePsf(in, curve, 0, codes::data_float_vector));
        EXPECT_TRUE(parser.parseOneValueForOneVariablePsf(in, curve, 2, codes::data_float_vector));
        EXPECT_EQ(std::string(curve.getBuffer(), curve.usedBytes),
                  cBytes().le(0u).le(2u).le(1.5f).le(2.5f).str());
    }
    {
        cCurvePlotVariable curve = growingCurve(nullptr, 0);
        auto in = input(cBytes().be(1.0).be(2.0).be(3.0).str());
        EXPECT_FALSE(
            parser.parseOneValueForOneVariablePsf(in, curve, 5, codes::data_double_vector));
        EXPECT_EQ(curve.usedBytes, 0u);
        // A count far beyond the data costs only what the data hold.
        auto huge = input(cBytes().be(1.0).str());
        EXPECT_FALSE(parser.parseOneValueForOneVariablePsf(
            huge, curve, std::numeric_limits<int>::max(), codes::data_double_vector));
        EXPECT_EQ(curve.usedBytes, 0u);
    }
}

// Strings go through the hooks: the base reads nothing and appends empty strings; a
// string vector whose count the stream carries needs the list hook.
TEST(PsfValues, StringsThroughTheHooks)
{
    {
        cCurvePlotParserBin parser;
        cCurvePlotVariable curve = growingCurve(nullptr, 0);
        auto in = input("abc");
        EXPECT_TRUE(parser.parseOneValueForOneVariablePsf(in, curve, 0, codes::data_string));
        EXPECT_EQ(static_cast<std::streamoff>(in.tellg()), 0);
        EXPECT_EQ(curve.getStringValue(0), "");
        EXPECT_FALSE(
            parser.parseOneValueForOneVariablePsf(in, curve, -1, codes::data_string_vector));
        EXPECT_EQ(curve.getNumberOfValues(), 1u);
    }
    {
        cTextHookParser parser;
        cCurvePlotVariable curve = growingCurve(nullptr, 0);
        auto in = input(std::string("one\0two\0three\0", 14));
        EXPECT_TRUE(parser.parseOneValueForOneVariablePsf(in, curve, 0, codes::data_string));
        EXPECT_EQ(curve.getStringValue(0), "one");
        EXPECT_TRUE(parser.parseOneValueForOneVariablePsf(in, curve, 3, codes::data_string_vector));
        std::vector<std::string> texts;
        std::uint64_t offset = 8 + 3;
        curve.getStringVectorAtPosition(offset, texts);
        EXPECT_EQ(texts, (std::vector<std::string>{"two", "three", ""}));
    }
}

// Structs: every field by its own type; a failing field ends the read with the fields
// before kept and the record count unchanged; a struct field of a struct fails.
TEST(PsfValues, Structs)
{
    const auto unit = qv3::curvePlotDataType::unit_undefined;
    qv3::cCurvePlotDataType integer("i", codes::data_int_32, unit);
    qv3::cCurvePlotDataType real("r", codes::data_double, unit);
    qv3::cCurvePlotDataType character("c", codes::data_char, unit);
    qv3::cCurvePlotDataType good("s", codes::data_struct_scalar, unit);
    good.pushBackSubType(&integer);
    good.pushBackSubType(&real);
    qv3::cCurvePlotDataType bad("s", codes::data_struct_scalar, unit);
    bad.pushBackSubType(&integer);
    bad.pushBackSubType(&character);
    qv3::cCurvePlotDataType nested("s", codes::data_struct_scalar, unit);
    nested.pushBackSubType(&nested);

    cCurvePlotParserBin parser;
    const std::string record = cBytes().be<std::int32_t>(-3).be(0.5).str();
    {
        cCurvePlotVariable curve = growingCurve(&good, 12);
        auto in = input(record + record);
        EXPECT_TRUE(parser.parseOneValueForOneVariablePsf(in, curve, 0));
        EXPECT_TRUE(parser.parseOneValueForOneVariablePsf(in, curve, 0));
        EXPECT_EQ(curve.nbOfValues, 2u);
        EXPECT_EQ(valueAt<std::int32_t>(curve, 12), -3);
        EXPECT_EQ(valueAt<double>(curve, 16), 0.5);
    }
    {
        cCurvePlotVariable curve = growingCurve(&bad, 12);
        auto in = input(record);
        EXPECT_FALSE(parser.parseOneValueForOneVariablePsf(in, curve, 0));
        EXPECT_EQ(curve.nbOfValues, 0u);
        EXPECT_EQ(curve.usedBytes, 4u);
        EXPECT_EQ(valueAt<std::int32_t>(curve, 0), -3);
    }
    {
        cCurvePlotVariable curve = growingCurve(&nested, 12);
        auto in = input(record);
        EXPECT_FALSE(parser.parseOneValueForOneVariablePsf(in, curve, 0));
    }
}

}  // namespace

}  // namespace curve_plot_parser_bin_encodings_test
