// The local clock: ticks as .NET counts them, calendar fields, day of the year, seconds since 1970,
// and the fixed clock that tests and seeded runs use.
#include "platform/clock/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using namespace engine;

namespace {

class ClockTest : public ::testing::Test {
protected:
    // The fixed time is shared by the whole process. Releasing it in the destructor also covers a
    // test that stops early, so the next one does not start with a frozen clock.
    ~ClockTest() override { Clock::UseSystem(); }
};

struct KnownTime {
    DateTime time;
    int64_t ticks;
};

}  // namespace

TEST_F(ClockTest, TicksCountHundredNanosecondsFromYearOne) {
    // The last field counts ticks within the second, from 0 to 9,999,999. For 1970 the sum is
    // 719,162 whole days since year one times 864,000,000,000 ticks a day, which gives
    // 621355968000000000.
    const KnownTime cases[] = {
        {{1, 1, 1, 0, 0, 0, 0}, 0},
        {{1, 1, 1, 0, 0, 0, 1}, 1},
        {{1970, 1, 1, 0, 0, 0, 0}, 621355968000000000},
        {{2000, 1, 1, 0, 0, 0, 0}, 630822816000000000},
        {{2024, 2, 29, 13, 45, 30, 0}, 638448111300000000},
        {{9999, 12, 31, 23, 59, 59, 9'999'999}, 3155378975999999999},  // the last tick .NET can hold
    };
    for (const KnownTime& c : cases) {
        SCOPED_TRACE(c.ticks);
        // Checked both ways, so an error that the two conversions share cannot cancel out unseen.
        EXPECT_EQ(Clock::ToTicks(c.time), c.ticks);
        EXPECT_EQ(Clock::FromTicks(c.ticks), c.time);
    }
}

TEST_F(ClockTest, DayOfTheYearRunsFromOneTo366InLeapYears) {
    struct Case {
        DateTime date;
        int day;
    };
    // 1 March is day 31 + 28 + 1 = 60, and 61 after a leap day. The last row, one tick before
    // midnight, shows that the time of day never pushes the count on to the next day.
    const Case cases[] = {
        {{2023, 1, 1}, 1},
        {{2023, 3, 1}, 60},
        {{2024, 3, 1}, 61},
        {{2023, 12, 31}, 365},
        {{2024, 12, 31}, 366},
        {{2000, 12, 31}, 366},  // divisible by 400: leap
        {{1900, 12, 31}, 365},  // by 100 only: not leap
        {{2024, 12, 31, 23, 59, 59, 9'999'999}, 366},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month) + "-" +
                     std::to_string(c.date.day));
        EXPECT_EQ(Clock::DayOfYear(Clock::ToTicks(c.date)), c.day);
        // The form without an argument reads the clock, so fixing the clock at the same ticks must
        // give the same day.
        Clock::SetFixed(Clock::ToTicks(c.date));
        EXPECT_EQ(Clock::DayOfYear(), c.day);
    }
}

TEST_F(ClockTest, SecondsSince1970CutTheFractionOff) {
    struct Case {
        DateTime time;
        int64_t seconds;
    };
    // The fields are counted as they stand, with no zone applied: the last row is 17,927 days of
    // 86,400 seconds plus 56,462 for 15:41:02. The row before 1970 is half a second below zero,
    // where rounding down would give -1.
    const Case cases[] = {
        {{1970, 1, 1, 0, 0, 59, 9'000'000}, 59},
        {{1970, 1, 1, 0, 0, 0, 0}, 0},
        {{1969, 12, 31, 23, 59, 59, 5'000'000}, 0},  // cut toward zero, as a cast of the seconds does
        {{2019, 1, 31, 15, 41, 2, 0}, 1548949262},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        Clock::SetFixed(Clock::ToTicks(c.time));
        EXPECT_EQ(Clock::SecondsSince1970(), c.seconds);
    }
}

TEST_F(ClockTest, FixedClockStandsStillUntilReleased) {
    const DateTime moment{2030, 6, 15, 8, 30, 0, 0};
    Clock::SetFixed(Clock::ToTicks(moment));
    EXPECT_EQ(Clock::Now(), moment);
    EXPECT_EQ(Clock::Ticks(), Clock::ToTicks(moment));
    // 151 days from January to May, plus 15.
    EXPECT_EQ(Clock::DayOfYear(), 166);
    Clock::UseSystem();
    EXPECT_NE(Clock::Ticks(), Clock::ToTicks(moment));
}

TEST_F(ClockTest, SystemClockReadsLocalTimeOfTheZone) {
    const char* previous = std::getenv("TZ");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    // POSIX counts zone offsets westward, so the -7 means east; the part in angle brackets is just
    // the zone's name.
    setenv("TZ", "<+07>-7", 1);  // seven hours east of UTC, no daylight saving
    tzset();
    constexpr int64_t kOffset = 7 * 3600;
    // The clock the game reads: std::time can lag it by a coarse tick across a second's turn.
    const auto utcSeconds = [] {
        return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    };
    // Reading UTC on both sides gives a range instead of one value, so the test holds even when a
    // second turns between the calls.
    int64_t before = utcSeconds() + kOffset;
    int64_t local = Clock::SecondsSince1970();
    int64_t after = utcSeconds() + kOffset;
    // The zone is put back before the checks. A variable that was unset is removed again, as
    // setting it to an empty text would not be the same.
    if (saved)
        setenv("TZ", saved->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_LE(before, local);
    EXPECT_LE(local, after);
}

TEST_F(ClockTest, ADateAndTimeIsReadOnlyWhenItIsARealOneWrittenInFull) {
    // Most of the refused rows break one rule: a day, month, year, hour or minute out of range, a
    // space for the T, a missing digit, a zone suffix or a sign in place of a digit.
    const struct {
        const char* text;
        std::optional<DateTime> time;
    } cases[] = {
        {"2026-12-25T08:30:05", DateTime{2026, 12, 25, 8, 30, 5}},
        {"2024-02-29T23:59:59", DateTime{2024, 2, 29, 23, 59, 59}},
        {"0001-01-01T00:00:00", DateTime{1, 1, 1, 0, 0, 0}},
        {"2025-02-29T00:00:00", std::nullopt},  // not a leap year
        {"2026-13-01T00:00:00", std::nullopt},
        {"2026-04-31T00:00:00", std::nullopt},
        {"0000-01-01T00:00:00", std::nullopt},
        {"2026-01-01T24:00:00", std::nullopt},
        {"2026-01-01T10:60:00", std::nullopt},
        {"2026-01-01 10:00:00", std::nullopt},
        {"2026-1-01T10:00:00", std::nullopt},
        {"2026-01-01T10:00:00Z", std::nullopt},
        {"+026-01-01T10:00:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Clock::Parse(c.text), c.time) << c.text;
        // Formatting an accepted time must give back the exact text, which also checks the leading
        // zeros, as in year 0001.
        if (c.time) {
            EXPECT_EQ(Clock::Format(*c.time), c.text);
        }
    }
    EXPECT_EQ(Clock::FromTicks(Clock::MaxTicks()).year, 9999);
    // One tick more rolls over into the next year, so FromTicks does not clamp at the limit.
    EXPECT_EQ(Clock::FromTicks(Clock::MaxTicks() + 1).year, 10000);
}
