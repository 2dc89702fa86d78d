#include "base/logging/qv_file_logger.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/logging/qv_buffered_logger.h"
#include "base/logging/qv_logger.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace qv_file_logger_test
{

using qv3::cQvBufferedLogger;
using qv3::cQvFileLogger;
using qv3::cQvLogger;
using qvtest::cTemporaryDirectory;
using qvtest::readWholeFile;

namespace
{

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The tag, the local time in the ctime form, " - " and the text.
bool isFileLine(const std::string& line, const std::string& tag, const std::string& text)
{
    static const std::regex time(R"([A-Z][a-z]{2} [A-Z][a-z]{2} [ 1-3][0-9] \d\d:\d\d:\d\d \d{4})");
    const std::string head = " - " + tag + " - ";
    if (line.rfind(head, 0) != 0 || line.size() < head.size() + 24 + 3)
        return false;
    return std::regex_match(line.substr(head.size(), 24), time) &&
           line.substr(head.size() + 24) == " - " + text;
}

}  // namespace

// Lines reach the file with local time, filtered by the file level, one per message.
TEST(QvFileLogger, WritesFilteredLinesToTheFile)
{
    cTemporaryDirectory dir;
    const std::string file = dir.writeFile("log.txt", "old line\n");
    cQvFileLogger receiver;
    cQvLogger logger(7);
    logger.setLoggerCallBack(&receiver);
    EXPECT_FALSE(receiver.checkFileLoggerIsEnabled());
    logger.errorMsg("before enabling");

    ASSERT_TRUE(receiver.enableFileLogger(5, file));
    EXPECT_TRUE(receiver.checkFileLoggerIsEnabled());
    EXPECT_EQ(readWholeFile(file), "");
    logger.errorMsg("  first\r\nsecond ");
    logger.warnMsg("warned");
    logger.debugMsg("too detailed");
    logger.sendMsg(0, "zero");
    const std::vector<std::string> lines = linesOf(readWholeFile(file));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(isFileLine(lines[0], "E", "first second")) << lines[0];
    EXPECT_TRUE(isFileLine(lines[1], "W", "warned")) << lines[1];
    EXPECT_TRUE(isFileLine(lines[2], "X", "zero")) << lines[2];
}

// An open that fails keeps the level and the name but writes nowhere.
TEST(QvFileLogger, FailedOpenKeepsLevelAndName)
{
    cTemporaryDirectory dir;
    cQvFileLogger receiver;
    EXPECT_FALSE(receiver.enableFileLogger(3, dir / "missing/log.txt"));
    EXPECT_FALSE(receiver.checkFileLoggerIsEnabled());
    EXPECT_EQ(receiver.getFileName(), dir / "missing/log.txt");
    EXPECT_EQ(receiver.getFileMaxLevel(), 3u);
    receiver.loggerCallBackVirtualLogMessage(1, "dropped");
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// The name is normalised like a typed path: blanks trimmed, variables expanded.
TEST(QvFileLogger, NameIsParsedAsAPath)
{
    cTemporaryDirectory dir;
    const qvtest::cScopedEnvironment logs("QV_TEST_LOG_DIR", dir.path());
    cQvFileLogger receiver;
    EXPECT_TRUE(receiver.enableFileLogger(6, "  $QV_TEST_LOG_DIR//./run.log "));
    EXPECT_EQ(receiver.getFileName(), dir / "run.log");
    receiver.loggerCallBackVirtualLogMessage(1, "hello");
    EXPECT_EQ(linesOf(readWholeFile(dir / "run.log")).size(), 1u);
}

// clearFileLogger empties the file and logging goes on; disable stops it.
TEST(QvFileLogger, ClearAndDisable)
{
    cTemporaryDirectory dir;
    const std::string file = dir / "log.txt";
    cQvFileLogger receiver;
    ASSERT_TRUE(receiver.enableFileLogger(6, file));
    receiver.loggerCallBackVirtualLogMessage(1, "one");
    receiver.clearFileLogger();
    EXPECT_TRUE(receiver.checkFileLoggerIsEnabled());
    receiver.loggerCallBackVirtualLogMessage(1, "two");
    std::vector<std::string> lines = linesOf(readWholeFile(file));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(isFileLine(lines[0], "I", "two")) << lines[0];

    receiver.disableFileLogger();
    EXPECT_FALSE(receiver.checkFileLoggerIsEnabled());
    EXPECT_EQ(receiver.getFileName(), "");
    EXPECT_EQ(receiver.getFileMaxLevel(), 6u);
    receiver.loggerCallBackVirtualLogMessage(1, "three");
    EXPECT_EQ(linesOf(readWholeFile(file)).size(), 1u);
    receiver.clearFileLogger();
    EXPECT_FALSE(receiver.checkFileLoggerIsEnabled());
    receiver.disableFileLogger();
}

// Console echo is off by default, but raw console text still gets its prefix.
TEST(QvFileLogger, ConsoleEchoAndRawText)
{
    cQvFileLogger receiver;
    cQvLogger logger;
    logger.setLoggerCallBack(&receiver);
    testing::internal::CaptureStdout();
    logger.errorMsg("not echoed");
    logger << "raw" << 5 << std::endl;
    receiver.setConsoleOutput(true);
    logger.errorMsg("echoed");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::vector<std::string> lines = linesOf(out);
    ASSERT_EQ(lines.size(), 2u) << out;
    EXPECT_EQ(lines[0], "++ raw++ 5++ ");
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"( - E - \d\d:\d\d:\d\d\.\d{3} - echoed)")))
        << lines[1];
}

