// Conversions of one curve's storage layout: types only, dense to sparse and sparse to
// parameterized, 9-level logic to characters, strings to enumerations, millisecond time
// stamps, shortening and clearing parameterized curves, undefined logic letters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../../support/curve_buffer_access.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"

namespace curve_plot_variable_conversion_test
{

namespace
{

using namespace qvtest;
using qv3::cCurvePlotDataFile;
using qv3::cCurvePlotDataSection;
using qv3::cCurvePlotDataType;
using qv3::cCurvePlotVariable;
using qv3::double_complex;
namespace codes = qv3::curvePlotProperties;
namespace units = qv3::curvePlotDataType;

// A curve of the container's type of that code holding the values.
template <typename T>
cCurvePlotVariable curveOf(cCurvePlotDataFile& file, codes::data_type code,
                           const std::vector<T>& values, std::uint64_t count)
{
    cCurvePlotVariable curve(nullptr, file.addType("v", code, units::unit_volt), "v");
    setValues(curve, values, count);
    return curve;
}

std::vector<double> doublesOf(const cCurvePlotVariable& curve, std::uint64_t count)
{
    const double* v = curve.doubleValues();
    return v != nullptr ? std::vector<double>(v, v + count) : std::vector<double>{};
}

}  // namespace

// Integer codes become double and real or complex codes parameterized, keeping name and
// unit; other codes and curves without a type stay.
TEST(CurveConversion, TypeOnly)
{
    cCurvePlotDataFile file;
    for (unsigned code = 0; code < codes::nb_data_types; ++code) {
        SCOPED_TRACE(code);
        cCurvePlotVariable curve(
            nullptr, file.addType("i(r1)", codes::data_type(code), units::unit_ampere), "c");
        curve.convertIntVariableToReal(file);
        const bool integer = code >= 7 && code <= 15;
        EXPECT_EQ(curve.getDataType(), integer ? codes::data_double : code);
        EXPECT_EQ(curve.getUnitIdentifier(), units::unit_ampere);

        cCurvePlotVariable other(
            nullptr, file.addType("i(r1)", codes::data_type(code), units::unit_ampere), "c");
        other.convertToParameterizedCurve(file);
        unsigned expected = code;
        if (code == 17 || code == 18)
            expected = codes::data_parameterized_double;
        if (code == 19 || code == 20)
            expected = codes::data_parameterized_double_complex;
        EXPECT_EQ(other.getDataType(), expected);
    }
    cCurvePlotVariable untyped;
    untyped.convertIntVariableToReal(file);
    untyped.convertToParameterizedCurve(file);
    EXPECT_EQ(untyped.getType(), nullptr);
}

// Dense curves get positions 0 to n - 1 in front of their values and then x values from a
// sweep variable; layouts the buffer cannot convert, missing x arrays and positions
// without an x value change nothing, the type included.
TEST(CurveConversion, SparseAndBackToParameterized)
{
    cCurvePlotDataFile file;
    cCurvePlotVariable d = curveOf(file, codes::data_double, std::vector<double>{7, 8, 9}, 3);
    ASSERT_TRUE(d.convertToSparseCurve(file, 100));
    EXPECT_EQ(d.getDataType(), codes::data_sparse_16);
    const std::uint64_t* positions = d.uint64SparseIndices();
    ASSERT_NE(positions, nullptr);
    EXPECT_EQ(std::vector<std::uint64_t>(positions, positions + 3),
              (std::vector<std::uint64_t>{0, 1, 2}));

    const cCurvePlotDataType* xType = file.addType("time", codes::data_double, units::unit_second);
    const std::vector<double> x{10, 20, 30};
    EXPECT_FALSE(d.convertSparseVariableToParameterizedVariable(file, xType, nullptr, nullptr));
    EXPECT_FALSE(d.convertSparseVariableToParameterizedVariable(file, xType, nullptr, x.data(), 2));
    EXPECT_EQ(d.getDataType(), codes::data_sparse_16);
    ASSERT_TRUE(d.convertSparseVariableToParameterizedVariable(file, xType, nullptr, x.data(), 3));
    EXPECT_EQ(d.getDataType(), codes::data_parameterized_double);
    EXPECT_EQ(d.mXAxisType, xType);
    EXPECT_EQ(doublesOf(d, 6), (std::vector<double>{10, 20, 30, 7, 8, 9}));

    // Positions clamped below the limit; floats with 32-bit positions take float or double x.
    cCurvePlotVariable clamped = curveOf(file, codes::data_double, std::vector<double>{1, 2, 3}, 3);
    ASSERT_TRUE(clamped.convertToSparseCurve(file, 2));
    positions = clamped.uint64SparseIndices();
    EXPECT_EQ(std::vector<std::uint64_t>(positions, positions + 3),
              (std::vector<std::uint64_t>{0, 1, 1}));
    for (bool floatX : {true, false}) {
        cCurvePlotVariable f = curveOf(file, codes::data_float, std::vector<float>{5, 6}, 2);
        ASSERT_TRUE(f.convertToSparseCurve(file, 10));
        EXPECT_EQ(f.getDataType(), codes::data_sparse_8);
        const std::vector<float> xf{0.25f, 0.5f};
        const std::vector<double> xd{0.25, 0.5};
        ASSERT_TRUE(f.convertSparseVariableToParameterizedVariable(
            file, xType, floatX ? xf.data() : nullptr, xd.data(), 2));
        EXPECT_EQ(f.getDataType(), codes::data_parameterized_float);
        const float* v = f.floatValues();
        EXPECT_EQ(std::vector<float>(v, v + 4), (std::vector<float>{0.25f, 0.5f, 5, 6}));
    }

    // Codes without a sparse form, and double-parameterized integers whose sparse codes
    // have no value size: nothing changes.
    for (codes::data_type code :
         {codes::data_int_32, codes::data_double_parameterized_int32,
          codes::data_double_parameterized_uint8, codes::data_parameterized_double}) {
        cCurvePlotVariable c = curveOf(file, code, std::vector<char>(64, 1), 2);
        const cCurvePlotDataType* before = c.getType();
        const std::string bytes(c.getBuffer(), c.usedBytes);
        EXPECT_FALSE(c.convertToSparseCurve(file, 10)) << code;
        EXPECT_EQ(c.getType(), before);
        EXPECT_EQ(std::string(c.getBuffer(), c.usedBytes), bytes);
        EXPECT_FALSE(
            c.convertSparseVariableToParameterizedVariable(file, xType, nullptr, x.data()));
        EXPECT_EQ(c.getType(), before);
    }
}

// The state bytes of a 9-level logic curve become the characters of the type's texts;
// bytes from the number of texts on stay; a text of two characters converts nothing.
TEST(CurveConversion, NineLevelLogicToCharacters)
{
    const std::vector<std::string> levels{"0", "1", "X", "Z", "U", "W", "L", "H", "-"};
    cCurvePlotDataType nine("l", codes::data_parameterized_logic, units::unit_logic_state, levels);
    std::vector<std::string> twoWide = levels;
    twoWide[4] = "UU";
    cCurvePlotDataType broken("l", codes::data_parameterized_logic, units::unit_logic_state,
                              twoWide);
    for (const cCurvePlotDataType* type : {&nine, &broken}) {
        cCurvePlotVariable curve(nullptr, type, "l");
        curve.setSize(11);
        for (int i = 0; i < 11; ++i) {
            putAt(curve, 8 * i, static_cast<double>(i));
            putAt(curve, 88 + i, static_cast<unsigned char>(i));
        }
        const bool converts = type == &nine;
        EXPECT_EQ(curve.convertEnum9LevelLogicToLogic(), converts);
        const std::uint8_t* states = curve.uint8Values();
        std::string expected = converts ? "01XZUWLH-" : std::string("\0\1\2\3\4\5\6\7\x08", 9);
        expected += "\x09\x0A";
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(states), 11), expected);
        EXPECT_EQ(curve.doubleValues()[10], 10.0);
    }
}

