// PWF curve storage: values of every data format in and out of the buffers, refusals,
// overwrites of sweep matrices, data blocks from bytes, the curve record and its
// expression tree.
#include "wave_parser/pwf/format/pwf_variable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../support/pwf_test_support.h"
#include "wave_parser/pwf/interface/pwf_interface_values.h"
#include "wave_parser/pwf/database/pwf_options.h"
#include "wave_parser/pwf/database/pwf_tmp_vectors.h"

namespace pwf_variable_test
{

using pwf_1::cPWFExpressionVariable;
using pwf_1::cPWFFileRecord;
using pwf_1::cPWFInterfaceValues;
using pwf_1::cPWFSerializer;
using pwf_1::cPWFTypeTable;
using pwf_1::cPWFTypeTableEntry;
using pwf_1::cPWFVariable;
using pwf_1::cPWFVariableDataBlock;
using pwftest::bytesOfHex;
using pwftest::decodes;
using pwftest::hexOf;
using pwftest::load;

namespace
{

cPWFVariable curveOf(pwf_data_format_type format, std::uint64_t vectorSize = 0)
{
    return cPWFVariable(1, 0, 0, cPWFTypeTableEntry(pwf_unit_v, 0, format, vectorSize, {}));
}

template <class T>
std::vector<T> valuesIn(const pwf_1::cPWFBuffer& buffer)
{
    std::vector<T> values(buffer.getBufferSize() / sizeof(T));
    if (!values.empty())
        std::memcpy(values.data(), buffer.getBufferStart(), values.size() * sizeof(T));
    return values;
}

// A serializer holding the bytes of x values followed by y values.
template <class X, class Y>
void loadBlock(cPWFSerializer& serializer, const std::vector<X>& x, const std::vector<Y>& y)
{
    serializer.clear();
    serializer.put(x.data(), x.size() * sizeof(X));
    serializer.put(y.data(), y.size() * sizeof(Y));
}

}  // namespace

// Single values and runs of every format with values, from both input choices.
TEST(PWFVariable, AddValueOfEveryFormat)
{
    const float floats[] = {1.5f, -2.0f, 3.25f, 4.0f};
    const double doubles[] = {0.5, -1.0, 2.75, 8.0};

    // Dense real and complex formats: the preferred array, then the converted one.
    {
        cPWFVariable curve = curveOf(pwf_format_float);
        cPWFInterfaceValues single(2.5);
        EXPECT_EQ(curve.addValue(single), pwf_ok);
        EXPECT_EQ(curve.addValue(cPWFInterfaceValues(2, floats)), pwf_ok);
        EXPECT_EQ(curve.addValue(cPWFInterfaceValues(3, doubles)), pwf_ok);
        EXPECT_EQ(valuesIn<float>(curve.mYBuffer),
                  (std::vector<float>{2.5f, 1.5f, -2.0f, 0.5f, -1.0f, 2.75f}));
        EXPECT_EQ(curve.mXBuffer.getBufferSize(), 0u);
        EXPECT_EQ(curve.mNbOfValues, 6u);
        EXPECT_EQ(curve.mNbOfUnsavedValues, 6u);
    }
    {
        cPWFVariable curve = curveOf(pwf_format_double);
        EXPECT_EQ(curve.addValue(cPWFInterfaceValues(2.5)), pwf_ok);
        EXPECT_EQ(curve.addValue(cPWFInterfaceValues(2, doubles)), pwf_ok);
        EXPECT_EQ(curve.addValue(cPWFInterfaceValues(1, floats)), pwf_ok);
        EXPECT_EQ(valuesIn<double>(curve.mYBuffer), (std::vector<double>{2.5, 0.5, -1.0, 1.5}));
    }
    {
        cPWFVariable curve = curveOf(pwf_format_float_complex);
        EXPECT_EQ(curve.addValue(cPWFInterfaceValues(1.0, -1.0)), pwf_ok);
        EXPECT_EQ(curve.addValue(cPWFInterfaceValues(1, floats)), pwf_ok);
        EXPECT_EQ(curve.addValue(cPWFInterfaceValues(1, doubles)), pwf_ok);
        EXPECT_EQ(valuesIn<float>(curve.mYBuffer),
                  (std::vector<float>{1.0f, -1.0f, 1.5f, -2.0f, 0.5f, -1.0f}));
        EXPECT_EQ(curve.mNbOfValues, 3u);
    }
    {
        // Two complex values take four doubles.
        cPWFVariable curve = curveOf(pwf_format_double_complex);
        EXPECT_EQ(curve.addValue(cPWFInterfaceValues(2, doubles)), pwf_ok);
        EXPECT_EQ(curve.addValue(cPWFInterfaceValues(1, floats)), pwf_ok);
        EXPECT_EQ(curve.addValue(cPWFInterfaceValues(3.0, 4.0)), pwf_ok);
        EXPECT_EQ(valuesIn<double>(curve.mYBuffer),
                  (std::vector<double>{0.5, -1.0, 2.75, 8.0, 1.5, -2.0, 3.0, 4.0}));
        EXPECT_EQ(curve.mNbOfValues, 4u);
    }
}

// getValues points the dense formats' y vector at the buffer and counts whole values.
TEST(PWFVariable, GetValuesOfDenseFormats)
{
    struct Case
    {
        pwf_data_format_type format;
        std::uint64_t bytes;
        std::uint32_t count;
    };
    const Case cases[] = {
        {pwf_format_float, 12, 3},          {pwf_format_float_complex, 24, 3},
        {pwf_format_double, 24, 3},         {pwf_format_double_complex, 48, 3},
        {pwf_format_double_complex, 40, 2},
    };
    for (const Case& c : cases) {
        cPWFVariable curve = curveOf(c.format);
        curve.mYBuffer.setBufferSize(c.bytes);
        cPWFInterfaceValues out;
        out.mStringValue = "untouched";
        ASSERT_EQ(curve.getValues(out), pwf_ok);
        EXPECT_EQ(out.mNbOfValues, c.count) << c.format;
        const void* y = c.format == pwf_format_float || c.format == pwf_format_float_complex
                            ? static_cast<const void*>(out.mFloatYVector)
                            : static_cast<const void*>(out.mDoubleYVector);
        EXPECT_EQ(y, curve.mYBuffer.getBufferStart());
        EXPECT_STREQ(out.mStringValue, "untouched");
    }
}

// Parameterised formats need both vectors of a choice; x parts go to the x buffer.
TEST(PWFVariable, AddValueOfParameterizedFormats)
{
    const float floats[] = {1.0f, 2.0f, 3.0f, 4.0f};
    const double doubles[] = {10.0, 20.0, 30.0, 40.0};
    struct Case
    {
        pwf_data_format_type format;
        std::uint64_t yParts;
    };
    for (const Case& c : {Case{pwf_format_float_parameterized_float, 1},
                          Case{pwf_format_double_parameterized_double, 1},
                          Case{pwf_format_float_parameterized_float_complex, 2},
                          Case{pwf_format_double_parameterized_double_complex, 2}}) {
        cPWFVariable curve = curveOf(c.format);
        cPWFInterfaceValues value;
        value.mNbOfValues = 2;
        value.mDoubleYVector = doubles;
        EXPECT_EQ(curve.addValue(value), pwf_error_occurred) << c.format;  // no x vector
        value.mFloatXVector = floats;
        EXPECT_EQ(curve.addValue(value), pwf_error_occurred) << c.format;  // mixed choices
        value.mDoubleXVector = doubles + 2;
        EXPECT_EQ(curve.addValue(value), pwf_ok);
        value.mDoubleXVector = nullptr;
        value.mFloatYVector = floats;
        EXPECT_EQ(curve.addValue(value), pwf_ok);
        EXPECT_EQ(curve.addValue(cPWFInterfaceValues(5.0, 6.0, 7.0)), pwf_ok);
        EXPECT_EQ(curve.mNbOfValues, 5u);

        pwf_data_value_type out;
        pwf_initialize_value(&out);
        ASSERT_EQ(curve.getValues(out), pwf_ok);
        EXPECT_EQ(out.mNbOfValues, 5u);
        const bool isFloat = c.format == pwf_format_float_parameterized_float ||
                             c.format == pwf_format_float_parameterized_float_complex;
        std::vector<double> x;
        std::vector<double> y;
        for (std::uint32_t i = 0; i < 5; ++i)
            x.push_back(isFloat ? out.mFloatXVector[i] : out.mDoubleXVector[i]);
        for (std::uint32_t i = 0; i < 5 * c.yParts; ++i)
            y.push_back(isFloat ? out.mFloatYVector[i] : out.mDoubleYVector[i]);
        EXPECT_EQ(x, (std::vector<double>{30, 40, 1, 2, 5})) << c.format;
        const std::vector<double> expected =
            c.yParts == 1 ? std::vector<double>{10, 20, 1, 2, 6}
                          : std::vector<double>{10, 20, 30, 40, 1, 2, 3, 4, 6, 7};
        EXPECT_EQ(y, expected) << c.format;
    }
}

// Texts with their terminators; a null element of a text vector is an empty text.
TEST(PWFVariable, StringValues)
{
    cPWFVariable curve = curveOf(pwf_format_string);
    const char* texts[] = {"a", nullptr, "bc"};
    cPWFInterfaceValues run(3, texts);
    run.mDataFormat = pwf_format_string;
    ASSERT_EQ(curve.addValue(run), pwf_ok);
    EXPECT_EQ(hexOf(curve.mYBuffer), "61 00 00 62 63 00");
    EXPECT_EQ(curve.mNbOfValues, 3u);
    EXPECT_EQ(curve.addValue(cPWFInterfaceValues()), pwf_error_occurred);  // no text
    cPWFInterfaceValues noVector;
    noVector.mNbOfValues = 2;
    EXPECT_EQ(curve.addValue(noVector), pwf_error_occurred);
    EXPECT_EQ(curve.mNbOfValues, 3u);

    pwf_data_value_type out;
    pwf_initialize_value(&out);
    ASSERT_EQ(curve.getValues(out), pwf_ok);
    ASSERT_EQ(out.mNbOfValues, 3u);
    EXPECT_STREQ(out.mStringVector[0], "a");
    EXPECT_STREQ(out.mStringVector[1], "");
    EXPECT_STREQ(out.mStringVector[2], "bc");

    std::uint64_t position = 0;
    std::uint64_t size = 0;
    EXPECT_TRUE(curve.getStringEntryPositionAndSize(2, position, size));
    EXPECT_EQ(position, 3u);
    EXPECT_EQ(size, 2u);
    EXPECT_TRUE(curve.getStringEntryPositionAndSize(1, position, size));
    EXPECT_EQ(size, 0u);
    EXPECT_FALSE(curve.getStringEntryPositionAndSize(3, position, size));

    testing::internal::CaptureStdout();
    curve.printStringVariable();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "string val [0] == a\nstring val [1] == \nstring val [2] == bc\n");

