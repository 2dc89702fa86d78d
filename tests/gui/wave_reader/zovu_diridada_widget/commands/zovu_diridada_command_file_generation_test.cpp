// Generated command files: the header, the order in which executed commands reach the files
// (registering, unregistering, command files run), the limit of ten files, refused and
// failing files (each failure reported once), lines spanning several lines, and two threads
// writing at once without a torn line.
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command_file_generation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "command_test_support.h"
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command.h"
#include "support/temporary_directory.h"

namespace zovu_diridada_command_file_generation_test
{

using zovuDiridadaCommandFileGeneration::cExecutionScope;
using zovuDiridadaCommandFileGeneration::headerLine;

std::vector<std::string> generatedLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class CommandFileGeneration : public ::testing::Test
{
protected:
    CommandFileGeneration()
    {
        mMessages.setLoggerCallBack(&mReceived);
        mRecorder.logger.setLoggerCallBack(&mReceived);
    }

    // Runs one command line as the main window does: the recorder's scope around the
    // interpreter's part (which registers and unregisters files).
    void execute(const std::string& line)
    {
        wxZovuDiridadaCommand command;
        ASSERT_TRUE(command.parseCommandString(line, mMessages)) << line;
        const cExecutionScope scope(mRecorder, command);
        EXPECT_FALSE(mRecorder.checkEcho());
        switch (command.action.commandId) {
        case zovuDiridadaAction::act_register_command_file:
            EXPECT_TRUE(mRecorder.openExportCommandFile(command.fileName, mMessages));
            break;
        case zovuDiridadaAction::act_unregister_command_file:
            EXPECT_TRUE(mRecorder.closeExportCommandFile(command.fileName));
            break;
        default:
            break;
        }
    }

    qvtest::cTemporaryDirectory mFolder;
    commandTest::cRecordingLogReceiver mReceived;
    qv3::cQvLogger mMessages;
    wxZovuDiridadaCommandFileGeneration mRecorder;
};

// register_command_file is not in the file it opens but in those open before; the
// unregistering command is in the file it closes; execute_command_file is never written,
// the commands of its file are, one by one.
TEST_F(CommandFileGeneration, OrderOfRegisteringAndUnregistering)
{
    const std::string a = mFolder / "a.cmd";
    const std::string b = mFolder / "b.cmd";
    const std::string script = mFolder.writeFile("script.cmd", "zoom_out\n");
    EXPECT_FALSE(mRecorder.checkEcho());  // off until the first command has run

    execute("register_command_file " + a);
    execute("zoom_fit");
    execute("register_command_file " + b);
    execute("zoom_in");
    execute("execute_command_file " + script);
    execute("zoom_out");  // the command read from the script
    execute("unregister_command_file " + a);
    execute("zoom_x");
    execute("unregister_command_file " + b);
    execute("zoom_y");  // no file registered any more
    EXPECT_TRUE(mRecorder.checkEcho());

    EXPECT_EQ(generatedLines(a),
              (std::vector<std::string>{headerLine, "zoom_fit", "register_command_file " + b,
                                        "zoom_in", "zoom_out", "unregister_command_file " + a}));
    EXPECT_EQ(generatedLines(b), (std::vector<std::string>{headerLine, "zoom_in", "zoom_out",
                                                           "unregister_command_file " + a, "zoom_x",
                                                           "unregister_command_file " + b}));
    EXPECT_TRUE(mReceived.lines.empty());

    // With the echo off nothing is written; registering again starts the file afresh.
    ASSERT_TRUE(mRecorder.openExportCommandFile(a, mMessages));
    mRecorder.setEcho(false);
    mRecorder.printCommand(std::string("zoom_in"));
    mRecorder.printUserCommand("# not written");
    mRecorder.setEcho(true);
    mRecorder.printUserCommand("# written");
    EXPECT_EQ(generatedLines(a), (std::vector<std::string>{headerLine, "# written"}));
}

TEST_F(CommandFileGeneration, RegistrationsRefusedAndRepeated)
{
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i) {
        names.push_back(mFolder / ("file" + std::to_string(i) + ".cmd"));
        ASSERT_TRUE(mRecorder.openExportCommandFile(names.back(), mMessages));
    }
    // The same name again: one entry, true while its file is open; nothing rewritten.
    mRecorder.setEcho(true);
    mRecorder.printCommand(std::string("zoom_fit"));
    EXPECT_TRUE(mRecorder.openExportCommandFile(names[3], mMessages));
    EXPECT_EQ(mRecorder.getFileNames(), names);
    EXPECT_EQ(generatedLines(names[3]), (std::vector<std::string>{headerLine, "zoom_fit"}));

    // The eleventh is refused; after one is unregistered a new one is taken.
    const std::string eleventh = mFolder / "eleventh.cmd";
    EXPECT_FALSE(mRecorder.openExportCommandFile(eleventh, mMessages));
    EXPECT_EQ(mReceived.lines,
              std::vector<std::string>{
                  "3:Not more than 10 command files can be generated at the same time."});
    EXPECT_FALSE(std::ifstream(eleventh).good());
    EXPECT_TRUE(mRecorder.closeExportCommandFile(names[0]));
    EXPECT_TRUE(mRecorder.openExportCommandFile(eleventh, mMessages));
    EXPECT_EQ(mRecorder.getFileNames().back(), eleventh);