// Constant-size strings: 1000 values alternating in runs of 100 give 11 sparse records;
// runs of 5 give one byte per value; 200 distinct texts, or as many texts as values, stay.
TEST(CurveConversion, StringsToEnumerations)
{
    cCurvePlotDataFile file;
    auto strings = [&](std::uint64_t n, auto text) {
        cCurvePlotVariable curve(
            nullptr,
            file.addType("state", codes::data_constant_size_string, units::unit_no_unit, 8u), "s");
        for (std::uint64_t i = 0; i < n; ++i)
            curve.pushBackConstantSizeString(text(i));
        return curve;
    };
    const auto textOf = [](const cCurvePlotVariable& curve, unsigned index) {
        std::string text;
        curve.getEnumStringValue(index, text);
        return text;
    };

    cCurvePlotVariable runs100 =
        strings(1000, [](std::uint64_t i) { return (i / 100) % 2 ? "high" : "low"; });
    ASSERT_TRUE(runs100.convertToEnumeratedTypeIfPossible(file, true));
    EXPECT_EQ(runs100.getDataType(), codes::data_interleaved_sparse_discrete);
    ASSERT_EQ(runs100.getNumberOfValues(), 11u);
    for (unsigned r = 0; r < 11; ++r) {
        std::uint64_t position = 0;
        std::uint8_t value = 0;
        runs100.getSparseValuePair(r, position, value);
        const std::uint64_t expected = r < 10 ? 100 * r : 999;
        EXPECT_EQ(position, expected) << r;
        EXPECT_EQ(textOf(runs100, value), (expected / 100) % 2 ? "high" : "low") << r;
    }
    EXPECT_EQ(runs100.getUnitIdentifier(), units::unit_no_unit);

    cCurvePlotVariable runs5 =
        strings(1000, [](std::uint64_t i) { return (i / 5) % 2 ? "on" : "off"; });
    ASSERT_TRUE(runs5.convertToEnumeratedTypeIfPossible(file, false));
    EXPECT_EQ(runs5.getDataType(), codes::data_discrete);
    ASSERT_EQ(runs5.getNumberOfValues(), 1000u);
    for (std::uint64_t i = 0; i < 1000; ++i)
        ASSERT_EQ(textOf(runs5, runs5.uint8Values()[i]), (i / 5) % 2 ? "on" : "off") << i;

    cCurvePlotVariable many =
        strings(400, [](std::uint64_t i) { return "t" + std::to_string(i % 200); });
    cCurvePlotVariable allDifferent =
        strings(3, [](std::uint64_t i) { return "t" + std::to_string(i); });
    cCurvePlotVariable one = strings(1, [](std::uint64_t) { return "only"; });
    for (cCurvePlotVariable* c : {&many, &allDifferent, &one}) {
        const std::string before(c->getBuffer(), c->usedBytes);
        EXPECT_FALSE(c->convertToEnumeratedTypeIfPossible(file, true));
        EXPECT_EQ(c->getDataType(), codes::data_constant_size_string);
        EXPECT_EQ(std::string(c->getBuffer(), c->usedBytes), before);
    }
    cCurvePlotVariable notStrings = curveOf(file, codes::data_double, std::vector<double>{1, 1}, 2);
    EXPECT_FALSE(notStrings.convertToEnumeratedTypeIfPossible(file, true));
}

