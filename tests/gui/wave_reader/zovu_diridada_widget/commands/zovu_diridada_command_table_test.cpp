// The command table, the help built from it, the result lines and which commands wait while
// the viewer is busy.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "base/logging/qv_logger.h"
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command.h"

namespace zovu_diridada_command_table_test
{

TEST(ZovuDiridadaCommandTable, EntriesAndTheirNames)
{
    std::set<std::string> names;
    int commands = 0;
    int options = 0;
    for (std::uint32_t act = 0; act < 1000; ++act) {
        std::string name = "left over";
        std::string tip = "left over";
        wxZovuDiridadaCommand::getCmdAndCallTip(act, name, tip);
        if (name.empty()) {
            EXPECT_EQ(tip, "") << act;
            continue;
        }
        EXPECT_TRUE(names.insert(name).second) << name;
        if (act >= 320 && act <= 510) {
            ++commands;
            EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_"),
                      std::string::npos)
                << name;
        } else {
            ASSERT_TRUE(act >= 512 && act <= 609) << act;
            ++options;
            EXPECT_EQ(name.rfind("set_option ", 0), 0u) << name;
        }
    }
    EXPECT_EQ(commands, 183);
    EXPECT_EQ(options, 71);

    struct cEntry
    {
        std::uint32_t act;
        const char* name;
        const char* tip;
    };
    const cEntry entries[] = {
        {320, "help", "<command>"},
        {323, "get_status", ""},
        {383, "set_browser_run_parameter_number_filter",
         "<min real> <max real> < min imag> <max imag>"},
        {473, "show_status_bar_progress", "<progress>"},
        {468, "spreadsheet_move_column", "<plot name> <column index> <new column position>"},
        {507, "set_file_with_unkown_extension_opened", "<1|0>"},
        {510, "set_flag_is_top_window", "<1|0>"},
        {562, "set_option complex_curve_representation", "<complex format>"},
        {609, "set_option use_gtk_file_dialog", "<1|0>"},
        // Acts without an entry.
        {0, "", ""},
        {318, "", ""},
        {319, "", ""},
        {332, "", ""},
        {397, "", ""},
        {511, "", ""},
        {518, "", ""},
        {610, "", ""},
    };
    for (const cEntry& e : entries) {
        std::string name;
        std::string tip;
        wxZovuDiridadaCommand::getCmdAndCallTip(e.act, name, tip);
        EXPECT_EQ(name, e.name) << e.act;
        EXPECT_EQ(tip, e.tip) << e.act;
    }
}

TEST(ZovuDiridadaCommandTable, HelpOfEveryCommand)
{
    std::vector<std::string> lines{"stale"};
    ASSERT_TRUE(wxZovuDiridadaCommand::generateHelpStrings(lines, ""));
    ASSERT_EQ(lines.size(), 252u);
    EXPECT_EQ(lines.front(), "help <command>");
    EXPECT_EQ(lines[1], "comment_start");
    EXPECT_EQ(lines.back(), "set_option use_gtk_file_dialog <1|0>");
    for (const std::string& line : lines) {
        EXPECT_NE(line.rfind("close_section", 0), 0u);
        EXPECT_NE(line.rfind("add_curve_to_plot ", 0), 0u);
    }
}

TEST(ZovuDiridadaCommandTable, HelpOfOneCommand)
{
    struct cCase
    {
        const char* asked;
        std::vector<std::string> lines;
    };
    const cCase cases[] = {
        {"wait",
         {"wait <time_in_seconds>",
          "This command instructs Lumzo Wave to wait for <time_in_seconds> seconds before "
          "processing the next command. The time is given as fixed point real value."}},
        {"get_status",
         {"get_status",
          "The purpose of this command is to verify the current status of the commend execution "
          "queue. The returned value is \"qv_code_queued\", when Lumzo Wave is currently executing "
          "a command, \"qv_code_error\" if the previous command execution failed and "
          "\"qv_code_ok\" otherwise."}},
        {"zoom", {"zoom <plot name> <min x> <max x> <min y1> <max y1> <min y2> <max y2>"}},
        {"set_option data_reduction_tolerance",
         {"set_option data_reduction_tolerance <tolerance>",
          "This command sets the relative error tolerance for the data reduction."}},
        // Left out of the help, unknown, or not written exactly as the name.
        {"close_section", {}},
        {"add_curve_to_plot", {}},
        {"WAIT", {}},
        {"wait ", {}},
        {"data_reduction_tolerance", {}},
        {"add_curve", {}},
    };
    for (const cCase& c : cases) {
        std::vector<std::string> lines{"stale"};
        EXPECT_EQ(wxZovuDiridadaCommand::generateHelpStrings(lines, c.asked), !c.lines.empty())
            << c.asked;
        EXPECT_EQ(lines, c.lines) << c.asked;
    }
}

// The help command itself: the asked name is a word of the line.
TEST(ZovuDiridadaCommandTable, HelpCommandLine)
{
    wxZovuDiridadaCommand command;
    qv3::cQvLogger logger;
    ASSERT_TRUE(command.parseCommandString("help \"set_option use_gtk_file_dialog\"", logger));
    std::vector<std::string> lines;
    EXPECT_TRUE(
        wxZovuDiridadaCommand::generateHelpStrings(lines, command.action.getStringArgument(0)));
    EXPECT_EQ(lines, std::vector<std::string>{"set_option use_gtk_file_dialog <1|0>"});
}

TEST(ZovuDiridadaCommandTable, DescriptionsLeaveOtherTextsAlone)
{
    std::string text = "kept";
    wxZovuDiridadaCommand::getCmdDescription(400, text);
    EXPECT_EQ(text, "kept");
    wxZovuDiridadaCommand::getCmdDescription(358, text);
    EXPECT_EQ(text, "This command opens the file <file_name> and parses it.");
}

TEST(ZovuDiridadaCommandTable, ReturnValuesInPlainDecimal)
{
    wxZovuDiridadaCommand command;
    command.pushReturnValue(-5);
    command.pushReturnValue(0);
    command.pushReturnValue(INT_MAX);
    command.pushReturnValue(INT_MIN);
    EXPECT_EQ(command.resultLines,
              (std::vector<std::string>{"-5", "0", "2147483647", "-2147483648"}));
}

TEST(ZovuDiridadaCommandTable, ActTexts)
{
    using zovuDiridadaAction::act_type_to_string;
    EXPECT_EQ(act_type_to_string(427), "zoom");
    EXPECT_EQ(act_type_to_string(590), "set_option data_reduction_tolerance");
    EXPECT_EQ(act_type_to_string(399), "add_plot");
    EXPECT_EQ(act_type_to_string(319), "comment");
    EXPECT_EQ(act_type_to_string(211), "211");
}

// Critical commands wait in the queue while the viewer is busy.
TEST(ZovuDiridadaCommandTable, CriticalCommands)
{
    struct cCase
    {
        std::uint32_t act;
        bool critical;
    };
    const cCase cases[] = {
        {0, true},   {317, true},  {318, false}, {319, false}, {323, false}, {332, false},
        {358, true}, {427, true},  {428, true},  {429, false}, {511, true},  {512, false},
        {606, true}, {609, false}, {610, true},  {4096, true},
    };
    wxZovuDiridadaCommand command;
    for (const cCase& c : cases) {
        command.action.commandId = c.act;
        EXPECT_EQ(command.checkCommandIsCritical(), c.critical) << c.act;
    }
}

}  // namespace zovu_diridada_command_table_test
