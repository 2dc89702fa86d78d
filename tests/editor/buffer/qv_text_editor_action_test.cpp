// The editor's action record: constructors, copies and the conversion of forwarded
// notifications into requests.
#include <gtest/gtest.h>

#include "editor/buffer/qv_text_editor_action.h"

namespace qv_text_editor_action_test
{

using namespace textEditorAction;

TEST(TextEditorAction, ForwardedNotificationsBecomeTheirRequests)
{
    struct cCase
    {
        uint32_t from;
        uint32_t to;  // 0: no conversion
    };
    const cCase cases[] = {
        {97, 11},   {98, 12},   {105, 19},  {110, 25},  {111, 27},  {112, 26},
        {113, 29},  {116, 32},  {121, 37},  {124, 40},  {132, 68},  {137, 138},
        {139, 140}, {141, 142}, {143, 144}, {145, 146}, {147, 148}, {153, 154},
        {165, 166}, {169, 170}, {175, 176}, {177, 178}, {74, 0},    {11, 0},
        {96, 0},    {106, 0},   {117, 0},   {120, 0},   {125, 0},   {138, 0},
        {148, 0},   {166, 0},   {167, 0},   {168, 0},   {171, 0},   {0, 0},
    };
    for (const cCase& c : cases) {
        cQvTextEditorAction action(c.from, "path", 7);
        const bool converted = action.convertToForwardAction();
        EXPECT_EQ(converted, c.to != 0) << c.from;
        EXPECT_EQ(action.commandId, c.to != 0 ? c.to : c.from) << c.from;
        EXPECT_EQ(action.getStringArgument(0), "path") << "arguments are kept";
        EXPECT_EQ(action.getIntArgument(0), 7);
    }
    // Converted once, a request stays what it is.
    cQvTextEditorAction twice(act_bar_reset_search_start);
    EXPECT_TRUE(twice.convertToForwardAction());
    EXPECT_FALSE(twice.convertToForwardAction());
    EXPECT_EQ(twice.commandId, act_reset_search_start);
}

TEST(TextEditorAction, ConstructorsStoreArgumentsInOrder)
{
    const cQvTextEditorAction open(act_open_file, "/tmp/a.sp", 1, -1);
    EXPECT_EQ(open.commandId, 183u);
    EXPECT_FALSE(open.flagHandled);
    EXPECT_EQ(open.stringArguments, (std::vector<qv3::cQvString>{"/tmp/a.sp"}));
    EXPECT_EQ(open.intArguments, (std::vector<int64_t>{1, -1}));

    const cQvTextEditorAction message(act_status_message, "Saved %%.", "b.sp", 1);
    EXPECT_EQ(message.stringArguments, (std::vector<qv3::cQvString>{"Saved %%.", "b.sp"}));
    EXPECT_EQ(message.intArguments, (std::vector<int64_t>{1}));
    EXPECT_EQ(cQvTextEditorAction(act_goto_line, 5, 6).intArguments, (std::vector<int64_t>{5, 6}));
    EXPECT_EQ(cQvTextEditorAction().commandId, act_none);
    // A missing argument reads as empty.
    EXPECT_EQ(message.getStringArgument(5), "");
    int64_t value = 3;
    EXPECT_FALSE(message.getIntArgument(value, 1));
}

TEST(TextEditorAction, APendingCopySeesEverything)
{
    cQvTextEditorAction original(act_ask_save_one, "label", "/x/label.sp", 4);
    original.setStringReturnValue("result", 0);
    original.setIntReturnValue(42, 1);
    original.setRealArgument(0.5, 0);
    original.flagHandled = true;
    cQvTextEditorAction pending;
    pending = original;
    original.clear();
    EXPECT_TRUE(pending.flagHandled);
    EXPECT_EQ(pending.commandId, act_ask_save_one);
    EXPECT_EQ(pending.getStringArgument(1), "/x/label.sp");
    EXPECT_EQ(pending.getStringReturnValue(0), "result");
    int64_t result = 0;
    EXPECT_TRUE(pending.getIntReturnValue(result, 1));
    EXPECT_EQ(result, 42);
    double real = 0;
    EXPECT_TRUE(pending.getRealArgument(real, 0));
    EXPECT_EQ(real, 0.5);
}

TEST(TextEditorAction, NamesOfCodes)
{
    EXPECT_STREQ(act_type_to_string(act_save_file), "save_file");
    EXPECT_STREQ(act_type_to_string(act_comment), "#");
    EXPECT_STREQ(act_type_to_string(act_set_option_sizer_padding), "set_option sizer_padding");
    EXPECT_STREQ(act_type_to_string(4), "");
    EXPECT_STREQ(act_type_to_string(199), "");
}

}  // namespace qv_text_editor_action_test
