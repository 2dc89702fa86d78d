// The option keywords of set_option, set_string_option and set_gui_option: which of the three
// searches takes a keyword and where its value goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_test_support.h"

namespace zovu_diridada_command_options_test
{

using commandTest::describeCommand;
using commandTest::parseLine;

struct cOptionCase
{
    const char* line;
    bool ok;
    const char* record;
    int warnings;
};

std::vector<cOptionCase> keywordCases()
{
    return {
        // Window-layout keywords.
        {"set_option enable_status_bar", true, "act=512 flag", 0},
        {"set_option enable_status_bar 0", true, "act=512", 0},
        {"set_option enable_status_bar maybe", true, "act=512 flag", 0},
        {"set_option tool_bar_style Icons", true, "act=513 flag text=\"Icons\"", 0},
        {"set_option tool_bar_style", false, "act=513", 0},
        {"set_option legend_position top", true, "act=517 text=\"top\"", 0},
        {"set_option SET_LEGEND_POSITION top", true, "act=517 text=\"top\"", 0},
        {"set_option unzoom_when_curve_is_added no", true, "act=518", 0},
        // Post-processing, spreadsheet, reader and export keywords.
        {"set_option export_precision", true, "act=596", 0},
        {"set_option export_precision 0", true, "act=596", 0},
        {"set_option export_precision 4", true, "act=596 int=4", 0},
        {"set_option export_precision four", false, "act=596", 0},
        {"set_option export_error", true, "act=597", 0},
        {"set_option export_error 1e-6", true, "act=597 real=1e-06", 0},
        {"set_option EXPORT_FILE_FORMAT CSV", true, "act=595 text=\"csv\"", 0},
        {"set_string_option export_separator \";X\"", true, "act=598 text=\";X\"", 0},
        {"set_option convolution_parameter_periodic yes", true, "act=555 flag", 0},
        {"set_option convolution_parameter_periodic", false, "act=555", 0},
        {"set_option cursor_snap_to_grid 1", true, "act=542 flag", 0},
        {"set_gui_option cursor_snap_to_grid 1", true, "act=542 flag", 0},
        {"set_gui_option enable_status_bar 0", true, "act=512", 0},
        // Keywords of the command table, read by parseArguments.
        {"set_option data_reduction_tolerance 1e-3", true, "act=590 doubles=[0.001]", 0},
        {"set_option data_reduction_tolerance", false, "act=590", 0},
        {"set_option use_white_background yes", true, "act=528 doubles=[1]", 0},
        {"set_option browser_colorize_curves TEXT", true, "act=520 strings=[\"text\"]", 0},
        {"set_option time_zone Europe/Paris", true, "act=586 strings=[\"europe/paris\"]", 0},
        {"set_option export_file_name Out.CSV", true, "act=602 strings=[\"Out.CSV\"]", 0},
        // A colour 0xRRGGBB is stored with red in the low byte.
        {"set_option zoom_box_color 255", true, "act=527 ints=[16711680]", 0},
        {"set_option zoom_box_color 0xff", true, "act=527 ints=[16711680]", 0},
        {"set_option zoom_box_color 0x123456", true, "act=527 ints=[5649426]", 0},
        {"set_option zoom_box_color #ff00000000", true, "act=527 ints=[0]", 0},
        {"set_option zoom_box_color red", false, "act=527", 0},
        {"set_option make_curve_style_changes_global p 1", true, "act=541 plot=\"p\" doubles=[1]",
         0},
        {"set_option fft_parameter_interval 1 2", true, "act=548 doubles=[1,2]", 0},
        {"set_option fft_parameter_interval 1", false, "act=548 doubles=[1]", 0},
        {"set_option eye_diagram_trigger_mode 3", true, "act=573 ints=[3]", 0},
        {"set_option eye_diagram_trigger_mode rising", true, "act=573 strings=[\"rising\"]", 0},
        {"set_option minimum_analog_plot_height 0x20", true, "act=607 ints=[32]", 0},
        {"set_option incremental_file_reload f.raw yes", true,
         "act=605 strings=[\"f.raw\"] doubles=[1]", 0},
        // No keyword: each search that runs warns once.
        {"set_option", false, "act=318", 3},
        {"set_gui_option", false, "act=318", 3},
        {"set_option no_such_keyword 1", false, "act=318", 0},
        {"set_option \"set_option enable_status_bar\"", false, "act=318", 0},
    };
}

TEST(ZovuDiridadaCommandOptions, KeywordsAndValues)
{
    for (const cOptionCase& c : keywordCases()) {
        SCOPED_TRACE(c.line);
        const commandTest::cParsed parsed = parseLine(c.line);
        EXPECT_EQ(parsed.ok, c.ok);
        EXPECT_EQ(describeCommand(parsed.command), c.record);
        EXPECT_EQ(parsed.messages,
                  std::vector<std::string>(c.warnings, "5:Interactive Mode: bad 1st argument."));
        EXPECT_TRUE(parsed.command.action.realArguments.empty());
    }
}

// The complex view is stored as its code (not as its place in the offered list), and a text
// that names no view fails like any value that does not convert.
std::vector<cOptionCase> complexViewCases()
{
    return {
        {"set_option complex_curve_representation magnitude", true,
         "act=562 text=\"magnitude\" int=5", 0},
        {"set_option complex_curve_representation \"Magnitude in DB\"", true,
         "act=562 text=\"Magnitude in DB\" int=6", 0},
        {"set_option complex_curve_representation magnitude_and_angle", true,
         "act=562 text=\"magnitude_and_angle\" int=9", 0},
        {"set_option complex_curve_representation real_and_imaginary_part", true,
         "act=562 text=\"real_and_imaginary_part\" int=8", 0},
        {"set_option complex_curve_representation \"Real and Imaginary Part\"", true,
         "act=562 text=\"Real and Imaginary Part\" int=8", 0},
        {"set_option complex_curve_representation Real_And_Imaginary_Part", false, "act=562", 0},
        {"set_option complex_curve_representation polar", false, "act=562", 0},
        {"set_option complex_curve_representation", false, "act=562", 0},
    };
}

TEST(ZovuDiridadaCommandOptions, ComplexCurveRepresentation)
{
    for (const cOptionCase& c : complexViewCases()) {
        SCOPED_TRACE(c.line);
        const commandTest::cParsed parsed = parseLine(c.line);
        EXPECT_EQ(parsed.ok, c.ok);
        EXPECT_EQ(describeCommand(parsed.command), c.record);
        EXPECT_TRUE(parsed.messages.empty());
    }
}

// Writes the tables above as seeds of the fuzz target (see the parser tables' seeds).
TEST(ZovuDiridadaCommandFuzzSeeds, DISABLED_OptionTables)
{
    std::vector<std::string> lines;
    for (const cOptionCase& c : keywordCases())
        lines.emplace_back(c.line);
    for (const cOptionCase& c : complexViewCases())
        lines.emplace_back(c.line);
    commandTest::writeFuzzSeed("options", lines);
}

}  // namespace zovu_diridada_command_options_test