    // Without values: nothing to hand out; with values not loaded: refused.
    cPWFVariable empty = curveOf(pwf_format_string);
    EXPECT_EQ(empty.getValues(out), pwf_ok);
    EXPECT_EQ(out.mNbOfValues, 0u);
    curve.release();
    EXPECT_EQ(curve.getValues(out), pwf_error_occurred);
    EXPECT_FALSE(curve.checkHasBeenLoaded());
    EXPECT_FALSE(curve.getStringEntryPositionAndSize(0, position, size));
}

// Fixed-length texts: the text must have the vector size; the integer goes to x.
TEST(PWFVariable, FixedLengthTextValues)
{
    cPWFVariable curve = curveOf(pwf_format_fixed_length_text, 4);
    cPWFInterfaceValues value("abc");
    value.mIntegerValue = -7;
    EXPECT_EQ(curve.addValue(value), pwf_error_occurred);
    value.mStringValue = "wxyz";
    value.mDataFormat = pwf_format_string;
    EXPECT_EQ(curve.addValue(value), pwf_ok);
    value.mDataFormat = pwf_format_double;
    EXPECT_EQ(curve.addValue(value), pwf_error_occurred);
    value.mDataFormat = pwf_format_not_given;
    value.mNbOfValues = 1;
    EXPECT_EQ(curve.addValue(value), pwf_error_occurred);
    EXPECT_EQ(hexOf(curve.mXBuffer), "F9 FF FF FF FF FF FF FF");
    EXPECT_EQ(hexOf(curve.mYBuffer), "77 78 79 7A");

    pwf_data_value_type out;
    pwf_initialize_value(&out);
    ASSERT_EQ(curve.getValues(out), pwf_ok);
    EXPECT_EQ(out.mNbOfValues, 1u);
    EXPECT_EQ(out.mIntegerXVector[0], -7);
    EXPECT_EQ(std::string(out.mDataBuffer, 4), "wxyz");
    cPWFVariable sizeless = curveOf(pwf_format_fixed_length_text, 0);
    sizeless.mXBuffer.put("12345678", 8);
    ASSERT_EQ(sizeless.getValues(out), pwf_ok);
    EXPECT_EQ(out.mNbOfValues, 0u);
}

