// Start-up arguments given as an argument vector or as one line.
#include "parsers/base/command_line_parser.h"

#include "base/core/logged_exception.h"

#include <gtest/gtest.h>

namespace qv3::test::command_line_parser_test
{
namespace
{

using namespace commandLineParser;
using cWords = std::vector<std::string>;

// What one parse recorded.
struct cExpected
{
    int result;
    std::vector<options> flags;
    std::vector<std::pair<options, std::string>> stringOptions;
    cWords otherOptions;
    cWords arguments;
    std::string socketName = "";
    int socketPort = 0;
    int logLevel = 3;
};

void expectParsed(const cCommandLineParser& parser, int result, const cExpected& e,
                  const std::string& what)
{
    EXPECT_EQ(result, e.result) << what;
    EXPECT_EQ(parser.flags, e.flags) << what;
    EXPECT_EQ(parser.stringOptions, e.stringOptions) << what;
    EXPECT_EQ(parser.otherOptions, e.otherOptions) << what;
    EXPECT_EQ(parser.stringArguments, e.arguments) << what;
    EXPECT_EQ(parser.socketName, e.socketName) << what;
    EXPECT_EQ(parser.socketPort, e.socketPort) << what;
    EXPECT_EQ(parser.logLevel, e.logLevel) << what;
}

int parseVector(cCommandLineParser& parser, const cWords& arguments)
{
    std::vector<const char*> argv{"prog"};
    for (const std::string& a : arguments)
        argv.push_back(a.c_str());
    return parser.parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// Flags, options and positional arguments from one command line.
TEST(CommandLineParser, Lines)
{
    struct cCase
    {
        std::string line;
        cExpected expected;
    };
    const cCase cases[] = {
        {"-vd file.txt", {0, {verbose_flag, debug_flag}, {}, {}, {"file.txt"}}},
        {"--log \"my log.txt\" 5 ", {0, {}, {{log_file_name, "my log.txt"}}, {}, {}, "", 0, 5}},
        {"--log run.log", {0, {}, {{log_file_name, "run.log"}}, {}, {}}},
        {"--log run.log data.raw", {0, {}, {{log_file_name, "run.log"}}, {}, {"data.raw"}}},
        {"--log=run.log 7", {0, {}, {{log_file_name, "run.log"}}, {}, {}, "", 0, 7}},
        {"--command_file=cmds.txt",
         {0, {interactive_flag}, {{command_file_name, "cmds.txt"}}, {}, {}}},
        {"--command_file = cmds.txt",
         {0, {interactive_flag}, {{command_file_name, "cmds.txt"}}, {}, {}}},
        {"--socket localhost 4242", {0, {socket_definition}, {}, {}, {}, "localhost", 4242}},
        {"--socket=localhost 4242", {0, {socket_definition}, {}, {}, {}, "localhost", 4242}},
        {"--socket localhost --nocli", {0, {nocli_flag}, {}, {}, {}}},
        {"--socket localhost 0", {3, {}, {}, {}, {}}},
        {"--socket localhost 65536 x", {3, {}, {}, {}, {"x"}}},
        {"--socket localhost 4294971538", {3, {}, {}, {}, {}}},
        {"--socket localhost 65535", {0, {socket_definition}, {}, {}, {}, "localhost", 65535}},
        {"--Interactive --inter --interfoo --int",
         {0, {interactive_flag, interactive_flag, interactive_flag}, {}, {"int"}, {}}},
        {"--Show_Control_Panel", {0, {}, {}, {"show_control_panel"}, {}}},
        {"--silent --VERBOSE --debug --help --use_existing",
         {0, {silent_flag, verbose_flag, debug_flag, help_flag, use_existing_flag}, {}, {}, {}}},
        {"-x", {3, {}, {}, {}, {}}},
        {"-vx", {3, {verbose_flag}, {}, {}, {}}},
        {"-xv a", {3, {}, {}, {}, {"a"}}},
        {"-5", {3, {}, {}, {}, {}}},
        {"-v=1", {0, {verbose_flag}, {}, {}, {"1"}}},
        {"a - b", {0, {}, {}, {}, {"a"}}},
        {"a\tb", {0, {}, {}, {}, {"a", "b"}}},
        {"a\nb", {0, {}, {}, {}, {"a"}}},
        {"a \"\" b", {0, {}, {}, {}, {"a"}}},
        {"--log", {0, {}, {}, {}, {}}},
        {"--log x 99999999999", {3, {}, {{log_file_name, "x"}}, {}, {}}},
        {"", {0, {}, {}, {}, {}}},
    };
    for (const cCase& c : cases) {
        cCommandLineParser parser;
        int result = parser.parseCommandLine(c.line);
        expectParsed(parser, result, c.expected, c.line);
    }
}

// Argument vectors are taken element by element: quotes, blanks and tabs inside one
// argument stay inside it.
TEST(CommandLineParser, ArgumentVectors)
{
    struct cCase
    {
        cWords arguments;
        cExpected expected;
    };
    const cCase cases[] = {
        {{"-vd", "file.txt"}, {0, {verbose_flag, debug_flag}, {}, {}, {"file.txt"}}},
        {{"--log", "my log.txt", "5"}, {0, {}, {{log_file_name, "my log.txt"}}, {}, {}, "", 0, 5}},
        {{"--log=run.log"}, {0, {}, {{log_file_name, "run.log"}}, {}, {}}},
        {{"--log", "run.log", "data.raw"}, {0, {}, {{log_file_name, "run.log"}}, {}, {"data.raw"}}},
        {{"a\tb", "say \"hi\"", "\"q\""}, {0, {}, {}, {}, {"a\tb", "say \"hi\"", "\"q\""}}},
        {{"line\nbreak", "x"}, {0, {}, {}, {}, {"line\nbreak", "x"}}},
        {{"", "x", ""}, {0, {}, {}, {}, {"x"}}},
        {{"--command_file", "=", "my cmds.txt"},
         {0, {interactive_flag}, {{command_file_name, "my cmds.txt"}}, {}, {}}},
        {{"--command_file=cmds.txt"},
         {0, {interactive_flag}, {{command_file_name, "cmds.txt"}}, {}, {}}},
        {{"--socket", "host name", "4242"},
         {0, {socket_definition}, {}, {}, {}, "host name", 4242}},
        {{"--socket", "localhost", "--nocli"}, {0, {nocli_flag}, {}, {}, {}}},
        {{"--socket", "localhost", "70000"}, {3, {}, {}, {}, {}}},
        {{"--socket", "localhost", "0"}, {3, {}, {}, {}, {}}},
        {{"--socket", "localhost", "42x"}, {0, {}, {}, {}, {"42x"}}},
        {{"-v=1"}, {0, {verbose_flag}, {}, {}, {"1"}}},
        {{"-5"}, {3, {}, {}, {}, {}}},
        {{"a", "-", "b"}, {0, {}, {}, {}, {"a"}}},
        {{"--Show_Control_Panel"}, {0, {}, {}, {"show_control_panel"}, {}}},
    };
    for (const cCase& c : cases) {
        cCommandLineParser parser;
        int result = parseVector(parser, c.arguments);
        std::string what;
        for (const std::string& a : c.arguments)
            what += "[" + a + "]";
        expectParsed(parser, result, c.expected, what);
        EXPECT_EQ(parser.programName, "prog") << what;
    }
}

// The vector constructors throw when the result is not ok.
TEST(CommandLineParser, ConstructorsThrowOnErrors)
{
    const char* good[] = {"prog", "-v", "x"};
    EXPECT_NO_THROW(cCommandLineParser(3, good));
    for (const char* bad : {"-x", "-vx", "-xv"}) {
        const char* argv[] = {"prog", bad};
        EXPECT_THROW(cCommandLineParser(2, argv), cLoggedException) << bad;
    }
    char prog[] = "prog", socket[] = "--socket", host[] = "h", port[] = "99999";
    char* argv[] = {prog, socket, host, port};
    EXPECT_THROW(cCommandLineParser(4, argv), cLoggedException);
}

// Queries: other options compared exactly, positional arguments by index, clearing.
TEST(CommandLineParser, Queries)
{
    cCommandLineParser parser;
    parseVector(parser, {"--Show_Control_Panel", "12", "#ff", "x", "--log", "l.txt"});
    EXPECT_TRUE(parser.checkOtherOption("show_control_panel"));
    EXPECT_FALSE(parser.checkOtherOption("Show_Control_Panel"));
    EXPECT_EQ(parser.stringArgument(2), "x");
    EXPECT_EQ(parser.stringArgument(3), "");
    EXPECT_EQ(parser.firstStringArgument(), "12");
    unsigned long long big = 0;
    unsigned int small = 0;
    EXPECT_TRUE(parser.getArgumentAsInteger(0, big) && big == 12);
    EXPECT_TRUE(parser.getArgumentAsInteger(1, small) && small == 255);
    big = 5;
    EXPECT_FALSE(parser.getArgumentAsInteger(3, big));
    EXPECT_EQ(big, 5u);
    EXPECT_EQ(parser.stringOption(log_file_name), "l.txt");
    parser.addStringOption(library_name, "lib");
    EXPECT_EQ(parser.libraryName(), "lib");
    EXPECT_FALSE(parser.isEmpty());
    parser.clear();
    EXPECT_TRUE(parser.isEmpty());
    EXPECT_EQ(parser.logLevel, 3);
    EXPECT_EQ(parser.programName, "prog");
    EXPECT_EQ(parser.optionToString(verbose_flag), "verbose flag");
    EXPECT_EQ(parser.optionToString(silent_flag), "");
    EXPECT_EQ(parser.optionToString(only_instantiated_subckt_flag),
              "only instantiated subckt flag");
}

// The printed contents, line by line.
TEST(CommandLineParser, Printing)
{
    cCommandLineParser parser;
    parser.parseCommandLine("-v --log l.txt a");
    ::testing::internal::CaptureStdout();
    parser.p();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "flags ==  + verbose flag\n"
              "string options ==  + log file name ~ l.txt\n"
              "double options == \n"
              "int options == \n"
              "string arguments ==  + a\n"
              "compatibility == \n"
              "   default\n");
}

}  // namespace
}  // namespace qv3::test::command_line_parser_test