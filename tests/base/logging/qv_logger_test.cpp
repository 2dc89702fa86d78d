// The message sender, its hold-back buffer and raw text, and the console and string
// receivers with the log line format.
#include "base/logging/qv_console_logger.h"
#include "base/logging/qv_logger.h"
#include "base/text/qv_string.h"
#include "base/logging/qv_string_logger.h"
#include "../support/text_shape.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qv_logger_test
{

using namespace qv3;

namespace
{

// Records what reaches a receiver.
class cRecordingReceiver : public cQvLoggerCallBack
{
public:
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override
    {
        messages.emplace_back(level, text);
    }
    void loggerCallBackVirtualCout(const std::string& text) override { raw.push_back(text); }
    void loggerCallBackVirtualSetActionIsInterrupted(bool flag) override { interrupted = flag; }
    bool loggerCallBackVirtualCheckActionIsInterrupted() override { return interrupted; }

    std::vector<std::pair<unsigned, std::string>> messages;
    std::vector<std::string> raw;
    bool interrupted = false;
};

// Standard output redirected into a string for the life of the object.
class cCapturedStdout
{
public:
    cCapturedStdout() : m_previous(std::cout.rdbuf(m_buffer.rdbuf())) {}
    ~cCapturedStdout() { std::cout.rdbuf(m_previous); }
    std::string text() const { return m_buffer.str(); }

private:
    std::ostringstream m_buffer;
    std::streambuf* m_previous;
};

// A console receiver whose clock started a given time ago.
class cAgedConsoleLogger : public cQvConsoleLogger
{
public:
    cAgedConsoleLogger(unsigned maxLevel, bool enabled, long secondsAgo)
        : cQvConsoleLogger(maxLevel, enabled)
    {
        m_startTime.tv_sec -= secondsAgo;
    }
};

using qvtest::elapsedShape;
using qvtest::localTimeShape;
using qvtest::matchesShape;

}  // namespace

// Each sender uses its level; a message passes when its level is at most the maximum.
TEST(QvLogger, LevelsAndFilter)
{
    struct Case
    {
        unsigned maxLevel;
        unsigned level;
        bool passes;
    };
    const Case cases[] = {
        {6, 1, true},  {6, 6, true}, {6, 7, false}, {7, 7, true},  {0, 0, true},
        {0, 1, false}, {1, 0, true}, {8, 8, true},  {7, 8, false}, {4294967295u, 1000, true},
    };
    for (const Case& c : cases) {
        cRecordingReceiver receiver;
        cQvLogger logger(c.maxLevel);
        logger.setLoggerCallBack(&receiver);
        logger.sendMsg(c.level, "m");
        EXPECT_EQ(receiver.messages.size(), c.passes ? 1u : 0u) << c.maxLevel << " " << c.level;
    }

    cRecordingReceiver receiver;
    cQvLogger logger;
    logger.setLoggerCallBack(&receiver);
    logger.infoMsg("i");
    logger.fatalErrorMsg("f");
    logger.errorMsg("e");
    logger.highWarnMsg("h");
    logger.warnMsg("w");
    logger.debugMsg("d");
    logger.noclMsg("n");  // level 7: hidden at the default maximum 6
    const std::vector<std::pair<unsigned, std::string>> expected = {{1, "i"}, {2, "f"}, {3, "e"},
                                                                    {4, "h"}, {5, "w"}, {6, "d"}};
    EXPECT_EQ(receiver.messages, expected);

    const cQvLogger& constLogger = logger;
    receiver.messages.clear();
    constLogger.warnMsg("cw");
    constLogger.noclMsg("cn");
    EXPECT_EQ(receiver.messages, (std::vector<std::pair<unsigned, std::string>>{{5, "cw"}}));
}

// A message always arrives trimmed and on one line.
TEST(QvLogger, MessageArrivesOnOneLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"  value too high \t", "value too high"},    {"a\r\nb", "a b"},        {"a\n\rb", "a b"},
        {"line1\nline2\rline3", "line1 line2 line3"}, {"\n\nonly\n\n", "only"}, {"", ""},
    };
    for (const auto& [input, expected] : cases) {
        cRecordingReceiver receiver;
        cQvLogger logger;
        logger.setLoggerCallBack(&receiver);
        logger.errorMsg(input);
        static_cast<const cQvLogger&>(logger).errorMsg(input);
        ASSERT_EQ(receiver.messages.size(), 2u);
        EXPECT_EQ(receiver.messages[0].second, expected);
        EXPECT_EQ(receiver.messages[1].second, expected);
    }
}

