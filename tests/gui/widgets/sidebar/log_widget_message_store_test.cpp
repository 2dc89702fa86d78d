// The log panel's entry store without a display: the bound, the wake-up hand-shake with the
// GUI side, several writing threads, and the log file including a file that fails.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gui/widgets/sidebar/log_widget_message_store.h"
#include "support/temporary_directory.h"

namespace log_widget_message_store_test
{

namespace
{

using logWidget::cEntry;
using logWidget::cMessageStore;

std::vector<std::string> readLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Beyond the capacity the oldest entries go; a smaller capacity cuts at once. Only the first
// change after the GUI side took the entries asks for a wake-up.
TEST(LogWidgetMessageStore, BoundAndWakeUps)
{
    cMessageStore store(logWidget::maximumSeverityNormal, 3);
    std::string fileError;
    bool wake = false;
    EXPECT_TRUE(store.add(1, 1, "one", 1, wake, fileError));
    EXPECT_TRUE(wake);
    for (uint64_t key = 2; key <= 5; ++key) {
        EXPECT_TRUE(store.add(static_cast<int64_t>(key), 1, "entry", key, wake, fileError));
        EXPECT_FALSE(wake) << key;
    }
    std::vector<cEntry> taken;
    ASSERT_TRUE(store.takeChanges(taken));
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].key, 3u);
    EXPECT_EQ(taken[2].key, 5u);
    EXPECT_EQ(taken[2].serial, 5u);
    EXPECT_FALSE(store.takeChanges(taken));

    store.setCapacity(2, wake);
    EXPECT_TRUE(wake);
    ASSERT_TRUE(store.takeChanges(taken));
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].key, 4u);
    // Growing drops nothing and changes nothing to show.
    store.setCapacity(10, wake);
    EXPECT_FALSE(wake);
    // 0 keeps one entry.
    store.setCapacity(0, wake);
    EXPECT_EQ(store.getCapacity(), 1u);
    EXPECT_EQ(store.size(), 1u);

    store.clear(wake);
    EXPECT_EQ(store.size(), 0u);
    EXPECT_TRUE(store.takeChanges(taken));
    EXPECT_TRUE(taken.empty());
}

// Four threads adding at once: nothing lost, each thread's entries in the order it added
// them, serials increasing along the store.
TEST(LogWidgetMessageStore, ThreadsKeepTheirOrder)
{
    constexpr int threads = 4;
    constexpr int perThread = 2000;
    cMessageStore store(logWidget::maximumSeverityNormal, threads * perThread);
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([&store, t] {
            for (int i = 0; i < perThread; ++i) {
                bool wake = false;
                std::string fileError;
                store.add(i, 1, "line", static_cast<uint64_t>(t * 100000 + i), wake, fileError);
            }
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    const std::vector<cEntry> entries = store.getEntries();
    ASSERT_EQ(entries.size(), static_cast<size_t>(threads * perThread));
    std::vector<uint64_t> next(threads, 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        const uint64_t thread = entries[i].key / 100000;
        ASSERT_LT(thread, next.size());
        EXPECT_EQ(entries[i].key % 100000, next[thread]);
        next[thread] = entries[i].key % 100000 + 1;
        if (i > 0) {
            EXPECT_GT(entries[i].serial, entries[i - 1].serial);
        }
    }
}

// Every kept entry becomes one line of the log file, appended after what the file held;
// dropped entries write nothing.
TEST(LogWidgetMessageStore, LogFileHasALinePerKeptEntry)
{
    qvtest::cTemporaryDirectory folder;
    const std::string path = folder.writeFile("messages.log", "earlier line\n");
    cMessageStore store(logWidget::maximumSeverityNormal, 2);
    std::string error;
    ASSERT_TRUE(store.setLogFile(path, error)) << error;
    EXPECT_EQ(store.getLogFile(), path);
    bool wake = false;
    std::string fileError;
    const int64_t time = logWidget::currentTimeMs();
    EXPECT_TRUE(store.add(time, 1, "first\nline", 0, wake, fileError));
    EXPECT_FALSE(store.add(time, 6, "debug is dropped", 0, wake, fileError));
    EXPECT_TRUE(store.add(time, 3, "second", 0, wake, fileError));
    EXPECT_TRUE(store.add(time, 5, "third", 0, wake, fileError));
    EXPECT_TRUE(fileError.empty());
    ASSERT_TRUE(store.setLogFile("", error));

    const std::vector<std::string> lines = readLines(path);
    const std::string stamp = logWidget::formatTime(time, true);
    // The store's bound keeps two entries; the file keeps every one.
    const std::vector<std::string> expected = {"earlier line", " - I - " + stamp + " - first line",
                                               " - E - " + stamp + " - second",
                                               " - W - " + stamp + " - third"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(store.size(), 2u);
}

// A file that cannot be opened is refused with a message; one whose writes fail is closed
// and reported once, and the entries are kept all the same.
TEST(LogWidgetMessageStore, FailingLogFile)
{
    qvtest::cTemporaryDirectory folder;
    cMessageStore store(logWidget::maximumSeverityNormal, 10);
    std::string error;
    EXPECT_FALSE(store.setLogFile(folder / "missing/folder/messages.log", error));
    EXPECT_NE(error.find("missing/folder/messages.log"), std::string::npos);
    EXPECT_EQ(store.getLogFile(), "");

    // Every write to /dev/full fails for want of space.
    ASSERT_TRUE(store.setLogFile("/dev/full", error)) << error;
    bool wake = false;
    std::string fileError;
    EXPECT_TRUE(store.add(1, 1, "a", 0, wake, fileError));
    EXPECT_NE(fileError.find("/dev/full"), std::string::npos);
    EXPECT_EQ(store.getLogFile(), "");
    EXPECT_TRUE(store.add(2, 1, "b", 0, wake, fileError));
    EXPECT_TRUE(fileError.empty());
    EXPECT_EQ(store.size(), 2u);
}

// Times are shown in local time of day with milliseconds, and with the date in the file.
TEST(LogWidgetMessageStore, TimeTexts)
{
    const int64_t time = 1700000000123;
    const std::string day = logWidget::formatTime(time, false);
    const std::string full = logWidget::formatTime(time, true);
    ASSERT_EQ(day.size(), 12u);
    EXPECT_EQ(day.substr(8), ".123");
    ASSERT_EQ(full.size(), 23u);
    EXPECT_EQ(full.substr(11), day);
    EXPECT_EQ(logWidget::formatTime(-1, false).substr(8), ".999");
}

}  // namespace

}  // namespace log_widget_message_store_test
