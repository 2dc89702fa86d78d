// Logic and bus values: state classes, levels, repair of undefined states, bus texts.
#include "wave_parser/curves/types/derived_curve_function.h"

#include <gtest/gtest.h>

#include <string>

namespace derived_curve_function_digital_test
{

using namespace qv3::derivedCurveFunction;
using qv3::cDerivedCurveFunction;

namespace
{

std::string bytes(std::initializer_list<int> values)
{
    std::string text;
    for (int v : values)
        text.push_back(static_cast<char>(v));
    return text;
}

std::string busText(const std::string& value, unsigned type)
{
    std::string text = value;
    cDerivedCurveFunction::convertDigitalVectorToString(text, static_cast<digital_data_type>(type));
    return text;
}

}  // namespace

// Each state byte simplifies to its class.
TEST(LogicStates, Simplify)
{
    struct Case
    {
        int state;
        int simplified;
    };
    const Case cases[] = {
        {'0', '0'}, {'D', '0'}, {'L', '0'}, {'d', '0'}, {'l', '0'}, {'1', '1'}, {'H', '1'},
        {'U', '1'}, {'h', '1'}, {'u', '1'}, {'F', 'z'}, {'T', 'z'}, {'Z', 'z'}, {'f', 'z'},
        {'z', 'z'}, {4, 10},    {7, 10},    {28, 10},   {130, 10},  {133, 10},  {5, 11},
        {29, 11},   {131, 11},  {134, 11},  {6, 12},    {30, 12},   {132, 12},  {135, 12},
        {'x', 'x'}, {'X', 'x'}, {'?', 'x'}, {3, 'x'},   {31, 'x'},  {129, 'x'}, {136, 'x'},
        {255, 'x'}, {'t', 'x'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<unsigned char>(
                      cDerivedCurveFunction::simplifyDigitalValue(static_cast<char>(c.state))),
                  c.simplified)
            << c.state;
    }
    std::string text = "0Hz?" + bytes({9});
    cDerivedCurveFunction::simplifyDigitalValue(text);
    EXPECT_EQ(text, "01zx" + bytes({12}));
}

// Only the ten defined states are not undefined.
TEST(LogicStates, UndefinedStates)
{
    const cDerivedCurveFunction f;
    for (char c : std::string("01DHLUdhlu"))
        EXPECT_FALSE(f.checkDigitalvalueMeansUndef(static_cast<unsigned char>(c))) << c;
    for (char c : std::string("zZxX?Ft") + bytes({10, 0, 255}))
        EXPECT_TRUE(f.checkDigitalvalueMeansUndef(static_cast<unsigned char>(c))) << int(c);
}

// High states (and undefined at high level) count 1; only the last 64 bits count.
TEST(LogicStates, Integer)
{
    struct Case
    {
        std::string value;
        std::uint64_t integer;
    };
    const std::vector<Case> cases = {
        {"1010", 10},
        {"1x0z", 8},
        {"HuLd", 12},
        {bytes({6, 5, 4}) + "1", 9},
        {"", 0},
        {std::string(64, '1'), ~0ULL},
        {"1011" + std::string(30, '0') + std::string(36, '1'), 68719476735ULL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cDerivedCurveFunction::convertDigitalValueToInteger(c.value), c.integer)
            << c.value;
}

// The texts of a bus value in every representation.
TEST(BusTexts, Representations)
{
    struct Case
    {
        std::string value;
        unsigned type;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"1010", 0, "a"},
        {"1010", 1, "10"},
        {"1010", 2, "1010"},
        {"1010", 3, "12"},
        {"1010", 4, "a hex"},
        {"1010", 5, "10 dec"},
        {"1010", 6, "1010 bin"},
        {"1010", 7, "12 oct"},
        {"1010", 8, "1010"},
        {"1010", 9, "1010"},
        {"1010", 10, "1010"},
        {"1010", 11, "1010"},
        {"00001010", 0, "0a"},
        {"0000000", 3, "000"},
        {"1x0z", 0, "8"},
        {"1x0z", 2, "1x0z"},
        {"1x0z", 1, "8"},
        {"Hl" + bytes({9, 8, 7, 133}), 2,
         "Hlxxx"
         "N"},
        {bytes({6}) + "1", 0, "3"},
        {"1", 4, "1"},
        {bytes({9}), 5, "x"},
        {"", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(busText(c.value, c.type), c.text) << c.value << " type " << c.type;
}

// Values wider than 64 bits convert exactly, digit by digit.
TEST(BusTexts, WiderThan64Bits)
{
    const std::string v70 = "1" + std::string(69, '0');
    const std::string mixed = "1011" + std::string(30, '0') + std::string(36, '1');
    const std::string ones128(128, '1');
    struct Case
    {
        std::string value;
        unsigned type;
        std::string text;
    };
    const std::vector<Case> cases = {
        {v70, 0, "200000000000000000"},
        {v70, 3, "100000000000000000000000"},
        {v70, 1, "590295810358705651712"},
        {mixed, 0, "2c0000000fffffffff"},
        {mixed, 7, "130000000000777777777777 oct"},
        {mixed, 5, "811656739311939747839 dec"},
        {ones128, 1, "340282366920938463463374607431768211455"},
        {ones128, 0, "ffffffffffffffffffffffffffffffff"},
        {std::string(100, '0'), 1, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(busText(c.value, c.type), c.text) << c.value.size() << " bits, type " << c.type;
}

// The byte form copies the bytes and reports undefined states among them.
TEST(BusTexts, UndefinedStatesSeen)
{
    const cDerivedCurveFunction f;
    struct Case
    {
        std::string value;
        unsigned type;
        std::string text;
        bool undefined;
    };
    const std::vector<Case> cases = {
        {"1010", 0, "a", false},    {"1x0z", 0, "8", true}, {"1z", 2, "1z", true},
        {"HL", 6, "HL bin", false}, {"12", 2, "12", true},
    };
    for (const Case& c : cases) {
        std::string text;
        bool undefined = false;
        EXPECT_TRUE(f.convertDigitalVectorToString(c.value.data(), c.value.size(), text, undefined,
                                                   static_cast<digital_data_type>(c.type)));
        EXPECT_EQ(text, c.text) << c.value;
        EXPECT_EQ(undefined, c.undefined) << c.value;
        // Once set, the flag stays set.
        undefined = true;
        f.convertDigitalVectorToString(c.value.data(), c.value.size(), text, undefined,
                                       static_cast<digital_data_type>(c.type));
        EXPECT_TRUE(undefined);
    }
}

// Which levels a simplified value shows.
TEST(LogicLevels, AnalyzeOneValue)
{
    struct Case
    {
        std::string value;
        unsigned high, middle, low;
    };
    const std::vector<Case> cases = {
        {"10", 2, 0, 2},
        {"1" + bytes({12}), 1, 0, 0},
        {bytes({12}) + "1", 1, 0, 0},
        {bytes({10, 11}) + "0", 0, 1, 1},
        {"z", 0, 1, 0},
        {"x", 0, 0, 0},
        {"", 0, 0, 0},
    };
    const cDerivedCurveFunction f;
    for (const Case& c : cases) {
        unsigned high = 9, middle = 9, low = 9;
        f.analyzeDigitalValue(c.value, high, middle, low);
        EXPECT_EQ(high, c.high) << c.value;
        EXPECT_EQ(middle, c.middle) << c.value;
        EXPECT_EQ(low, c.low) << c.value;
    }
}

// The edges from one simplified value to the next.
TEST(LogicLevels, AnalyzeTransition)
{
    struct Case
    {
        std::string next, current;
        unsigned intoHigh, leavesLow, leavesHigh, intoLow;
    };
    const std::vector<Case> cases = {
        {"0", "1", 0, 0, 2, 2},
        {"00", "11", 0, 0, 2, 3},
        {"z", "1", 0, 0, 1, 0},
        {"z0", "11", 0, 0, 2, 2},
        {"1", "0", 2, 2, 0, 0},
        {"z", "0", 0, 1, 0, 0},
        {"01", "zz", 2, 0, 0, 2},
        {bytes({10}), bytes({12}), 0, 0, 2, 2},
        {"11", "11", 0, 0, 0, 0},
        {"1", "01", 2, 2, 0, 0},  // the bit without a successor only counts for levels
    };
    const cDerivedCurveFunction f;
    for (const Case& c : cases) {
        unsigned high, middle, low, intoHigh, leavesLow, leavesHigh, intoLow;
        f.analyzeDigitalValue(c.next, c.current, high, middle, low, intoHigh, leavesLow, leavesHigh,
                              intoLow);
        EXPECT_EQ(intoHigh, c.intoHigh) << c.current << "->" << c.next;
        EXPECT_EQ(leavesLow, c.leavesLow) << c.current << "->" << c.next;
        EXPECT_EQ(leavesHigh, c.leavesHigh) << c.current << "->" << c.next;
        EXPECT_EQ(intoLow, c.intoLow) << c.current << "->" << c.next;
    }
    unsigned high, middle, low, a, b, c, d;
    f.analyzeDigitalValue("000", "1z0", high, middle, low, a, b, c, d);
    EXPECT_EQ(high, 2u);
    EXPECT_EQ(middle, 1u);
    EXPECT_EQ(low, 2u);
}

// Undefined letters take the drawing level of the same bit of the reference.
TEST(LogicLevels, ReplaceUndefinedLetters)
{
    struct Case
    {
        std::string value, reference;
        std::string result;
        bool seen;
    };
    const std::vector<Case> cases = {
        {"1x", "01", "1" + bytes({9}), true},
        {"1x", "0", "1" + bytes({7}), true},
        {"xX?", "0zH", bytes({7, 11, 6}), true},
        {"nN", bytes({12, 10}), bytes({132, 133}), true},
        {"aAbBcC", "Z0l1h" + bytes({4}), bytes({14, 16, 19, 24, 27, 28}), true},
        {"x", "x", "x", true},
        {"10z", "xxx", "10z", false},
        {"", "", "", false},
    };
    const cDerivedCurveFunction f;
    for (const Case& c : cases) {
        std::string value = c.value;
        EXPECT_EQ(f.replaceDigitalX(value, c.reference), c.seen) << c.value;
        EXPECT_EQ(value, c.result) << c.value;
    }
}

// Simplification where undefined bits take the reference byte.
TEST(LogicLevels, ComputeLevels)
{
    const cDerivedCurveFunction f;
    std::string value = "Hx?" + bytes({8});
    f.computeDigitalValueLevels(value, "0" + bytes({12}) + "z0");
    EXPECT_EQ(value, "1" + bytes({12}) + "z" + bytes({11}));
    // Bits beyond a shorter reference stay undefined.
    std::string longer = "xx";
    f.computeDigitalValueLevels(longer, "1");
    EXPECT_EQ(longer, "1x");
}

// The drawing level of a one-bit state; undefined states look back past "x" records.
TEST(LogicLevels, SparseLogicLevel)
{
    const cDerivedCurveFunction f;
    const std::string records = "1xx0";
    struct Case
    {
        int state;
        std::uint64_t index;
        double level;
    };
    const Case cases[] = {
        {'x', 3, 1.0}, {'x', 0, 0.0}, {'?', 4, 0.0}, {'1', 0, 1.0}, {'L', 2, 0.0},
        {'Z', 2, 0.5}, {13, 2, 0.0},  {14, 3, 0.5},  {15, 1, 1.0},  {'x', 1, 1.0},
    };
    for (const Case& c : cases) {
        const auto state = static_cast<unsigned char>(c.state);
        EXPECT_EQ(f.convertSparseLogicValueToDouble(state, records.data(), 1, c.index), c.level)
            << c.state;
        EXPECT_EQ(f.convertParameterizedSparseLogicValueToDouble(state, records.data(), 1, c.index),
                  c.level);
    }
    // Other earlier states: z gives the middle, an uppercase X the low level.
    EXPECT_EQ(f.convertSparseLogicValueToDouble('x', "zx", 1, 2), 0.5);
    EXPECT_EQ(f.convertSparseLogicValueToDouble('x', "1X", 1, 2), 0.0);
    EXPECT_EQ(f.convertSparseLogicValueToDouble('x', "xx", 1, 2), 0.0);
    EXPECT_EQ(f.convertSparseLogicValueToDouble('x', nullptr, 1, 2), 0.0);
    // Interleaved records: the state follows an 8-byte position.
    const std::string interleaved = std::string(8, '\0') + "H" + std::string(8, '\0') + "x";
    EXPECT_EQ(f.convertInterleavedSparseLogicValueToDouble('x', interleaved.data(), 9, 2), 1.0);
    EXPECT_EQ(f.convertInterleavedSparseLogicValueToDouble('x', nullptr, 9, 2), 0.0);
}

}  // namespace derived_curve_function_digital_test