// Held messages are replayed in order to the first receiver, buffering stays on, and
// later messages go straight through.
TEST(QvLogger, BufferReplay)
{
    cQvLogger logger;
    logger.enableBuffer();
    logger.infoMsg("first");
    logger.warnMsg("second");
    logger.noclMsg("hidden");                                 // above the maximum: never held
    static_cast<const cQvLogger&>(logger).errorMsg("const");  // const senders never hold
    logger.errorMsg(" third\n");

    cRecordingReceiver receiver;
    logger.setLoggerCallBack(&receiver);
    const std::vector<std::pair<unsigned, std::string>> replayed = {
        {1, "first"}, {5, "second"}, {3, "third"}};
    EXPECT_EQ(receiver.messages, replayed);

    logger.debugMsg("direct");
    EXPECT_EQ(receiver.messages.size(), 4u);
    EXPECT_EQ(receiver.messages.back(), (std::pair<unsigned, std::string>{6, "direct"}));

    // Still buffering: detached, messages are held again and go to the next receiver.
    logger.setLoggerCallBack(nullptr);
    logger.infoMsg("held again");
    cRecordingReceiver next;
    logger.setLoggerCallBack(&next);
    EXPECT_EQ(next.messages, (std::vector<std::pair<unsigned, std::string>>{{1, "held again"}}));
}

// Without buffering, messages before a receiver are lost; disableBuffer drops held ones;
// handleBuffer needs both buffering and a receiver.
TEST(QvLogger, BufferStates)
{
    cQvLogger plainLogger;
    plainLogger.errorMsg("lost");
    cRecordingReceiver receiver;
    plainLogger.setLoggerCallBack(&receiver);
    EXPECT_TRUE(receiver.messages.empty());

    cQvLogger logger;
    logger.enableBuffer();
    logger.errorMsg("dropped");
    logger.disableBuffer();
    logger.setLoggerCallBack(&receiver);
    EXPECT_TRUE(receiver.messages.empty());

    cQvLogger waiting;
    waiting.enableBuffer();
    waiting.errorMsg("kept");
    waiting.handleBuffer();  // no receiver: stays held
    waiting.setLoggerCallBack(&receiver);
    EXPECT_EQ(receiver.messages.size(), 1u);
    waiting.handleBuffer();  // nothing left to replay
    EXPECT_EQ(receiver.messages.size(), 1u);

    cQvLogger restarted;
    restarted.enableBuffer();
    restarted.errorMsg("old");
    restarted.enableBuffer();  // empties the held messages
    restarted.errorMsg("new");
    cRecordingReceiver other;
    restarted.setLoggerCallBack(&other);
    EXPECT_EQ(other.messages, (std::vector<std::pair<unsigned, std::string>>{{3, "new"}}));
}

// The interrupt request goes to the receiver; without one it is dropped and reads false.
TEST(QvLogger, InterruptRequest)
{
    cQvLogger logger;
    logger.setActionIsInterrupted(true);
    EXPECT_FALSE(logger.checkActionIsInterrupted());
    cRecordingReceiver receiver;
    logger.setLoggerCallBack(&receiver);
    EXPECT_FALSE(logger.checkActionIsInterrupted());
    logger.setActionIsInterrupted(true);
    EXPECT_TRUE(logger.checkActionIsInterrupted());
    logger.setActionIsInterrupted(false);
    EXPECT_FALSE(logger.checkActionIsInterrupted());

    cQvStringLogger defaults;  // the interface's defaults ignore the request
    logger.setLoggerCallBack(&defaults);
    logger.setActionIsInterrupted(true);
    EXPECT_FALSE(logger.checkActionIsInterrupted());
}

