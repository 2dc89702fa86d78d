// VCD identifier codes: the code of each signal number, slots and their inverse, the
// code table's insertion, lookups and growth, and the refusal of codes without a slot.
#include "wave_parser/export_grid/formats/curve_parser_vcd_code_array.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace curve_parser_vcd_code_array_test
{

using qv3::cCurveParserVcdCodeArray;

// Codes at the ends of each length and the first of the next.
TEST(CurveParserVcdCodeArray, IndexToCode)
{
    struct cCase
    {
        unsigned index;
        std::string code;
    };
    const std::vector<cCase> cases{
        {0, "!"},
        {1, "\""},
        {93, "~"},
        {94, "!!"},
        {95, "!\""},
        {187, "!~"},
        {188, "\"!"},
        {8835, "}~"},
        {8836, "~!"},
        {8929, "~~"},
        {8930, "!!!"},
        {8930 + 94 * 94 * 94 - 1, "~~~"},
        {8930 + 94 * 94 * 94, "!!!!"},
        {4294967295u, cCurveParserVcdCodeArray::indexToCode(4294967295u)},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(cCurveParserVcdCodeArray::indexToCode(c.index), c.code) << c.index;
    // The largest index still gets a code of printable characters.
    const std::string last = cCurveParserVcdCodeArray::indexToCode(4294967295u);
    EXPECT_EQ(last.size(), 5u);
    for (const char c : last)
        EXPECT_TRUE(c >= 33 && c <= 126);
}

// Distinct, printable and shortest-first codes for the first 10^5 signals.
TEST(CurveParserVcdCodeArray, CodesAreDistinct)
{
    std::set<std::string> seen;
    std::string previous;
    for (unsigned i = 0; i < 100000; ++i) {
        const std::string code = cCurveParserVcdCodeArray::indexToCode(i);
        ASSERT_TRUE(seen.insert(code).second) << i;
        for (const char c : code)
            ASSERT_TRUE(c >= 33 && c <= 126) << i;
        ASSERT_TRUE(code.size() > previous.size() ||
                    (code.size() == previous.size() && code > previous))
            << i;
        previous = code;
    }
}

// Slots read the first character as the least significant base-95 digit; every code of
// up to four characters comes back from its slot.
TEST(CurveParserVcdCodeArray, Slots)
{
    struct cCase
    {
        std::string code;
        unsigned slot;
    };
    const std::vector<cCase> cases{{"", 0},
                                   {"!", 1},
                                   {"~", 94},
                                   {"!!", 96},
                                   {"\"!", 97},
                                   {"!\"", 191},
                                   {"~~~~", 94u * (1 + 95 + 95 * 95 + 95 * 95 * 95)}};
    for (const cCase& c : cases) {
        EXPECT_EQ(cCurveParserVcdCodeArray::codeToVectorIndex(c.code), c.slot) << c.code;
        EXPECT_EQ(cCurveParserVcdCodeArray::vectorIndexToCode(c.slot), c.code) << c.slot;
    }
    for (unsigned i = 0; i < 9000; i += 7) {
        const std::string code = cCurveParserVcdCodeArray::indexToCode(i * 97);
        EXPECT_EQ(cCurveParserVcdCodeArray::vectorIndexToCode(
                      cCurveParserVcdCodeArray::codeToVectorIndex(code)),
                  code);
    }
}

// Insertion keeps the first variable of a slot; lookups by slot and by code; the table
// grows in steps of 1024 entries.
TEST(CurveParserVcdCodeArray, InsertAndLookUp)
{
    cCurveParserVcdCodeArray table;
    unsigned previous = 0;
    EXPECT_TRUE(table.insertCode("!", 7, previous));
    EXPECT_EQ(previous, cCurveParserVcdCodeArray::empty_slot);
    EXPECT_EQ(table.slots.size(), 1024u);
    EXPECT_FALSE(table.insertCode("!", 8, previous));
    EXPECT_EQ(previous, 7u);
    unsigned variable = 0;
    EXPECT_TRUE(table.getVariableIndex("!", variable));
    EXPECT_EQ(variable, 7u);
    EXPECT_TRUE(table.getVariableIndex(1u, variable));
    EXPECT_EQ(variable, 7u);

    variable = 99;
    EXPECT_FALSE(table.getVariableIndex(5000u, variable));
    EXPECT_EQ(variable, 99u);
    EXPECT_FALSE(table.getVariableIndex(2u, variable));
    EXPECT_EQ(variable, cCurveParserVcdCodeArray::empty_slot);

    // A two-character code beyond the first 1024 slots grows the table.
    EXPECT_TRUE(table.insertCode("~~", 3, previous));
    EXPECT_EQ(table.slots.size(), (94u * 96u + 1025u) / 1024u * 1024u);
    EXPECT_TRUE(table.getVariableIndex("~~", variable));
    EXPECT_EQ(variable, 3u);

    table.clear();
    EXPECT_TRUE(table.slots.empty());
    EXPECT_FALSE(table.getVariableIndex("!", variable));
}

// Growth: to a multiple of 1024 with room for the slot; never shrinking.
TEST(CurveParserVcdCodeArray, Resize)
{
    struct cCase
    {
        unsigned slot;
        std::size_t size;
    };
    for (const cCase& c : std::vector<cCase>{
             {0, 1024}, {1022, 1024}, {1023, 2048}, {1024, 2048}, {2046, 2048}, {2047, 3072}}) {
        cCurveParserVcdCodeArray table;
        table.resize(c.slot);
        EXPECT_EQ(table.slots.size(), c.size) << c.slot;
        EXPECT_EQ(table.slots.back(), cCurveParserVcdCodeArray::empty_slot);
    }
    cCurveParserVcdCodeArray table;
    table.resize(3000);
    table.resize(5);
    EXPECT_EQ(table.slots.size(), 3072u);
}

// Codes longer than four characters, empty codes and codes of other characters would
// share slots with other codes: refused, the table unchanged.
TEST(CurveParserVcdCodeArray, CodesWithoutOwnSlotAreRefused)
{
    cCurveParserVcdCodeArray table;
    unsigned previous = 0;
    ASSERT_TRUE(table.insertCode("!", 1, previous));
    // "!!!!!" would wrap the slot arithmetic; "! " (a blank is digit 0) would land on "!".
    for (const std::string& code : {std::string("!!!!!"), std::string(""), std::string("! "),
                                    std::string("\x7f"), std::string("a\x80")}) {
        previous = 0;
        EXPECT_FALSE(table.insertCode(code, 2, previous)) << code;
        EXPECT_EQ(previous, cCurveParserVcdCodeArray::empty_slot);
        unsigned variable = 99;
        EXPECT_FALSE(table.getVariableIndex(code, variable)) << code;
        EXPECT_EQ(variable, 99u);
        EXPECT_FALSE(cCurveParserVcdCodeArray::checkCodeHasOwnSlot(code));
    }
    EXPECT_EQ(table.slots.size(), 1024u);
    EXPECT_TRUE(cCurveParserVcdCodeArray::checkCodeHasOwnSlot("~~~~"));
    EXPECT_TRUE(table.insertCode("!!!!", 5, previous));
    unsigned variable = 0;
    EXPECT_TRUE(table.getVariableIndex("!!!!", variable));
    EXPECT_EQ(variable, 5u);
}

}  // namespace curve_parser_vcd_code_array_test