// A record of another format, and every format without a value layout for adding, are
// refused without a change.
TEST(PWFVariable, RefusedValues)
{
    cPWFVariable doubleCurve = curveOf(pwf_format_double);
    cPWFInterfaceValues value(1.0);
    value.mDataFormat = pwf_format_float;
    EXPECT_EQ(doubleCurve.addValue(value), pwf_error_occurred);
    value.mDataFormat = pwf_format_string;
    EXPECT_EQ(doubleCurve.addValue(value), pwf_error_occurred);
    value.mDataFormat = pwf_format_double;
    EXPECT_EQ(doubleCurve.addValue(value), pwf_ok);
    cPWFInterfaceValues noArrays;
    noArrays.mNbOfValues = 3;
    EXPECT_EQ(doubleCurve.addValue(noArrays), pwf_error_occurred);
    EXPECT_EQ(doubleCurve.mNbOfValues, 1u);

    for (std::uint32_t format : {0u, 10u, 11u, 12u, 13u, 15u, 16u, 19u, 22u, 23u}) {
        cPWFVariable curve = curveOf(static_cast<pwf_data_format_type>(format), 4);
        const double doubles[] = {1, 2};
        EXPECT_EQ(curve.addValue(cPWFInterfaceValues(1.0)), pwf_error_occurred) << format;
        EXPECT_EQ(curve.addValue(cPWFInterfaceValues(2, doubles)), pwf_error_occurred);
        EXPECT_EQ(curve.mNbOfValues, 0u);
        EXPECT_EQ(curve.mYBuffer.getBufferSize(), 0u);
        pwf_data_value_type out;
        pwf_initialize_value(&out);
        EXPECT_EQ(curve.getValues(out), pwf_error_occurred) << format;
        EXPECT_EQ(curve.setValue(0, out), pwf_error_occurred);
    }
}

