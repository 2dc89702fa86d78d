// Command lines read the same whatever the process locale and from several threads at once.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <thread>
#include <vector>

#include "support/comma_locale.h"
#include "command_test_support.h"

namespace zovu_diridada_command_locale_test
{

using commandTest::describeCommand;
using commandTest::parseLine;

// Lines with reals in every kind of reader, and their records in the "C" locale.
const std::vector<std::string>& numberLines()
{
    static const std::vector<std::string> lines = {
        "wait 2.5",
        "zoom p 0.5 1.5e-3 10.25% 7",
        "set_cursor p 12.5%",
        "add_curve s c 0 time volt 1.5 -2.25 3e10",
        "set_browser_run_parameter_number_filter v 0.1 x 0.3",
        "colorize_curve_by_index s 2 255 0.5 1e-3",
        "set_3d_rotation p 10.5 20.25 30.125",
        "set_option data_reduction_tolerance 0.25",
        "set_option export_error 1.5",
        "show_status_bar_progress 12.5%",
        "define_sliding_plot_window p 1.5 2.5",
    };
    return lines;
}

std::vector<std::string> describeAll()
{
    std::vector<std::string> records;
    for (const std::string& line : numberLines()) {
        const commandTest::cParsed parsed = parseLine(line);
        records.push_back((parsed.ok ? "ok " : "failed ") + describeCommand(parsed.command));
    }
    return records;
}

TEST(ZovuDiridadaCommandLocale, RealsUnderACommaLocale)
{
    const std::vector<std::string> expected = describeAll();
    EXPECT_EQ(expected[0], "ok act=327 real=2.5");
    EXPECT_EQ(expected[1], "ok act=427 plot=\"p\" zoomInPercent zoom=[0.5,0.0015,10.25,7,nan,nan]");

    const char* name = qvtest::commaLocaleName();
    ASSERT_NE(name, nullptr);
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, name), nullptr);
    const std::vector<std::string> underComma = describeAll();
    // "1,5" is no real number of the language in any locale.
    const commandTest::cParsed comma = parseLine("wait 1,5");
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(underComma, expected);
    EXPECT_FALSE(comma.ok);
}

TEST(ZovuDiridadaCommandLocale, SeveralThreadsAtOnce)
{
    const std::vector<std::string> expected = describeAll();
    constexpr int threadCount = 6;
    std::vector<int> mismatches(threadCount, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 300; ++round) {
                if (describeAll() != expected)
                    ++mismatches[t];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(threadCount, 0));
}

}  // namespace zovu_diridada_command_locale_test
