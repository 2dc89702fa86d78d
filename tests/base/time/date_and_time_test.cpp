// Time stamps, calendar texts, durations and process statistics.
#include "base/system/cpu_load.h"
#include "base/time/date_and_time.h"
#include "base/system/memory_usage.h"
#include "../support/text_shape.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>

namespace date_and_time_test
{

using namespace qv3;

namespace
{

// Calendar texts are checked in UTC so that the expected values hold on any machine.
class UtcTime : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* previous = std::getenv("TZ");
        m_hadTz = previous != nullptr;
        if (m_hadTz)
            m_previousTz = previous;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    void TearDown() override
    {
        if (m_hadTz)
            ::setenv("TZ", m_previousTz.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    bool m_hadTz = false;
    std::string m_previousTz;
};

constexpr unsigned long long april15th2023 = 1681516800ULL;  // Sat, 00:00:00 UTC
constexpr unsigned long long march5th2007 = 1173052800ULL;   // Mon, 00:00:00 UTC
constexpr unsigned long long year2100 = 4102444800ULL;       // Fri, 00:00:00 UTC

}  // namespace

// strftime formats of given times, across 2038 and into the next century.
TEST_F(UtcTime, FormattedTimes)
{
    struct Case
    {
        unsigned long long seconds;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {0, "%Y-%m-%d", "1970-01-01"},
        {april15th2023 + 3723, "%Y-%m-%d %H:%M:%S", "2023-04-15 01:02:03"},
        {2147483647ULL, "%Y-%m-%d %H:%M:%S", "2038-01-19 03:14:07"},
        {2147483648ULL, "%Y-%m-%d %H:%M:%S", "2038-01-19 03:14:08"},
        {year2100, "%Y-%m-%d %H:%M:%S", "2100-01-01 00:00:00"},
        {0, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getFormatedTimeAndDate(c.seconds, c.format), c.expected) << c.seconds;
}

// The named date and time texts.
TEST_F(UtcTime, NamedTexts)
{
    EXPECT_EQ(getTimeAndDate(april15th2023), "Sat Apr 15 00:00:00 2023");
    EXPECT_EQ(getTimeAndDate(year2100), "Fri Jan 01 00:00:00 2100");
    EXPECT_EQ(getDate(march5th2007), "05 Mar 2007");
    EXPECT_EQ(get_time_stamp_ms_precision_as_string(1500), "Jan 01, 00:00:01");
    EXPECT_EQ(get_time_stamp_ms_precision_as_string_with_year(1500), "Jan 01, 1970, 00:00:01");
    EXPECT_EQ(get_time_stamp_ms_precision_as_string_with_year(year2100 * 1000 + 999),
              "Jan 01, 2100, 00:00:00");
}

// The ctime form: English names, day right-aligned in two places, no line end.
TEST_F(UtcTime, CtimeForm)
{
    EXPECT_EQ(getTime(0), "Thu Jan  1 00:00:00 1970");
    EXPECT_EQ(getTime(april15th2023), "Sat Apr 15 00:00:00 2023");
    EXPECT_EQ(getTime(year2100), "Fri Jan  1 00:00:00 2100");
    EXPECT_TRUE(qvtest::matchesShape(getAbsoluteTime(), qvtest::localTimeShape))
        << getAbsoluteTime();
}

// The texts of the current time have their fixed shapes and agree with the clock.
TEST_F(UtcTime, CurrentTexts)
{
    const std::string year = getCurrentYear();
    EXPECT_TRUE(qvtest::matchesShape(year, "####")) << year;
    EXPECT_TRUE(qvtest::matchesShape(getCurrentDate(), "##-##-" + year)) << getCurrentDate();
    EXPECT_TRUE(qvtest::matchesShape(getCurrentDateReverse(), year + "-##-##"))
        << getCurrentDateReverse();
    EXPECT_TRUE(qvtest::matchesShape(getCurrentTime(), "##:##:##")) << getCurrentTime();
    EXPECT_TRUE(qvtest::matchesShape(getCurrentTimeAndDate(), "??? ??? ## ##:##:## " + year))
        << getCurrentTimeAndDate();
    EXPECT_TRUE(qvtest::matchesShape(getFormatedTimeAndDate("%H"), "##"));
    const std::string dayOfMonth = getCurrentDateReverse().substr(8, 2);
    EXPECT_EQ(getCurrentDate().substr(0, 2), dayOfMonth);
}

// Dates as yymmdd numbers; the leading zero of the year is lost in the number.
TEST_F(UtcTime, HumanReadableDate)
{
    EXPECT_EQ(getHumanReadableTimeAndDate(0), 0);
    EXPECT_EQ(getHumanReadableTimeAndDate(april15th2023), 230415);
    EXPECT_EQ(getHumanReadableTimeAndDate(march5th2007), 70305);
    EXPECT_EQ(getHumanReadableTimeAndDate(year2100), 101);
}

// Times the calendar cannot hold give empty texts instead of garbage or a crash, and
// long expansions are not cut.
TEST_F(UtcTime, UnrepresentableTimesAndLongFormats)
{
    const unsigned long long huge = std::numeric_limits<unsigned long long>::max();
    EXPECT_EQ(getFormatedTimeAndDate(huge, "%Y"), "");
    EXPECT_EQ(getTime(huge), "");
    EXPECT_EQ(getHumanReadableTimeAndDate(huge), 0);
    std::string format;
    std::string expected;
    for (int i = 0; i < 30; ++i) {
        format += "%Y-%m-%d ";
        expected += "1970-01-01 ";
    }
    EXPECT_EQ(getFormatedTimeAndDate(0, format), expected);
}

// Durations as HH:MM:SS.mmm, hours widening from 100 on.
TEST(Durations, Milliseconds)
{
    struct Case
    {
        unsigned long long ms;
        const char* expected;
    };
    const Case cases[] = {
        {0, "00:00:00.000"},          {1, "00:00:00.001"},
        {999, "00:00:00.999"},        {1000, "00:00:01.000"},
        {125017, "00:02:05.017"},     {3723004, "01:02:03.004"},
        {35999999, "09:59:59.999"},   {359999999, "99:59:59.999"},
        {360000000, "100:00:00.000"}, {31536000000ULL, "8760:00:00.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(get_elapsed_time_ms_precision_as_string(c.ms), c.expected) << c.ms;
}

// Time-value spans add the microseconds to the seconds as they are.
TEST(Durations, TimeValues)
{
    struct Case
    {
        long seconds;
        long microseconds;
        const char* expected;
    };
    const Case cases[] = {
        {2, -500000, "00:00:01.500"},   {10800, 0, "03:00:00.000"}, {0, 1500000, "00:00:01.500"},
        {360000, 999, "100:00:00.000"}, {-1, 0, "-00:00:01.000"},   {0, -250000, "-00:00:00.250"},
    };
    for (const Case& c : cases) {
        timeval span{c.seconds, c.microseconds};
        EXPECT_EQ(convert_time_val_to_string(span), c.expected)
            << c.seconds << " " << c.microseconds;
    }
}

// The program-wide origin: the epoch until reset, later stamps give spans, earlier ones 0.
TEST(ElapsedOrigin, SpansFromTheOrigin)
{
    const unsigned long long savedMs = elapsed_time_stamp_ms();
    const timeval savedTime = elapsedTime();

    elapsed_time_stamp_ms() = 0;
    EXPECT_EQ(get_elapsed_time_ms_precision(123456789ULL), 123456789ULL);
    const unsigned long long before = get_time_stamp_ms_precision();
    const unsigned long long elapsed = get_elapsed_time_ms_precision();
    EXPECT_GE(elapsed, before);
    EXPECT_LE(elapsed, get_time_stamp_ms_precision());

    elapsed_time_stamp_ms() = 5000;
    EXPECT_EQ(get_elapsed_time_ms_precision(4999), 0u);
    EXPECT_EQ(get_elapsed_time_ms_precision(5000), 0u);
    EXPECT_EQ(get_elapsed_time_ms_precision(7250), 2250u);

    resetElapsedTime();
    const timeval& origin = elapsedTime();
    EXPECT_EQ(elapsed_time_stamp_ms(),
              static_cast<unsigned long long>(origin.tv_sec) * 1000ULL +
                  static_cast<unsigned long long>(origin.tv_usec) / 1000ULL);
    EXPECT_LT(get_elapsed_time_ms_precision(), 60000u);
    EXPECT_EQ(get_elapsed_time_ms_precision_as_string().substr(0, 6), "00:00:");

    elapsedTime().tv_sec -= 3 * 3600;
    EXPECT_EQ(getElapsedTime().substr(0, 7), "03:00:0") << getElapsedTime();

    elapsed_time_stamp_ms() = savedMs;
    elapsedTime() = savedTime;
}

// Stamps in seconds and milliseconds agree with the system clock.
TEST(TimeStamps, AgreeWithTheSystemClock)
{
    // std::time reads the coarse clock, which lags the precise one by up to a tick: the
    // bounds come from the precise system clock.
    const auto now = [] {
        return static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
    };
    const long long before = now();
    const unsigned long long ms = get_time_stamp_ms_precision();
    const long long seconds = get_time_stamp();
    const long long after = now();
    EXPECT_GE(static_cast<long long>(ms / 1000), before);
    EXPECT_LE(static_cast<long long>(ms / 1000), after);
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);
}

namespace
{

// Gives a test access to the start time of the clock.
class cShiftedClock : public cDateAndTime
{
public:
    void shiftStartSeconds(long seconds) { m_startTime.tv_sec += seconds; }
};

}  // namespace

// An object's clock shows the time since its start, also past 100 hours; a start in the
// future gives 0 ms and a negative text.
TEST(DateAndTimeObject, ElapsedSinceStart)
{
    cShiftedClock clock;
    EXPECT_LT(clock.getElapsedMiliSeconds(), 60000u);
    EXPECT_EQ(clock.getElapsedTime().substr(0, 6), "00:00:");

    clock.shiftStartSeconds(-100L * 3600L);
    const unsigned long long ms = clock.getElapsedMiliSeconds();
    EXPECT_GE(ms, 360000000ULL);
    EXPECT_LT(ms, 360060000ULL);
    EXPECT_EQ(clock.getElapsedTime().substr(0, 8), "100:00:0") << clock.getElapsedTime();

    clock.resetElapsedTime();
    clock.shiftStartSeconds(1800);
    EXPECT_EQ(clock.getElapsedMiliSeconds(), 0u);
    EXPECT_EQ(clock.getElapsedTime().substr(0, 4), "-00:") << clock.getElapsedTime();
}

// The load estimate is 1.0 with no previous call, then the share of busy CPU time.
TEST(CpuLoad, FirstCallAndBusyThread)
{
    cCpuLoad load;
    EXPECT_EQ(load.estimate(), 1.0);
    // Burn CPU time (not wall time) so the check holds on a loaded machine too.
    const unsigned long long start = get_cpu_time_ms_precision();
    volatile unsigned long long sink = 0;
    while (get_cpu_time_ms_precision() < start + 30) {
        for (int i = 0; i < 100000; ++i)
            sink = sink + static_cast<unsigned long long>(i);
    }
    const double busy = load.estimate();
    EXPECT_GT(busy, 0.0);
    EXPECT_LE(busy, 1.2);
}

// Virtual memory size in bytes, a whole number of pages, growing with a large mapping.
TEST(MemoryUsage, GrowsWithAllocation)
{
    const unsigned long before = cMemoryUsage::getMemoryUsage(false);
    ASSERT_GT(before, 0u);
    EXPECT_EQ(before % static_cast<unsigned long>(getpagesize()), 0u);
    const size_t size = 256u << 20;
    std::unique_ptr<char[]> block(new char[size]);
    block[0] = 1;
    block[size - 1] = 1;
    const unsigned long after = cMemoryUsage::getMemoryUsage(true);
    EXPECT_GE(after, before + size);
    EXPECT_NEAR(cMemoryUsage::getMemoryUsageGByte(false), static_cast<double>(after) / (1 << 30),
                0.01);
}

}  // namespace date_and_time_test