// The buffers count as full at the threshold: with 1024 bytes, after the 128th double.
TEST(PWFVariable, ThresholdAndDataBlockBytes)
{
    cPWFVariable curve = curveOf(pwf_format_double);
    pwf_1::cPWFOptions options;
    for (int i = 0; i < 127; ++i)
        ASSERT_EQ(curve.addValue(cPWFInterfaceValues(static_cast<double>(i))), pwf_ok);
    EXPECT_FALSE(curve.checkIfBufferIsFull(options.mBufferThreshold));
    ASSERT_EQ(curve.addValue(cPWFInterfaceValues(127.0)), pwf_ok);
    EXPECT_TRUE(curve.checkIfBufferIsFull(options.mBufferThreshold));
    EXPECT_EQ(curve.mNbOfUnsavedValues, 128u);

    cPWFSerializer block;
    curve.serializeBuffer(block);
    EXPECT_EQ(block.getBufferSize(), 1024u);
    curve.mDataBlocks.emplace_back(cPWFFileRecord(1058, 1024), curve.mNbOfUnsavedValues);
    curve.resetNumberOfUnsavedValues();
    EXPECT_EQ(curve.mNbOfUnsavedValues, 0u);
    EXPECT_EQ(curve.mNbOfValues, 128u);
    EXPECT_EQ(curve.mYBuffer.getBufferSize(), 0u);
    EXPECT_FALSE(curve.checkHasBeenLoaded());

    // Loading the block back: the values return and the curve counts as loaded.
    curve.release();
    curve.reserveBuffers();
    EXPECT_GE(curve.mYBuffer.getAllocatedSize(), 1024u);
    ASSERT_EQ(curve.appendValuesFromBuffer(block, 128), pwf_ok);
    EXPECT_TRUE(curve.checkHasBeenLoaded());
    EXPECT_EQ(valuesIn<double>(curve.mYBuffer)[127], 127.0);

    // A count from a damaged file reserves no more than the blocks hold.
    curve.mNbOfValues = 1ull << 40;
    curve.release();
    curve.reserveBuffers();
    EXPECT_LE(curve.mYBuffer.getAllocatedSize(), 2048u);
    curve.mNbOfValues = 1ull << 62;
    curve.reserveBuffers();
    EXPECT_FALSE(curve.checkHasBeenLoaded());
}