    // Unregistering: exact names only, no message when none matches.
    mReceived.lines.clear();
    EXPECT_FALSE(mRecorder.closeExportCommandFile(names[0]));
    EXPECT_FALSE(mRecorder.closeExportCommandFile(names[1] + " "));
    EXPECT_TRUE(mReceived.lines.empty());

    // A file that cannot be opened is not registered.
    EXPECT_TRUE(mRecorder.closeExportCommandFile(names[1]));
    const std::string unopenable = mFolder / "no_such_folder/x.cmd";
    EXPECT_FALSE(mRecorder.openExportCommandFile(unopenable, mMessages));
    EXPECT_EQ(mReceived.lines,
              std::vector<std::string>{"3:Failed to open file \"" + unopenable + "\"."});
    EXPECT_EQ(mRecorder.getFileNames().size(), 9u);
}

// A file whose writes fail (a full disk) is reported once; the other files go on.
TEST_F(CommandFileGeneration, FailedWritesReportedOnce)
{
    const std::string good = mFolder / "good.cmd";
    ASSERT_TRUE(mRecorder.openExportCommandFile(good, mMessages));
    ASSERT_TRUE(mRecorder.openExportCommandFile("/dev/full", mMessages));
    mRecorder.setEcho(true);
    for (const char* line : {"zoom_in", "zoom_out", "# a comment"})
        mRecorder.printCommand(std::string(line));
    EXPECT_EQ(
        mReceived.lines,
        std::vector<std::string>{
            "3:Failed to write to the command file \"/dev/full\"; its further lines are lost."});
    EXPECT_EQ(generatedLines(good),
              (std::vector<std::string>{headerLine, "zoom_in", "zoom_out", "# a comment"}));
    // Registered anew, the file is reported anew.
    EXPECT_TRUE(mRecorder.closeExportCommandFile("/dev/full"));
    ASSERT_TRUE(mRecorder.openExportCommandFile("/dev/full", mMessages));
    EXPECT_EQ(mReceived.lines.size(), 2u);
}

// Command files are read line by line: what spans lines is kept to one line, and every line
// of the file reads back as a command or a comment.
TEST_F(CommandFileGeneration, TextsSpanningLines)
{
    const std::string path = mFolder / "lines.cmd";
    ASSERT_TRUE(mRecorder.openExportCommandFile(path, mMessages));
    mRecorder.setEcho(true);

    wxZovuDiridadaCommand shown;
    ASSERT_TRUE(shown.parseCommandString("show_string_in_text_editor 12 first\nsecond log.txt txt",
                                         mMessages));
    ASSERT_NE(shown.commandText.find('\n'), std::string::npos);
    mRecorder.printCommand(shown);
    wxZovuDiridadaCommand oneLine;
    ASSERT_TRUE(
        oneLine.parseCommandString("show_string_in_text_editor 5 first log.txt", mMessages));
    mRecorder.printCommand(oneLine);
    mRecorder.printUserCommand("# host comment\r\nover two lines");
    mRecorder.printCommand(std::string("zoom_in\nclose_all"));

    const std::vector<std::string> lines = generatedLines(path);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         headerLine,
                         "# show_string_in_text_editor: not recorded, its text spans several lines",
                         oneLine.commandText, "# host comment  over two lines",
                         "# zoom_in: not recorded, its text spans several lines"}));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        wxZovuDiridadaCommand replayed;
        EXPECT_TRUE(replayed.parseCommandString(lines[i], mMessages)) << lines[i];
        EXPECT_TRUE(replayed.remainingText.empty()) << lines[i];
    }
}

// The host's file thread writes comment lines while the GUI thread writes commands: every
// line arrives whole.
TEST_F(CommandFileGeneration, TwoThreadsWithoutTornLines)
{
    const std::string path = mFolder / "threads.cmd";
    ASSERT_TRUE(mRecorder.openExportCommandFile(path, mMessages));
    mRecorder.setEcho(true);
    constexpr int linesPerThread = 10000;
    std::thread host([this] {
        for (int i = 0; i < linesPerThread; ++i)
            mRecorder.printUserCommand("# host comment number " + std::to_string(i));
    });
    for (int i = 0; i < linesPerThread; ++i)
        mRecorder.printCommand("zoom_to_fit_with_a_long_enough_line " + std::to_string(i));
    host.join();

    const std::vector<std::string> lines = generatedLines(path);
    ASSERT_EQ(lines.size(), 1u + 2 * linesPerThread);
    EXPECT_EQ(lines[0], headerLine);
    std::map<std::string, int> next = {{"# host comment number ", 0},
                                       {"zoom_to_fit_with_a_long_enough_line ", 0}};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t split = lines[i].find_last_of(' ') + 1;
        const auto found = next.find(lines[i].substr(0, split));
        ASSERT_NE(found, next.end()) << "torn line " << i << ": " << lines[i];
        // Each thread's lines in its own order.
        ASSERT_EQ(lines[i].substr(split), std::to_string(found->second)) << "line " << i;
        ++found->second;
    }
    EXPECT_TRUE(mReceived.lines.empty());
}

}  // namespace zovu_diridada_command_file_generation_test
