// Command record: constructors, defaults past the end, packed lists, copies.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gui/widgets/base_widget/core/qv_action.h"

namespace qv_action_test
{

namespace
{

using qv3::cQvAction;
using qv3::cQvString;

struct cListsCase
{
    const char* what;
    cQvAction action;
    std::vector<cQvString> strings;
    std::vector<int64_t> ints;
};

// Each constructor sets the id and appends its strings and integers in order.
TEST(Action, ConstructorsFillArgumentLists)
{
    const cListsCase cases[] = {
        {"none", cQvAction(), {}, {}},
        {"id", cQvAction(7), {}, {}},
        {"i0", cQvAction(7, 1), {}, {1}},
        {"i0 i1", cQvAction(7, 1, 2), {}, {1, 2}},
        {"i0..i2", cQvAction(7, 1, 2, 3), {}, {1, 2, 3}},
        {"i0..i3", cQvAction(7, 1, 2, 3, 4), {}, {1, 2, 3, 4}},
        {"i0..i4", cQvAction(7, 1, 2, 3, 4, 5), {}, {1, 2, 3, 4, 5}},
        {"i0..i5", cQvAction(7, 1, 2, 3, 4, 5, -6), {}, {1, 2, 3, 4, 5, -6}},
        {"s0", cQvAction(7, cQvString("a")), {"a"}, {}},
        {"s0 s1", cQvAction(7, cQvString("a"), cQvString("b")), {"a", "b"}, {}},
        {"i0 s0", cQvAction(7, 1, cQvString("a")), {"a"}, {1}},
        {"s0 i0", cQvAction(7, cQvString("a"), 1), {"a"}, {1}},
        {"s0 i0 i1", cQvAction(7, cQvString("a"), 1, 2), {"a"}, {1, 2}},
        {"s0 s1 i0", cQvAction(7, cQvString("a"), cQvString("b"), 1), {"a", "b"}, {1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.action.stringArguments, c.strings) << c.what;
        EXPECT_EQ(c.action.intArguments, c.ints) << c.what;
        EXPECT_EQ(c.action.commandId, std::string(c.what) == "none" ? 0u : 7u) << c.what;
        EXPECT_FALSE(c.action.flagHandled) << c.what;
        EXPECT_TRUE(c.action.realArguments.empty()) << c.what;
        EXPECT_TRUE(c.action.stringReturnValues.empty()) << c.what;
        EXPECT_TRUE(c.action.intReturnValues.empty()) << c.what;
    }
}

// Readers past the end give defaults and change nothing; writers lengthen with the
// list's filler (empty strings, zeros, NaN for reals).
TEST(Action, ReadsDefaultsAndLengthensListsPastTheEnd)
{
    cQvAction action(3, 10, 20);
    EXPECT_EQ(action.getIntArgument(7), 0);
    int64_t value = 99;
    EXPECT_FALSE(action.getIntArgument(value, 7));
    EXPECT_EQ(value, 99);
    EXPECT_TRUE(action.getIntArgument(value, 1));
    EXPECT_EQ(value, 20);
    EXPECT_EQ(action.getStringArgument(0), "");
    EXPECT_FALSE(action.getIntArgumentAsBool(5));
    EXPECT_TRUE(action.getIntReturnValueAsBool(0, true));
    EXPECT_EQ(action.intArguments.size(), 2u);

    action.setRealArgument(2.5, 3);
    ASSERT_EQ(action.realArguments.size(), 4u);
    EXPECT_TRUE(std::isnan(action.realArguments[0]) && std::isnan(action.realArguments[2]));
    EXPECT_EQ(action.realArguments[3], 2.5);
    double real = 0;
    EXPECT_FALSE(action.getRealArgument(real, 4));
    EXPECT_TRUE(action.getRealArgument(real, 3));
    EXPECT_EQ(real, 2.5);

    action.setIntArgument(5, 3);
    EXPECT_EQ(action.intArguments, (std::vector<int64_t>{10, 20, 0, 5}));
    action.setStringArgument("x", 2);
    EXPECT_EQ(action.stringArguments, (std::vector<cQvString>{"", "", "x"}));
    action.setIntReturnValue(-1, 1);
    EXPECT_EQ(action.intReturnValues, (std::vector<int64_t>{0, -1}));
    EXPECT_TRUE(action.getIntReturnValueAsBool(1, false));
    EXPECT_FALSE(action.getIntReturnValueAsBool(0, true));
    action.setStringReturnValue("r", 1);
    cQvString text = "keep";
    EXPECT_FALSE(action.getStringReturnValue(text, 2));
    EXPECT_EQ(text, "keep");
    EXPECT_TRUE(action.getStringReturnValue(text, 1));
    EXPECT_EQ(text, "r");
    EXPECT_EQ(action.getStringReturnValue(0), "");
}

// Packed unsigned lists: count then elements; counts larger than the rest are clamped.
TEST(Action, PacksUnsignedLists)
{
    cQvAction action;
    action.setIntArgument(2, 0);
    action.pushIntArguments({1, 2});
    EXPECT_EQ(action.intArguments, (std::vector<int64_t>{2, 1, 2}));
    std::vector<uint32_t> list{9};
    action.getIntegerVector(0, list);
    EXPECT_EQ(list, (std::vector<uint32_t>{9, 1, 2}));

    const struct
    {
        std::vector<int64_t> ints;
        size_t index;
        std::vector<uint32_t> expected;
    } cases[] = {
        {{5, 1, 2}, 0, {1, 2}},
        {{0, 1, 2}, 0, {}},
        {{7, 2, 10, 11, 1, 12}, 1, {10, 11}},
        {{7, 2, 10, 11, 1, 12}, 4, {12}},
        {{1, 0xFFFFFFFF}, 0, {0xFFFFFFFFu}},
        {{0x100000001LL, 4}, 0, {4}},  // the count is the low 32 bits
        {{3}, 1, {}},
    };
    for (const auto& c : cases) {
        cQvAction packed;
        packed.intArguments = c.ints;
        std::vector<uint32_t> out;
        packed.getIntegerVector(c.index, out);
        EXPECT_EQ(out, c.expected) << c.index << " of " << c.ints.size();
    }
}

// Lower-case copies and in place; clear() empties everything; copies are independent.
TEST(Action, ClearsLowersAndCopies)
{
    cQvAction action(4, cQvString("MiXed"), cQvString("ABC"), 1);
    EXPECT_EQ(action.getStringArgumentLowerCase(0), "mixed");
    EXPECT_EQ(action.getStringArgument(0), "MiXed");
    action.pushStringArguments({"Q"});
    action.stringArgumentsToLowerCase();
    EXPECT_EQ(action.stringArguments, (std::vector<cQvString>{"mixed", "abc", "q"}));

    cQvAction copy = action;
    copy.setIntArgument(8, 0);
    EXPECT_EQ(action.getIntArgument(0), 1);

    action.flagHandled = true;
    action.setIntReturnValue(1, 0);
    action.setRealArgument(1.0, 0);
    action.clear();
    int64_t value = 5;
    EXPECT_FALSE(action.getIntReturnValue(value, 0));
    EXPECT_EQ(action.commandId, 0u);
    EXPECT_FALSE(action.flagHandled);
    EXPECT_TRUE(action.stringArguments.empty() && action.intArguments.empty() &&
                action.realArguments.empty() && action.stringReturnValues.empty());
    EXPECT_EQ(copy.getIntArgument(0), 8);
}

}  // namespace

}  // namespace qv_action_test