// Sweep matrices: a curve sized with unset values whose entries are then overwritten.
TEST(PWFVariable, InitializeBufferAndSetValue)
{
    cPWFVariable curve = curveOf(pwf_format_double);
    ASSERT_EQ(curve.initializeBuffer(3), pwf_ok);
    const std::string unset = "0F 4C AF 9A AC 13 FB 25";
    EXPECT_EQ(hexOf(curve.mYBuffer), unset + " " + unset + " " + unset);
    EXPECT_EQ(curve.mNbOfValues, 3u);
    EXPECT_EQ(curve.mNbOfUnsavedValues, 3u);
    ASSERT_EQ(curve.setValue(1, cPWFInterfaceValues(2.5)), pwf_ok);
    EXPECT_EQ(hexOf(curve.mYBuffer), unset + " 00 00 00 00 00 00 04 40 " + unset);
    EXPECT_EQ(curve.setValue(3, cPWFInterfaceValues(1.0)), pwf_error_occurred);
    EXPECT_EQ(curve.setValue(1ull << 61, cPWFInterfaceValues(1.0)), pwf_error_occurred);
    curve.release();
    EXPECT_EQ(curve.setValue(0, cPWFInterfaceValues(1.0)), pwf_error_occurred);

    cPWFVariable complex = curveOf(pwf_format_double_complex);
    ASSERT_EQ(complex.initializeBuffer(2), pwf_ok);
    ASSERT_EQ(complex.setValue(1, cPWFInterfaceValues(3.0, -4.0)), pwf_ok);
    EXPECT_EQ(valuesIn<double>(complex.mYBuffer)[2], 3.0);
    EXPECT_EQ(valuesIn<double>(complex.mYBuffer)[3], -4.0);
    EXPECT_EQ(complex.setValue(2, cPWFInterfaceValues(3.0, -4.0)), pwf_error_occurred);

    // Float parts hold the two halves of the unset pattern, a shorter tail stays zero;
    // x and y are both sized.
    cPWFVariable parameterized = curveOf(pwf_format_float_parameterized_float_complex);
    ASSERT_EQ(parameterized.initializeBuffer(3), pwf_ok);
    EXPECT_EQ(hexOf(parameterized.mXBuffer), unset + " 00 00 00 00");
    EXPECT_EQ(parameterized.mYBuffer.getBufferSize(), 24u);
    EXPECT_EQ(parameterized.setValue(0, cPWFInterfaceValues(1.0)), pwf_error_occurred);

    // Unsaved values follow the change of the count within 0 to n.
    struct Case
    {
        std::uint64_t values;
        std::uint64_t unsaved;
        std::uint64_t n;
        std::uint64_t unsavedAfter;
    };
    const Case cases[] = {{5, 2, 3, 0}, {5, 1, 3, 3}, {2, 2, 6, 6}, {4, 1, 6, 3}, {4, 4, 4, 4}};
    for (const Case& c : cases) {
        cPWFVariable sized = curveOf(pwf_format_double);
        sized.mNbOfValues = c.values;
        sized.mNbOfUnsavedValues = c.unsaved;
        ASSERT_EQ(sized.initializeBuffer(c.n), pwf_ok);
        EXPECT_EQ(sized.mNbOfUnsavedValues, c.unsavedAfter) << c.values << " " << c.unsaved;
        EXPECT_EQ(sized.mNbOfValues, c.n);
    }
}

// Texts are replaced in place: the space widens or narrows, the terminator stays.
TEST(PWFVariable, SetValueOfTexts)
{
    struct Case
    {
        std::uint64_t index;
        const char* text;
        const char* bytes;
    };
    const Case cases[] = {
        {1, "xyz", "61 00 78 79 7A 00 62 63 00"},
        {2, "", "61 00 00 00"},
        {0, nullptr, "00 00 62 63 00"},
        {2, "q", "61 00 00 71 00"},
    };
    for (const Case& c : cases) {
        cPWFVariable curve = curveOf(pwf_format_string);
        const char* texts[] = {"a", "", "bc"};
        ASSERT_EQ(curve.addValue(cPWFInterfaceValues(3, texts)), pwf_ok);
        cPWFInterfaceValues value;
        value.mStringValue = c.text;
        ASSERT_EQ(curve.setValue(c.index, value), pwf_ok) << c.bytes;
        EXPECT_EQ(hexOf(curve.mYBuffer), c.bytes);
        EXPECT_EQ(curve.setValue(3, value), pwf_error_occurred);
    }
    cPWFVariable sized = curveOf(pwf_format_string);
    ASSERT_EQ(sized.initializeBuffer(3), pwf_ok);
    EXPECT_EQ(hexOf(sized.mYBuffer), "00 00 00");
    EXPECT_EQ(sized.mXBuffer.getBufferSize(), 0u);
    ASSERT_EQ(sized.setValue(2, cPWFInterfaceValues("end")), pwf_ok);
    EXPECT_EQ(hexOf(sized.mYBuffer), "00 00 65 6E 64 00");
}