// Time stamps in milliseconds between 1990 and 2200 become seconds and the extrema are
// computed anew; seconds stay; other values are no time stamps.
TEST(CurveConversion, MillisecondTimeStamps)
{
    cCurvePlotDataFile file;
    cCurvePlotDataSection section("s", nullptr, 1);
    struct Case
    {
        codes::data_type code;
        std::vector<double> values;
        bool result;
        std::vector<double> after;
    };
    for (const Case& c :
         {Case{codes::data_double, {1.6e12, 1.7e12, 1.65e12}, true, {1.6e9, 1.7e9, 1.65e9}},
          Case{codes::data_double, {1.6e9, 1.7e9}, true, {1.6e9, 1.7e9}},
          Case{codes::data_double, {0, 100}, false, {0, 100}},
          Case{codes::data_parameterized_double,
               {1, 2, 1.6e12, 1.7e12},
               true,
               {1, 2, 1.6e9, 1.7e9}}}) {
        cCurvePlotVariable curve = curveOf(file, c.code, c.values, c.after.size());
        if (c.code == codes::data_parameterized_double)
            curve.setSize(2);
        EXPECT_EQ(curve.convertTimeStampFormat(section), c.result);
        EXPECT_EQ(doublesOf(curve, c.after.size()), c.after);
        curve.computeMinMaxValues();
        EXPECT_EQ(curve.getMinYValue(), c.after[c.code == codes::data_double ? 0 : 2]);
    }
}