// Lines from several threads arrive whole, none lost.
TEST(QvFileLogger, LinesFromSeveralThreadsStayWhole)
{
    cTemporaryDirectory dir;
    const std::string file = dir / "log.txt";
    cQvFileLogger receiver;
    ASSERT_TRUE(receiver.enableFileLogger(6, file));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&receiver, t] {
            cQvLogger logger;
            logger.setLoggerCallBack(&receiver);
            for (int i = 0; i < 200; ++i)
                logger.infoMsg("thread " + std::to_string(t) + " message");
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    const std::vector<std::string> lines = linesOf(readWholeFile(file));
    ASSERT_EQ(lines.size(), 800u);
    int perThread[4] = {};
    for (const std::string& line : lines) {
        for (int t = 0; t < 4; ++t) {
            if (isFileLine(line, "I", "thread " + std::to_string(t) + " message"))
                ++perThread[t];
        }
    }
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(perThread[t], 200) << t;
}

// Held-back lines are written by every dump, with the levels in force at that time.
TEST(QvBufferedLogger, HoldsBackAndDumpsLines)
{
    cTemporaryDirectory dir;
    const std::string file = dir / "log.txt";
    cQvBufferedLogger receiver;
    ASSERT_TRUE(receiver.enableFileLogger(6, file));
    receiver.flagBuffering = true;
    receiver.loggerCallBackVirtualLogMessage(3, "held error");
    receiver.loggerCallBackVirtualLogMessage(6, "held debug");
    EXPECT_EQ(readWholeFile(file), "");

    ASSERT_TRUE(receiver.enableFileLogger(3, file));
    receiver.dumpBufferedLogMessages();
    receiver.dumpBufferedLogMessages();
    std::vector<std::string> lines = linesOf(readWholeFile(file));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(isFileLine(lines[0], "E", "held error")) << lines[0];
    EXPECT_TRUE(isFileLine(lines[1], "E", "held error")) << lines[1];

    receiver.flagBuffering = false;
    receiver.loggerCallBackVirtualLogMessage(1, "direct");
    lines = linesOf(readWholeFile(file));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(isFileLine(lines[2], "I", "direct")) << lines[2];
}

}  // namespace qv_file_logger_test