// Blocks from bytes: exactly n values (x parts, then y parts), or n terminated texts.
TEST(PWFVariable, AppendValuesFromBufferNeedsExactBlocks)
{
    cPWFSerializer serializer;
    cPWFVariable curve = curveOf(pwf_format_double_parameterized_double);
    loadBlock(serializer, std::vector<double>{1, 2}, std::vector<double>{10, 20});
    serializer.advanceBuffer(0);
    ASSERT_EQ(curve.appendValuesFromBuffer(serializer, 2), pwf_ok);
    EXPECT_EQ(serializer.getBufferPosition(), 0u);
    EXPECT_EQ(valuesIn<double>(curve.mXBuffer), (std::vector<double>{1, 2}));
    EXPECT_EQ(valuesIn<double>(curve.mYBuffer), (std::vector<double>{10, 20}));
    for (std::uint64_t n : {0ull, 1ull, 3ull, 1ull << 61, ~0ull})
        EXPECT_EQ(curve.appendValuesFromBuffer(serializer, n), pwf_error_occurred) << n;
    serializer.advanceBuffer(8);
    EXPECT_EQ(curve.appendValuesFromBuffer(serializer, 2), pwf_error_occurred);
    EXPECT_EQ(curve.mXBuffer.getBufferSize(), 16u);

    struct Case
    {
        const char* bytes;
        std::uint64_t n;
        bool accepted;
    };
    const Case cases[] = {
        {"61 00 00 62 63 00", 3, true},
        {"61 00 00 62 63 00", 2, false},
        {"61 00 00 62 63", 2, false},
        {"61 00 00 62 63", 3, false},
        {"", 0, true},
        {"61", 0, false},
    };
    for (const Case& c : cases) {
        cPWFVariable texts = curveOf(pwf_format_string);
        load(serializer, bytesOfHex(c.bytes));
        EXPECT_EQ(texts.appendValuesFromBuffer(serializer, c.n) == pwf_ok, c.accepted) << c.bytes;
        EXPECT_EQ(hexOf(texts.mYBuffer), c.accepted ? c.bytes : "");
    }
}

// copyValuesFromBuffer replaces the buffers with exactly the curve's number of values.
TEST(PWFVariable, CopyValuesFromBuffer)
{
    cPWFSerializer serializer;
    cPWFVariable curve = curveOf(pwf_format_float_parameterized_float);
    curve.mNbOfValues = 2;
    curve.mXBuffer.put("old", 3);
    loadBlock(serializer, std::vector<float>{1, 2}, std::vector<float>{3, 4});
    serializer.advanceBuffer(5);
    ASSERT_EQ(curve.copyValuesFromBuffer(serializer), pwf_ok);
    EXPECT_EQ(valuesIn<float>(curve.mXBuffer), (std::vector<float>{1, 2}));
    EXPECT_EQ(valuesIn<float>(curve.mYBuffer), (std::vector<float>{3, 4}));
    curve.mNbOfValues = 3;
    EXPECT_EQ(curve.copyValuesFromBuffer(serializer), pwf_error_occurred);
    EXPECT_EQ(curve.mXBuffer.getBufferSize(), 8u);

    cPWFVariable texts = curveOf(pwf_format_string);
    texts.mNbOfValues = 1;
    texts.mYBuffer.put("a", 2);
    EXPECT_EQ(texts.copyValuesFromBuffer(serializer), pwf_ok);
    EXPECT_EQ(texts.mYBuffer.getBufferSize(), 0u);
}