// Raw console text of each value type, one piece per call, a line feed for a manipulator.
TEST(QvLogger, RawConsoleText)
{
    cRecordingReceiver receiver;
    cQvLogger logger;
    logger << "dropped without receiver";
    logger.setLoggerCallBack(&receiver);
    logger << std::string("text") << 42 << -7 << 4294967295u << 18446744073709551615ULL
           << (-9223372036854775807LL - 1) << static_cast<unsigned short>(65535)
           << static_cast<short>(-5) << 0.1 << 1234567.0 << true << false << 'c' << "chars"
           << cQvString("qv") << std::endl
           << static_cast<size_t>(12) << -3L << std::flush;
    logger.stdOut("plain");
    logger.stdOutHex(0ULL);
    logger.stdOutHex(255ULL);
    logger.stdOutHex(static_cast<void*>(nullptr));
    logger.stdOutHex(reinterpret_cast<void*>(0xabcdef));
    const std::vector<std::string> expected = {"text",
                                               "42",
                                               "-7",
                                               "4294967295",
                                               "18446744073709551615",
                                               "-9223372036854775808",
                                               "65535",
                                               "-5",
                                               "0.1",
                                               "1.23457e+06",
                                               "1",
                                               "0",
                                               "c",
                                               "chars",
                                               "qv",
                                               "\n",
                                               "12",
                                               "-3",
                                               "\n",
                                               "plain",
                                               "0",
                                               "0xff",
                                               "0",
                                               "0xabcdef"};
    EXPECT_EQ(receiver.raw, expected);
}

// Log lines are tag, time, " - " and text; tags for every level.
TEST(QvLoggerCallBack, LineFormat)
{
    struct Case
    {
        unsigned level;
        const char* tag;
    };
    const Case cases[] = {{1, " - I - "}, {2, " - F - "}, {3, " - E - "}, {4, " - H - "},
                          {5, " - W - "}, {6, " - D - "}, {7, " - N - "}, {0, " - X - "},
                          {8, " - X - "}, {99, " - X - "}};
    cQvStringLogger receiver;
    for (const Case& c : cases) {
        const std::string local = receiver.logMessageToString(c.level, "a - b", true);
        EXPECT_TRUE(matchesShape(local, c.tag + localTimeShape + " - a - b")) << local;
        const std::string elapsed = receiver.logMessageToString(c.level, "a - b", false);
        EXPECT_TRUE(matchesShape(elapsed, c.tag + elapsedShape + " - a - b")) << elapsed;
        std::ostringstream out;
        receiver.printLogMessage(out, c.level, "x", false);
        EXPECT_EQ(out.str().substr(0, 7), c.tag);
        EXPECT_EQ(out.str().back(), 'x');
    }
}

// A console line's bytes: tag, elapsed time of the receiver's own clock, text, line feed.
TEST(QvConsoleLogger, LineBytes)
{
    cAgedConsoleLogger receiver(6, true, 100L * 3600L);
    cQvLogger logger;
    logger.setLoggerCallBack(&receiver);
    std::string output;
    {
        const cCapturedStdout captured;
        logger.errorMsg("  supply 3\r\ntripped ");
        output = captured.text();
    }
    EXPECT_TRUE(matchesShape(output, " - E - 100:00:0#.### - supply 3 tripped\n")) << output;

    cAgedConsoleLogger recent(6, true, 125);
    {
        const cCapturedStdout captured;
        recent.loggerCallBackVirtualLogMessage(5, "w");
        output = captured.text();
    }
    EXPECT_TRUE(matchesShape(output, " - W - 00:02:0#.### - w\n")) << output;
    EXPECT_GE(output[14], '5');
}

// The console receiver prints up to its own maximum level and only while enabled; raw
// text gets "++ " per piece and no line end.
TEST(QvConsoleLogger, FilterAndRawText)
{
    cQvConsoleLogger receiver(3, true);
    cQvLogger logger(7);
    logger.setLoggerCallBack(&receiver);
    std::string output;
    {
        const cCapturedStdout captured;
        logger.errorMsg("shown");
        logger.warnMsg("above console maximum");
        receiver.setConsoleOutput(false);
        logger.errorMsg("switched off");
        receiver.setConsoleOutput(true);
        receiver.setConsoleMaxLevel(7);
        logger.noclMsg("detail");
        logger << "text" << 42 << std::endl;
        output = captured.text();
    }
    const std::string lines = " - E - " + elapsedShape + " - shown\n" + " - N - " + elapsedShape +
                              " - detail\n" + "++ text++ 42++ \n";
    EXPECT_TRUE(matchesShape(output, lines)) << output;
    EXPECT_EQ(receiver.getConsoleMaxLevel(), 7u);
    EXPECT_TRUE(receiver.checkConsoleOutput());

    cQvConsoleLogger silent(6, false);
    {
        const cCapturedStdout captured;
        silent.loggerCallBackVirtualLogMessage(1, "nothing");
        silent.loggerCallBackVirtualCout("raw");
        output = captured.text();
    }
    EXPECT_EQ(output, "++ raw");
}