// Shortening, dropping the last value and clearing the y values of parameterized curves.
TEST(CurveConversion, ShorteningAndClearing)
{
    cCurvePlotDataFile file;
    const std::vector<double> xy{1, 2, 3, 4, 10, 20, 30, 40};
    cCurvePlotVariable p = curveOf(file, codes::data_parameterized_double, xy, 4);
    p.reduceSize(4);
    p.reduceSize(7);
    EXPECT_EQ(doublesOf(p, 8), xy);
    p.reduceSize(2);
    ASSERT_EQ(p.getNumberOfValues(), 2u);
    EXPECT_EQ(doublesOf(p, 4), (std::vector<double>{1, 2, 10, 20}));

    // Complex y: x 1, 2, 3 and y (10, -10), (20, -20), (30, -30).
    cCurvePlotVariable c = curveOf(file, codes::data_parameterized_double_complex,
                                   std::vector<double>{1, 2, 3, 10, -10, 20, -20, 30, -30}, 3);
    c.reduceSize(1);
    ASSERT_EQ(c.getNumberOfValues(), 1u);
    EXPECT_EQ(doublesOf(c, 3), (std::vector<double>{1, 10, -10}));

    cCurvePlotVariable dense = curveOf(file, codes::data_double, std::vector<double>{1, 2, 3}, 3);
    dense.reduceSize(1);
    EXPECT_EQ(dense.getNumberOfValues(), 3u);

    cCurvePlotVariable r = curveOf(file, codes::data_parameterized_double,
                                   std::vector<double>{1, 2, 3, 10, 20, 30}, 3);
    r.removeLastValue();
    ASSERT_EQ(r.getNumberOfValues(), 2u);
    EXPECT_EQ(doublesOf(r, 4), (std::vector<double>{1, 2, 10, 20}));
    dense.removeLastValue();
    EXPECT_EQ(dense.getNumberOfValues(), 2u);
    cCurvePlotVariable floats = curveOf(file, codes::data_float, std::vector<float>{1, 2}, 2);
    floats.removeLastValue();
    EXPECT_EQ(floats.getNumberOfValues(), 2u);

    cCurvePlotVariable y =
        curveOf(file, codes::data_parameterized_double, std::vector<double>{1, 2, 10, 20}, 2);
    y.resetYAxisValues();
    EXPECT_EQ(doublesOf(y, 4), (std::vector<double>{1, 2, 0, 0}));
    cCurvePlotVariable all = curveOf(file, codes::data_double, std::vector<double>{5, 6}, 2);
    all.resetYAxisValues();
    EXPECT_EQ(doublesOf(all, 2), (std::vector<double>{0, 0}));
}

// Undefined letters of each logic value are rewritten after the previous value, which is
// itself the rewritten one.
TEST(CurveConversion, UndefinedLogicLetters)
{
    cCurvePlotDataFile file;
    cCurvePlotVariable curve(nullptr,
                             file.addType("bus", codes::data_interleaved_sparse_logic_vector,
                                          units::unit_logic_state, 2u),
                             "bus");
    curve.allowGrowth = true;
    for (const char* states : {"01", "xx", "1x", "10"})
        curve.pushBackInterleavedSparseValueVectorPair(0.0, states, 2);
    curve.replaceDigitalXRepresentation();

    const std::vector<std::string> raw{"01", "xx", "1x", "10"};
    std::string previous;
    for (std::uint64_t i = 0; i < raw.size(); ++i) {
        std::string expected = raw[i];
        curve.replaceDigitalX(expected, previous);
        previous = expected;
        std::uint64_t position = 0;
        std::string stored;
        curve.getInterleavedSparseValueVectorPair(i, position, stored);
        EXPECT_EQ(stored, expected) << i;
        if (i == 1) {
            EXPECT_NE(stored, "xx");  // an undefined value after a defined one is rewritten
        }
    }
}

}  // namespace curve_plot_variable_conversion_test
