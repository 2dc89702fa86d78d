// File names completed against the running command file's folder, the plot-name placeholder of
// commands from XML documents, and the typed readers' counts.
#include <gtest/gtest.h>

#include <string>

#include "command_test_support.h"
#include "parsers/base/interactive_parser.h"
#include "support/temporary_directory.h"

namespace zovu_diridada_command_arguments_test
{

using commandTest::describeCommand;
using commandTest::parseLine;

TEST(ZovuDiridadaCommandArguments, FilesToBeWritten)
{
    struct cCase
    {
        const char* base;
        const char* name;
        const char* completed;
    };
    const cCase cases[] = {
        {"/data/run", "out.png", "/data/run/out.png"},
        {"/data/run", "sub/./out.png", "/data/run/sub/out.png"},
        {"/data/run", "../out.png", "/data/out.png"},
        {"/data/run/", "out.png", "/data/run/out.png"},
        {"/data/run", "/abs/out.png", "/abs/out.png"},
        {"/data/run", "~/out.png", "~/out.png"},
        {"/data/run", "", ""},
        {"", "out.png", "out.png"},
    };
    for (const cCase& c : cases) {
        EXPECT_EQ(wxZovuDiridadaCommand::computeAbsoluteFileNameMightNotExist(c.base, c.name),
                  c.completed)
            << c.base << " + " << c.name;
    }
}

TEST(ZovuDiridadaCommandArguments, FilesThatMustExist)
{
    const qvtest::cTemporaryDirectory folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string data = folder.writeFile("run_01.raw", "x");
    folder.makeDirectory("sub");
    folder.writeFile("sub/b.csv", "x");

    struct cCase
    {
        std::string base;
        std::string name;
        std::string completed;
    };
    const cCase cases[] = {
        {folder.path(), "run_01.raw", data},
        {folder.path() + "/sub", "../run_01.raw", data},
        // Relative names that do not exist there, or without a base folder, stay as given.
        {folder.path(), "missing.raw", "missing.raw"},
        {"", "run_01.raw", "run_01.raw"},
        {"", "", ""},
        // An absolute name that exists is kept; one that does not is tried as a pattern.
        {"/elsewhere", data, data},
        {"", folder.path() + "/run_*.raw", data},
        {"", folder.path() + "/none_*.raw", folder.path() + "/none_*.raw"},
    };
    for (const cCase& c : cases) {
        EXPECT_EQ(wxZovuDiridadaCommand::computeAbsoluteFileName(c.base, c.name), c.completed)
            << c.base << " + " << c.name;
    }
}

// In a command file, files to be read are found beside it and files to be written land
// beside it, the command file to be recorded included.
TEST(ZovuDiridadaCommandArguments, FileNamesOfCommands)
{
    const qvtest::cTemporaryDirectory folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string data = folder.writeFile("a.raw", "x");
    const std::string base = folder.path();
    struct cCase
    {
        std::string line;
        std::string record;
    };
    const cCase cases[] = {
        {"open_file a.raw", "act=358 fileName=\"" + data + "\""},
        {"open_file b.raw", "act=358 fileName=\"b.raw\""},
        {"register_command_file rec.cmd", "act=325 fileName=\"" + base + "/rec.cmd\""},
        {"unregister_command_file rec.cmd", "act=326 fileName=\"rec.cmd\""},
        {"export_page_as_svg p out.svg", "act=455 plot=\"p\" fileName=\"" + base + "/out.svg\""},
        {"show_file_in_text_editor notes.txt", "act=492 strings=[\"" + base + "/notes.txt\"]"},
        {"set_log_file_name /var/log/v.log 3", "act=356 strings=[\"/var/log/v.log\"] doubles=[3]"},
    };
    for (const cCase& c : cases) {
        const commandTest::cParsed parsed = parseLine(c.line, base);
        EXPECT_TRUE(parsed.ok) << c.line;
        EXPECT_EQ(describeCommand(parsed.command), c.record) << c.line;
    }
    // Typed by a host, without a base folder, names stay as given.
    EXPECT_EQ(describeCommand(parseLine("register_command_file rec.cmd").command),
              "act=325 fileName=\"rec.cmd\"");
}

TEST(ZovuDiridadaCommandArguments, SubstitutePlotName)
{
    struct cCase
    {
        const char* command;
        const char* plot;
        const char* result;
    };
    const cCase cases[] = {
        {"clear_plot \"*\"", "Plot 2", "clear_plot \"Plot 2\""},
        {"clear_plot *", "Plot 2", "clear_plot \"Plot 2\""},
        {"add_curve_to_plot s* c \"*\"", "P", "add_curve_to_plot s* c \"P\""},
        {"set_3d_rotation * 1 2", "3d", "set_3d_rotation \"3d\" 1 2"},
        // A quote inside the name stays part of it.
        {"clear_plot *", "a\"b", "clear_plot \"a\\\"b\""},
        {"clear_plot other", "P", "clear_plot other"},
        {"clear_plot *", "", "clear_plot *"},
        {"frobnicate *", "P", "frobnicate *"},
        {"get_status", "P", "get_status"},
    };
    for (const cCase& c : cases) {
        wxZovuDiridadaCommand command;
        std::string text = c.command;
        command.substitutePlotName(text, c.plot);
        EXPECT_EQ(text, c.result) << c.command;
    }
    // The substituted command addresses that plot.
    std::string text = "clear_plot *";
    wxZovuDiridadaCommand command;
    command.substitutePlotName(text, "a\"b c");
    EXPECT_EQ(describeCommand(parseLine(text).command), "act=406 plot=\"a\"b c\"");
}

// The readers that take at most one item refuse a larger count without reading.
TEST(ZovuDiridadaCommandArguments, ReadersOfOneItem)
{
    qv3::cInteractiveParser parser;
    ASSERT_TRUE(parser.parse(std::string("x 7 8")));
    wxZovuDiridadaCommand command;
    unsigned index = 1;
    EXPECT_FALSE(command.parseIntegerArguments(parser, 2, index));
    EXPECT_FALSE(command.parseColorArguments(parser, 2, index));
    EXPECT_EQ(index, 1u);
    EXPECT_TRUE(command.parseIntegerArguments(parser, 0, index));
    EXPECT_TRUE(command.parseIntegerArguments(parser, 1, index));
    EXPECT_TRUE(command.parseIntegerArguments(parser, 1, index));
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(command.action.intArguments, (std::vector<std::int64_t>{8}));
    EXPECT_FALSE(command.parseStringArguments(parser, 1, index));
}

}  // namespace zovu_diridada_command_arguments_test