// Part sizes of every format.
TEST(PWFVariable, DataSizes)
{
    const std::uint64_t sizes[][2] = {
        {0, 0}, {0, 0},  {0, 4}, {0, 8}, {0, 8}, {0, 16}, {4, 4}, {8, 8},
        {4, 8}, {8, 16}, {0, 8}, {0, 1}, {0, 0}, {0, 0},  {8, 5}, {0, 0},
    };
    for (std::uint32_t format = 0; format < 16; ++format) {
        const cPWFVariable curve = curveOf(static_cast<pwf_data_format_type>(format), 5);
        std::uint64_t x = 9;
        std::uint64_t y = 9;
        curve.getDataSize(x, y);
        EXPECT_EQ(x, sizes[format][0]) << format;
        EXPECT_EQ(y, sizes[format][1]) << format;
    }
    cPWFTypeTable types;
    types.mEntries.emplace_back(pwf_unit_v, 0, pwf_format_fixed_length_text, 6,
                                std::vector<std::uint64_t>{});
    cPWFVariable curve = curveOf(pwf_format_double);
    curve.mTypeIndex = 1;
    EXPECT_EQ(curve.initializeDataType(types), pwf_bad_index);
    EXPECT_EQ(curve.mDataFormat, pwf_format_double);
    curve.mTypeIndex = 0;
    EXPECT_EQ(curve.initializeDataType(types), pwf_ok);
    EXPECT_EQ(curve.mDataFormat, pwf_format_fixed_length_text);
    EXPECT_EQ(curve.mVectorSize, 6u);
}

// The curve record: fields, properties, expression and (for kind 0 only) its blocks.
TEST(PWFVariable, RecordRoundTrip)
{
    cPWFVariable curve = curveOf(pwf_format_double);
    curve.mName = 3;
    curve.mTypeIndex = 2;
    curve.mNbOfValues = 300;
    curve.mProperties.mEntries.emplace_back(pwf_property_title, 0, 4, pwf_unset_double_value);
    curve.mDataBlocks.emplace_back(cPWFFileRecord(1058, 1024), 128);
    curve.mDataBlocks.emplace_back(cPWFFileRecord(5000, 16), 2);
    cPWFSerializer serializer;
    curve.serialize(serializer);
    EXPECT_EQ(hexOf(serializer),
              "05 03 05 02 05 00 06 2C 01 01 05 01 64 05 0C 05 04 0E 0F 4C AF 9A AC 13 FB 25 "
              "05 00 01 05 02 69 06 22 04 06 00 04 05 80 69 06 88 13 05 10 05 02");

    cPWFVariable back;
    back.mDataBlocks.emplace_back();
    back.mExpression.mKind = 4;
    back.deserialize(serializer);
    EXPECT_EQ(back.mName, 3u);
    EXPECT_EQ(back.mTypeIndex, 2u);
    EXPECT_EQ(back.mNbOfValues, 300u);
    EXPECT_EQ(back.mExpression.mKind, 0u);
    ASSERT_EQ(back.mDataBlocks.size(), 2u);
    EXPECT_EQ(back.mDataBlocks[1].mRecord, cPWFFileRecord(5000, 16));
    EXPECT_EQ(back.mDataBlocks[1].mNbOfValues, 2u);
    ASSERT_EQ(back.mProperties.mEntries.size(), 1u);

    // A derived curve writes no block list.
    curve.mExpression.mKind = 2;
    curve.mExpression.mIntegerOperand = 1;
    curve.mExpression.mDoubleOperand = 0.5;
    serializer.clear();
    curve.serialize(serializer);
    const std::string bytes = hexOf(serializer);
    EXPECT_EQ(bytes.substr(bytes.size() - 47), "05 02 05 01 0E 00 00 00 00 00 00 E0 3F 01 05 00");
    back.deserialize(serializer);
    EXPECT_EQ(back.mExpression.mKind, 2u);
    EXPECT_EQ(back.mDataBlocks.size(), 2u);  // kept: not part of a derived curve's record
    EXPECT_EQ(serializer.getRemainingSize(), 0u);

    testing::internal::CaptureStdout();
    curve.print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              " - variable \"3\" \ntype index == 2\nx-axis type index == 0\n"
              " [ 1058-1024 5000-16 ]\n");

    curve.clear();
    EXPECT_EQ(curve.mName, 0u);
    EXPECT_EQ(curve.mDataFormat, pwf_format_not_given);
    EXPECT_TRUE(curve.mDataBlocks.empty());
    EXPECT_EQ(curve.mExpression.mKind, 2u);
}