// The string receiver keeps every level, local time by default, elapsed time on request.
TEST(QvStringLogger, KeepsLines)
{
    cQvStringLogger receiver;
    EXPECT_EQ(receiver.getBufferAsString(), "");
    cQvLogger logger(8);
    logger.setLoggerCallBack(&receiver);
    logger.errorMsg("first");
    logger.sendMsg(8, "second");
    receiver.flagLocalTime = false;
    logger.infoMsg("third");
    logger << "raw text is ignored";
    const std::string text = receiver.getBufferAsString();
    const std::string expected = " - E - " + localTimeShape + " - first\n" + " - X - " +
                                 localTimeShape + " - second\n" + " - I - " + elapsedShape +
                                 " - third\n";
    EXPECT_TRUE(matchesShape(text, expected)) << text;
}

// Several threads logging into one string receiver: every line arrives whole, and each
// thread's lines keep their order.
TEST(QvStringLogger, SeveralThreads)
{
    constexpr int threadCount = 6;
    constexpr int perThread = 2000;
    cQvStringLogger receiver;
    receiver.flagLocalTime = false;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&receiver, t]() {
            cQvLogger logger;
            logger.setLoggerCallBack(&receiver);
            for (int i = 0; i < perThread; ++i)
                logger.warnMsg("thread " + std::to_string(t) + " message " + std::to_string(i));
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    std::vector<cQvString> lines;
    cQvString(receiver.getBufferAsString()).splitString(lines, '\n', false);
    ASSERT_EQ(lines.size(), static_cast<size_t>(threadCount * perThread));
    std::vector<int> next(threadCount, 0);
    const size_t prefix = std::string(" - W - ").size() + elapsedShape.size();
    for (const cQvString& text : lines) {
        ASSERT_GT(text.size(), prefix);
        ASSERT_TRUE(matchesShape(text.substr(0, prefix), " - W - " + elapsedShape)) << text;
        int t = -1;
        int i = -1;
        ASSERT_EQ(std::sscanf(text.c_str() + prefix, " - thread %d message %d", &t, &i), 2) << text;
        ASSERT_TRUE(t >= 0 && t < threadCount) << text;
        EXPECT_EQ(text.substr(prefix),
                  " - thread " + std::to_string(t) + " message " + std::to_string(next[t]));
        next[t] = i + 1;
    }
}

// Several threads writing to one console receiver never mix their lines.
TEST(QvConsoleLogger, SeveralThreads)
{
    constexpr int threadCount = 4;
    constexpr int perThread = 500;
    cQvConsoleLogger receiver(6, true);
    std::string output;
    {
        const cCapturedStdout captured;
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back([&receiver, t]() {
                cQvLogger logger;
                logger.setLoggerCallBack(&receiver);
                for (int i = 0; i < perThread; ++i)
                    logger.errorMsg("worker " + std::to_string(t) + " line " + std::to_string(i));
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        output = captured.text();
    }
    std::vector<cQvString> lines;
    cQvString(output).splitString(lines, '\n', false);
    ASSERT_EQ(lines.size(), static_cast<size_t>(threadCount * perThread));
    std::vector<int> next(threadCount, 0);
    const size_t prefix = std::string(" - E - ").size() + elapsedShape.size();
    for (const cQvString& text : lines) {
        ASSERT_GT(text.size(), prefix);
        ASSERT_TRUE(matchesShape(text.substr(0, prefix), " - E - " + elapsedShape)) << text;
        int t = -1;
        int i = -1;
        ASSERT_EQ(std::sscanf(text.c_str() + prefix, " - worker %d line %d", &t, &i), 2) << text;
        ASSERT_TRUE(t >= 0 && t < threadCount) << text;
        EXPECT_EQ(text.substr(prefix),
                  " - worker " + std::to_string(t) + " line " + std::to_string(next[t]));
        next[t] = i + 1;
    }
}

}  // namespace qv_logger_test
