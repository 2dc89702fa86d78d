// The command parser: lines of the command language into whole command records (the fields
// that differ from a cleared record), with the warnings they give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_test_support.h"

namespace zovu_diridada_command_parser_test
{

using commandTest::describeCommand;
using commandTest::parseLine;

struct cParserCase
{
    const char* line;
    bool ok;
    const char* record;
    // Messages as "LEVEL:text", joined by "|".
    std::string messages;
};

std::string joinMessages(const std::vector<std::string>& messages)
{
    std::string joined;
    for (const std::string& m : messages)
        joined += (joined.empty() ? "" : "|") + m;
    return joined;
}

void checkParserCases(const std::vector<cParserCase>& cases, const std::string& baseFolder = {})
{
    for (const cParserCase& c : cases) {
        SCOPED_TRACE(c.line);
        const commandTest::cParsed parsed = parseLine(c.line, baseFolder);
        EXPECT_EQ(parsed.ok, c.ok);
        EXPECT_EQ(describeCommand(parsed.command), c.record);
        EXPECT_EQ(joinMessages(parsed.messages), c.messages);
        // The viewer's acts carry their reals in doubleArgs only.
        EXPECT_TRUE(parsed.command.action.realArguments.empty());
    }
}

const std::string bad1 = "5:Interactive Mode: bad 1st argument.";
const std::string bad2 = "5:Interactive Mode: bad 2nd argument.";
const std::string bad3 = "5:Interactive Mode: bad 3rd argument.";

std::vector<cParserCase> linesThatAreNoCommandCases()
{
    return {
        {"", false, "act=318", ""},
        {"   \t ", false, "act=318", ""},
        {"\nclose_all", false, "act=318", ""},
        // Unknown words fail silently, with or without arguments.
        {"frobnicate", false, "act=332", ""},
        {"frobnicate 1 \"two\"", false, "act=332", ""},
        // An empty word names the empty act 318, whose arguments nothing reads.
        {"\"\" x", false, "act=318", ""},
        {"# open_file x", true, "act=319", ""},
        {"#open_file", true, "act=319", ""},
        {"   ## wait -1", true, "act=319", ""},
    };
}

TEST(ZovuDiridadaCommandParser, LinesThatAreNoCommand)
{
    checkParserCases(linesThatAreNoCommandCases());
}

std::vector<cParserCase> commandsWithoutArgumentsCases()
{
    return {
        {"get_status", true, "act=323", ""},
        {"GET_Status anything at all", true, "act=323", ""},
        {"close_all", true, "act=359", ""},
        {"show", true, "act=373", ""},
        {"hide", true, "act=374", ""},
        {"shut_down_interactive_socket", true, "act=331", ""},
        {"get_configuration_file_name", true, "act=471", ""},
    };
}

TEST(ZovuDiridadaCommandParser, CommandsWithoutArguments)
{
    checkParserCases(commandsWithoutArgumentsCases());
}

std::vector<cParserCase> hostAndFileCommandsCases()
{
    return {
        {"open_file", false, "act=318", bad1},
        {"OPEN_FILE /no/such/folder/a.raw", true, "act=358 fileName=\"/no/such/folder/a.raw\"", ""},
        {"execute_command_file \"/no/such folder/c.cmd\"", true,
         "act=324 fileName=\"/no/such folder/c.cmd\"", ""},
        {"close_file", false, "act=318", bad1},
        {"start_interactive_socket 127.0.0.1 8000", true, "act=330 text=\"127.0.0.1\" int=8000",
         ""},
        {"start_interactive_socket 127.0.0.1 port", false, "act=318 text=\"127.0.0.1\"", bad2},
        {"start_interactive_socket", false, "act=318", bad1 + "|" + bad2},
        {"reload_file /a/b.raw", true, "act=389 fileName=\"/a/b.raw\" secondFileName=\"/a/b.raw\"",
         ""},
        {"reload_file /a/b.raw /a/c.raw", true,
         "act=389 fileName=\"/a/b.raw\" secondFileName=\"/a/c.raw\"", ""},
        {"reload_file", false, "act=389", bad1},
    };
}

TEST(ZovuDiridadaCommandParser, HostAndFileCommands)
{
    checkParserCases(hostAndFileCommandsCases());
}

std::vector<cParserCase> waitTakesATimeThatIsNotNegativeCases()
{
    return {
        {"wait 0", true, "act=327", ""},
        {"wait 2.5", true, "act=327 real=2.5", ""},
        {"wait -1", false, "act=327", "3:Interactive Command \"wait -1\" : bad 1st argument."},
        {"wait x", false, "act=327", "3:Interactive Command \"wait x\" : bad 1st argument."},
        {"wait", false, "act=327", "3:Interactive Command \"wait\" : bad 1st argument."},
        // A time that is no finite number would stop the command queue for good.
        {"wait nan", false, "act=327", "3:Interactive Command \"wait nan\" : bad 1st argument."},
        {"wait 1e999", false, "act=327",
         "3:Interactive Command \"wait 1e999\" : bad 1st argument."},
    };
}

TEST(ZovuDiridadaCommandParser, WaitTakesATimeThatIsNotNegative)
{
    checkParserCases(waitTakesATimeThatIsNotNegativeCases());
}

std::vector<cParserCase> sectionAndCurveCommandsCases()
{
    return {
        {"close_section \"run 1\"", true, "act=360 sectionName=\"run 1\"", ""},
        {"get_section_name 2", true, "act=367 sectionIndex=2", ""},
        {"get_section_name two", false, "act=367", bad1},
        {"get_curve_name s #1f", true, "act=370 itemIndex=31 sectionName=\"s\"", ""},
        {"get_curve_y_unit s", false, "act=371 sectionName=\"s\"", bad2},
        {"add_section S1", true, "act=390 sectionName=\"S1\"", ""},
        {"add_curve s c 0 time volt 1 2 3", true,
         "act=391 sectionName=\"s\" curveName=\"c\" xTypeName=\"time\" yTypeName=\"volt\" "
         "values=[1,2,3]",
         ""},
        {"add_curve s c 1 time 1 2", true,
         "act=391 sectionName=\"s\" curveName=\"c\" xTypeName=\"time\" yTypeName=\"1\" values=[2] "
         "complexValues",
         ""},
        {"add_curve s c 0 time", true,
         "act=391 sectionName=\"s\" curveName=\"c\" xTypeName=\"time\"", ""},
        {"add_curve s c", false, "act=391 sectionName=\"s\" curveName=\"c\"", bad3},
        {"add_curve", false, "act=391", bad1 + "|" + bad2 + "|" + bad3},
        {"add_points s c 1 2e3 x 4", true,
         "act=392 sectionName=\"s\" curveName=\"c\" values=[1,2000]", ""},
    };
}

TEST(ZovuDiridadaCommandParser, SectionAndCurveCommands)
{
    checkParserCases(sectionAndCurveCommandsCases());
}

std::vector<cParserCase> dataBrowserCommandsCases()
{
    return {
        {"activate_statistics maybe", true, "act=379 flag", ""},
        {"activate_statistics no", true, "act=379", ""},
        {"activate_measurements", true, "act=378 flag", ""},
        {"use_as_drop_proxy 0", true, "act=377", ""},
        {"set_browser_item_order a \"b c\" D", true, "act=380 lines=[\"a\",\"b c\",\"D\"]", ""},
        {"set_browser_sweep_variable_order", true, "act=388", ""},
        {"set_browser_run_parameter_style Tree", true, "act=384 text=\"Tree\"", ""},
        // Without their required words these are the empty command.
        {"set_browser_run_parameter_style", true, "act=318", ""},
        {"set_browser_run_parameter_filter", true, "act=318", ""},
        {"set_browser_sweep_variable_filter v", true, "act=318 curveName=\"v\"", ""},
        {"set_browser_run_parameter_filter temp 27 yes", true,
         "act=382 curveName=\"temp\" flag text=\"27\"", ""},
        {"set_browser_run_parameter_number_filter v 1 x 3", true,
         "act=383 curveName=\"v\" values=[1,nan,3,nan]", ""},
        {"set_browser_sweep_variable_number_filter", true, "act=318", ""},
    };
}

TEST(ZovuDiridadaCommandParser, DataBrowserCommands)
{
    checkParserCases(dataBrowserCommandsCases());
}

std::vector<cParserCase> plotWindowCommandsCases()
{
    return {
        {"make_tab_visible \"Page 1\"", true, "act=400 plot=\"Page 1\"", ""},
        {"delete_tab", false, "act=404", bad1},
        {"clear_plot *", true, "act=406 plot=\"*\"", ""},
        {"get_plot_name 3", true, "act=394 itemIndex=3", ""},
        {"add_plot p1 table", true, "act=398 plot=\"p1\" plotType=\"spreadsheet\"", ""},
        {"add_plot p1 Analog_Bus 0", true, "act=397 plot=\"p1\" plotType=\"analog_connected\"", ""},
        {"add_plot p1 analog 1 1", true, "act=399 plot=\"p1\" plotType=\"analog\"", ""},
        {"add_plot p1 FFT 1 maybe", true, "act=398 plot=\"p1\" plotType=\"fft\"", ""},
        {"add_plot p1", false, "act=318 plot=\"p1\"", bad2},
        {"add_curve_to_plot s c p 1 out.csv", true,
         "act=408 plot=\"p\" fileName=\"out.csv\" sectionName=\"s\" curveName=\"c\" flag", ""},
        {"add_curve_to_plot s c", false, "act=408 sectionName=\"s\" curveName=\"c\"", bad3},
        {"add_curve_to_plot_by_index p s 4", true,
         "act=414 plot=\"p\" itemIndex=4 sectionName=\"s\"", ""},
        {"highlight_curve s c", true, "act=416 sectionName=\"s\" curveName=\"c\" flag", ""},
        {"highlight_curve s c 0", true, "act=416 sectionName=\"s\" curveName=\"c\"", ""},
        {"set_x_axis_type p log", true, "act=430 plot=\"p\" text=\"log\"", ""},
        {"set_filter p c", false, "act=464 plot=\"p\" curveName=\"c\"",
         "5:Interactive Mode: bad 3nd argument."},
        {"set_filter p c \"a b\"", true, "act=464 plot=\"p\" curveName=\"c\" text=\"a b\"", ""},
        {"set_number_filter p c 1 -2 x 3", true, "act=465 plot=\"p\" curveName=\"c\" values=[1,-2]",
         ""},
        {"spreadsheet_sort_column p 1 up", true, "act=467 plot=\"p\" itemIndex=1 text=\"up\"", ""},
        {"spreadsheet_move_column t 2 5", true, "act=468 plot=\"t\" itemIndex=2 int=5", ""},
        {"spreadsheet_move_column t x", false, "act=468 plot=\"t\"", bad2 + "|" + bad3},
        {"export_page_as_png p /tmp/out.png", true, "act=452 plot=\"p\" fileName=\"/tmp/out.png\"",
         ""},
        {"export_as_data p", false, "act=456 plot=\"p\"", bad2},
    };
}

TEST(ZovuDiridadaCommandParser, PlotWindowCommands)
{
    checkParserCases(plotWindowCommandsCases());
}

std::vector<cParserCase> zoomBoundsAndCursorCases()
{
    return {
        {"zoom p 0 10", true, "act=427 plot=\"p\" zoom=[0,10,nan,nan,nan,nan]", ""},
        {"zoom p 10% 90%", true, "act=427 plot=\"p\" zoomInPercent zoom=[10,90,nan,nan,nan,nan]",
         ""},
        {"zoom p", true, "act=427 plot=\"p\" zoom=[]", ""},
        // Reals until the first percent, then either; a word that is neither leaves its slot.
        {"zoom p 1 x 20% 4 5 6 7", true, "act=427 plot=\"p\" zoomInPercent zoom=[1,nan,20,4,5,6]",
         ""},
        {"zoom p x y", true, "act=427 plot=\"p\" zoom=[]", ""},
        {"zoom", false, "act=318", bad1},
        {"set_cursor p 2.5", true, "act=428 plot=\"p\" cursor=2.5", ""},
        {"set_cursor p 50%", true, "act=428 plot=\"p\" cursorInPercent cursor=50", ""},
        {"set_cursor p left", false, "act=318 plot=\"p\"", bad2},
    };
}

TEST(ZovuDiridadaCommandParser, ZoomBoundsAndCursor)
{
    checkParserCases(zoomBoundsAndCursorCases());
}

std::vector<cParserCase> curveStyleFieldsCases()
{
    return {
        {"set_curve_style s c solid", true,
         "act=429 sectionName=\"s\" curveName=\"c\" realLineStyle=\"solid\"", ""},
        {"set_curve_style * * \"dotted line\" crosses 2 255 0 #10 x automatic 3 1 2 3", true,
         "act=429 realLineWidth=2 realRed=255 realGreen=0 realBlue=16 imagLineWidth=3 imagRed=1 "
         "imagGreen=2 imagBlue=3 sectionName=\"*\" curveName=\"*\" realLineStyle=\"dotted line\" "
         "realSymbol=\"crosses\" imagLineStyle=\"x\" imagSymbol=\"automatic\"",
         ""},
        {"set_curve_style s", false, "act=429 sectionName=\"s\"", bad2},
    };
}

TEST(ZovuDiridadaCommandParser, CurveStyleFields)
{
    checkParserCases(curveStyleFieldsCases());
}

std::vector<cParserCase> configurationStatusAndCallBackCommandsCases()
{
    return {
        {"read_configuration_file", true, "act=469", ""},
        {"save_configuration_file /tmp/c.db", true, "act=470 fileName=\"/tmp/c.db\"", ""},
        {"show_status_bar_message 3 \"hello world\" second", true,
         "act=472 fileName=\"second\" text=\"hello world\" int=3", ""},
        // These fail without a warning.
        {"show_status_bar_message x y", false, "act=472 text=\"y\"", ""},
        {"show_status_bar_message 3", false, "act=472 int=3", ""},
        {"show_status_bar_progress 50%", true, "act=473 real=50", ""},
        {"show_status_bar_progress 0.25", true, "act=473 real=0.25", ""},
        {"show_status_bar_progress", false, "act=473", ""},
        {"register_callback_function_close_button on_close", true, "act=480 text=\"on_close\"", ""},
        {"register_callback_function_highlight_curve", false, "act=481", ""},
        {"compare_files", false, "act=460", bad1 + "|" + bad2},
    };
}

TEST(ZovuDiridadaCommandParser, ConfigurationStatusAndCallBackCommands)
{
    checkParserCases(configurationStatusAndCallBackCommandsCases());
}

// Words without an explicit rule go through the command table and parseArguments.
std::vector<cParserCase> commandsOfTheTableCases()
{
    return {
        {"help", true, "act=320", ""},
        {"help wait", true, "act=320 strings=[\"wait\"]", ""},
        {"comment_start", true, "act=321", ""},
        {"Zoom_Fit", true, "act=353 mouse", ""},
        {"copy_curve", true, "act=334 mouse", ""},
        {"unhighlight_all_curves", true, "act=417 all", ""},
        {"close", true, "act=375", ""},
        {"close yes", true, "act=375 doubles=[1]", ""},
        {"close maybe", true, "act=375", ""},
        {"show_logger_message 0x3 hello", true, "act=478 strings=[\"hello\"] ints=[3]", ""},
        {"show_logger_message 0x3", false, "act=478 ints=[3]", ""},
        {"set_plot_axis_scale_factor p V 1e3", true,
         "act=395 plot=\"p\" strings=[\"V\"] doubles=[1000]", ""},
        {"set_3d_rotation p 10 20", true, "act=504 plot=\"p\" doubles=[10,20]", ""},
        {"set_3d_rotation", false, "act=504", ""},
        {"set_3d_bounding_box p 1 2 3 4 5 6 7", true, "act=503 plot=\"p\" doubles=[1,2,3,4,5,6]",
         ""},
        {"add_curve_annotation_to_plot p s c t", false,
         "act=443 plot=\"p\" strings=[\"s\",\"c\",\"t\"]", ""},
        {"add_curve_annotation_to_plot p s c arrow text 1 2 x 3", true,
         "act=443 plot=\"p\" strings=[\"s\",\"c\",\"arrow\",\"text\"] doubles=[1,2]", ""},
        {"add_n_dimensional_curve_to_plot_by_index p s 3 [1,0] [0,3,2] yes", true,
         "act=422 plot=\"p\" strings=[\"s\"] ints=[3,2,1,0,3,0,3,2] doubles=[1]", ""},
        {"add_n_dimensional_curve_to_plot_by_index p s 3 [1,x] [0]", false,
         "act=422 plot=\"p\" strings=[\"s\"] ints=[3]", ""},
        {"check_instance_identifier 0x10", true, "act=506 ints=[16]", ""},
        {"set_flag_is_top_window", false, "act=510", ""},
    };
}

TEST(ZovuDiridadaCommandParser, CommandsOfTheTable)
{
    checkParserCases(commandsOfTheTableCases());
}

std::vector<cParserCase> colourizeGroupsCases()
{
    return {
        // 255 is blue in 0xRRGGBB: stored with red in the low byte, 255 times 65536.
        {"colorize_curve_by_index s 2 255 0 1e-3", true,
         "act=435 strings=[\"s\"] ints=[2] doubles=[16711680,0,0.001]", ""},
        {"colorize_curve_by_index s 2 255 0 1e-3 7", true,
         "act=435 strings=[\"s\"] ints=[2] doubles=[16711680,0,0.001,458752]", ""},
        {"colorize_curve_by_index s 2 255 0 1e-3 x", false,
         "act=435 strings=[\"s\"] ints=[2] doubles=[16711680,0,0.001]", ""},
        {"colorize_curve_by_index s 2 0xff 0 1", false, "act=435 strings=[\"s\"] ints=[2]", ""},
        {"colorize_curve_by_index s 2", true, "act=435 strings=[\"s\"] ints=[2]", ""},
        {"colorize_curve_by_name s c #123456 1 2", true,
         "act=436 strings=[\"s\",\"c\"] doubles=[5649426,1,2]", ""},
    };
}

TEST(ZovuDiridadaCommandParser, ColourizeGroups)
{
    checkParserCases(colourizeGroupsCases());
}

TEST(ZovuDiridadaCommandParser, LinesOfAText)
{
    wxZovuDiridadaCommand command;
    qv3::cQvLogger logger;
    ASSERT_TRUE(command.parseCommandString("  open_file /a/b.raw  \r\n  close_all \n\n", logger));
    EXPECT_EQ(describeCommand(command), "act=358 fileName=\"/a/b.raw\"");
    EXPECT_EQ(command.commandText, "open_file /a/b.raw");
    EXPECT_EQ(command.remainingText, "close_all");
    const std::string next = command.remainingText;
    ASSERT_TRUE(command.parseCommandString(next, logger));
    EXPECT_EQ(describeCommand(command), "act=359");
    EXPECT_EQ(command.remainingText, "");

    // A backslash before the line break does not carry the line on into the next command.
    ASSERT_TRUE(command.parseCommandString("open_file /a/b\\\nclose_all", logger));
    EXPECT_EQ(describeCommand(command), "act=358 fileName=\"/a/b\\\"");
    EXPECT_EQ(command.remainingText, "close_all");

    // A line break inside double quotes ends the line all the same.
    ASSERT_TRUE(command.parseCommandString("close_section \"a\nb\" c", logger));
    EXPECT_EQ(describeCommand(command), "act=360 sectionName=\"\"a\"");
    EXPECT_EQ(command.remainingText, "b\" c");
}

// show_string_in_text_editor carries a text of any bytes after its length.
TEST(ZovuDiridadaCommandParser, LengthPrefixedText)
{
    struct cCase
    {
        std::string text;
        bool ok;
        const char* record;
        const char* remaining;
    };
    const cCase cases[] = {
        {"show_string_in_text_editor 9 two\nlines txt\nclose_all", true,
         "act=493 strings=[\"two\nlines\",\"txt\"]", "close_all"},
        {"SHOW_String_In_Text_Editor 5 ab\ncd", true, "act=493 strings=[\"ab\ncd\"]", ""},
        {"show_string_in_text_editor 7 \"a b\" c\"", true, "act=493 strings=[\"\"a b\" c\",\"\"]",
         ""},
        // A length beyond the text: the word is empty and the rest is split as usual.
        {"show_string_in_text_editor 50 abc def", true, "act=493 strings=[\"\",\"abc\"]", ""},
        {"show_string_in_text_editor 8 ab\ncd", true, "act=493 strings=[\"\",\"ab\"]", "cd"},
        {std::string("show_string_in_text_editor 3 a\0b", 32), true, "act=493 strings=[\"a\\0b\"]",
         ""},
        {"show_string_in_text_editor", false, "act=493", ""},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        const commandTest::cParsed parsed = parseLine(c.text);
        EXPECT_EQ(parsed.ok, c.ok);
        std::string record = describeCommand(parsed.command);
        // A NUL byte is shown as \0.
        for (std::size_t at; (at = record.find('\0')) != std::string::npos;)
            record.replace(at, 1, "\\0");
        EXPECT_EQ(record, c.record);
        EXPECT_EQ(parsed.command.remainingText, c.remaining);
    }
    // Only as many bytes as the text holds are read: a text cut inside the length-prefixed
    // word gives an empty word, whatever lies behind it in memory.
    const std::string whole = "show_string_in_text_editor 6 abcdef";
    const std::string cut(whole.data(), whole.size() - 2);
    const commandTest::cParsed parsed = parseLine(cut);
    EXPECT_EQ(describeCommand(parsed.command), "act=493 strings=[\"\",\"abcd\"]");
}

// A parse starts from a cleared record but keeps the base folder.
TEST(ZovuDiridadaCommandParser, ReusedRecord)
{
    wxZovuDiridadaCommand command;
    qv3::cQvLogger logger;
    command.baseFolder = "/data/run";
    ASSERT_TRUE(command.parseCommandString("zoom p 1% 2%", logger));
    command.resultLines.push_back("answer");
    const wxZovuDiridadaCommand copy = command;
    ASSERT_TRUE(command.parseCommandString("get_status", logger));
    EXPECT_EQ(describeCommand(command), "act=323");
    EXPECT_EQ(command.baseFolder, "/data/run");
    EXPECT_EQ(describeCommand(copy),
              "act=427 plot=\"p\" zoomInPercent zoom=[1,2,nan,nan,nan,nan] lines=[\"answer\"]");
    EXPECT_EQ(copy.baseFolder, "/data/run");
    command.clear();
    EXPECT_EQ(describeCommand(command), "act=318");
    EXPECT_FALSE(command.checkCommandIsCritical());
}

// Writes the tables above as seeds of the fuzz target viewer_command_parser, one command file
// per table: test_zovu_diridada_widget --gtest_filter=ZovuDiridadaCommandFuzzSeeds.*
// --gtest_also_run_disabled_tests
TEST(ZovuDiridadaCommandFuzzSeeds, DISABLED_ParserTables)
{
    const std::pair<const char*, std::vector<cParserCase>> tables[] = {
        {"no_command", linesThatAreNoCommandCases()},
        {"without_arguments", commandsWithoutArgumentsCases()},
        {"host_and_files", hostAndFileCommandsCases()},
        {"wait", waitTakesATimeThatIsNotNegativeCases()},
        {"sections_and_curves", sectionAndCurveCommandsCases()},
        {"data_browser", dataBrowserCommandsCases()},
        {"plot_windows", plotWindowCommandsCases()},
        {"zoom_and_cursor", zoomBoundsAndCursorCases()},
        {"curve_style", curveStyleFieldsCases()},
        {"status_and_call_backs", configurationStatusAndCallBackCommandsCases()},
        {"table_commands", commandsOfTheTableCases()},
        {"colourize", colourizeGroupsCases()},
    };
    for (const auto& [name, cases] : tables) {
        std::vector<std::string> lines;
        for (const cParserCase& c : cases)
            lines.emplace_back(c.line);
        commandTest::writeFuzzSeed(name, lines);
    }
    commandTest::writeFuzzSeed("length_prefixed", {"show_string_in_text_editor 9 two\nlines txt",
                                                   "SHOW_STRING_IN_TEXT_EDITOR 5 ab\ncd",
                                                   "show_string_in_text_editor 50 abc def"});
}

}  // namespace zovu_diridada_command_parser_test