// A copy of a curve owns copies of its buffered values.
TEST(PWFVariable, CopiesOwnTheirValues)
{
    cPWFVariable curve = curveOf(pwf_format_double);
    ASSERT_EQ(curve.addValue(cPWFInterfaceValues(1.0)), pwf_ok);
    pwf_data_value_type out;
    pwf_initialize_value(&out);
    ASSERT_EQ(curve.getValues(out), pwf_ok);
    cPWFVariable copy = curve;
    ASSERT_EQ(copy.addValue(cPWFInterfaceValues(2.0)), pwf_ok);
    EXPECT_EQ(curve.mNbOfValues, 1u);
    EXPECT_EQ(copy.mNbOfValues, 2u);
    EXPECT_EQ(copy.mNbOfUnsavedValues, 2u);
    EXPECT_NE(copy.mYBuffer.getBufferStart(), curve.mYBuffer.getBufferStart());
    EXPECT_EQ(out.mDoubleYVector[0], 1.0);
}

// The expression tree: node count, flat layout of the descendants, records in and out.
TEST(PWFExpressionVariable, TreeLayout)
{
    pwf_expression_type grandchild;
    pwf_initialize_expression(&grandchild);
    grandchild.mKind = 3;
    grandchild.mIntegerOperand = -2;
    pwf_expression_type children[2];
    pwf_initialize_expression(&children[0]);
    pwf_initialize_expression(&children[1]);
    children[0].mKind = 2;
    children[0].mNbOfOperands = 1;
    children[0].mOperands = &grandchild;
    children[1].mDoubleOperand = 4.5;
    pwf_expression_type root;
    pwf_initialize_expression(&root);
    root.mKind = 1;
    root.mIntegerOperand = 7;
    root.mNbOfOperands = 2;
    root.mOperands = children;

    cPWFExpressionVariable tree;
    tree.defineExpression(root);
    EXPECT_EQ(tree.countNumberOfExpressions(), 4u);
    pwf_curve_type curve;
    pwf_initialize_curve(&curve);
    pwf_1::cPWFTmpVectors scratch;
    pwf_expression_type* flat = scratch.resizeTmpExpressionVector(3);
    tree.buildExpression(curve, flat);
    EXPECT_EQ(curve.mExpression.mKind, 1u);
    EXPECT_EQ(curve.mExpression.mIntegerOperand, 7);
    EXPECT_EQ(curve.mExpression.mNbOfOperands, 2u);
    EXPECT_EQ(curve.mExpression.mOperands, flat);
    EXPECT_EQ(flat[0].mKind, 2u);
    EXPECT_EQ(flat[0].mOperands, flat + 2);
    EXPECT_EQ(flat[1].mDoubleOperand, 4.5);
    EXPECT_EQ(flat[1].mNbOfOperands, 0u);
    EXPECT_EQ(flat[2].mKind, 3u);
    EXPECT_EQ(flat[2].mIntegerOperand, -2);
    EXPECT_EQ(scratch.resizeTmpExpressionVector(2), flat);

    // Redefining cuts the children to the record's count.
    root.mNbOfOperands = 1;
    tree.defineExpression(root);
    EXPECT_EQ(tree.countNumberOfExpressions(), 3u);

    cPWFSerializer serializer;
    tree.serialize(serializer);
    cPWFExpressionVariable back;
    back.deserialize(serializer);
    EXPECT_EQ(back.countNumberOfExpressions(), 3u);
    EXPECT_EQ(back.mOperands[0].mOperands[0].mIntegerOperand, static_cast<std::uint64_t>(-2));

    // A node of kind 0 writes its kind only, also when it has children.
    cPWFExpressionVariable none;
    none.mOperands.resize(2);
    serializer.clear();
    none.serialize(serializer);
    EXPECT_EQ(hexOf(serializer), "05 00");
    back.deserialize(serializer);
    EXPECT_EQ(back.countNumberOfExpressions(), 1u);
}

// Expression trees from bytes nest at most 256 vectors deep.
TEST(PWFExpressionVariable, DeepNestingIsRefused)
{
    for (const int depth : {200, 300, 100000}) {
        std::string hex;
        for (int i = 0; i < depth; ++i)
            hex += "05 01 05 00 0E 00 00 00 00 00 00 00 00 01 05 01 6C ";
        hex += "05 00";
        cPWFSerializer serializer;
        load(serializer, bytesOfHex(hex));
        cPWFExpressionVariable tree;
        const bool ok = decodes(serializer, [&](cPWFSerializer& s) { tree.deserialize(s); });
        EXPECT_EQ(ok, depth <= 256) << depth;
        if (ok) {
            EXPECT_EQ(tree.countNumberOfExpressions(), static_cast<std::uint64_t>(depth) + 1);
        } else {
            EXPECT_EQ(serializer.getErrorText(), "vector nesting too deep");
        }
    }
}

}  // namespace pwf_variable_test
