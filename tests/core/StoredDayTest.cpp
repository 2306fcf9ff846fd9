// A stored calendar day: the whole date under its companion key, and a day of the year alone, as older
// stores hold it, read as the latest such date up to today.
#include "core/StoredDay.h"
#include "platform/clock/Clock.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>

using engine::Clock;
using engine::PlayerPrefs;

namespace {

int Day(int year, int month, int day) {
    return Clock::DayNumber(Clock::ToTicks({.year = year, .month = month, .day = day}));
}

class StoredDayTest : public GameTest {
protected:
    ~StoredDayTest() override { Clock::UseSystem(); }
    void Today(int year, int month, int day) {
        Clock::SetFixed(Clock::ToTicks({.year = year, .month = month, .day = day, .hour = 15}));
    }
    const tarrow::StoredDay stored{"DAY", "DAY_DATE"};
};

}  // namespace

TEST_F(StoredDayTest, ADayOfTheYearAloneIsTheLatestSuchDateUpToToday) {
    const struct {
        int month, day;  // today, in 2027
        float stored;
        int expected;
    } cases[] = {
        {1, 2, 360, Day(2026, 12, 26)},  // a first play late last year, read in the new year
        {1, 2, 2, Day(2027, 1, 2)},      // today itself
        {1, 2, 3, Day(2026, 1, 3)},      // tomorrow's day of the year was last year's
        {3, 1, 366, Day(2024, 12, 31)},  // day 366 waits for the last leap year
    };
    for (const auto& c : cases) {
        Today(2027, c.month, c.day);
        PlayerPrefs::SetFloat("DAY", c.stored);
        EXPECT_EQ(stored.Read(), c.expected) << c.stored;
        Today(2028, c.month, c.day);
        EXPECT_EQ(stored.Read(), c.expected) << c.stored << ": the date kept, a year on";
        PlayerPrefs::Use(nullptr);
    }
}

TEST_F(StoredDayTest, TheCompanionKeepsDatesAYearApartApartUnlessAnOlderBuildWroteTheDaySince) {
    Today(2027, 6, 15);
    stored.Write(Day(2026, 6, 15));
    EXPECT_EQ(PlayerPrefs::GetFloat("DAY"), 166.f);
    EXPECT_EQ(stored.Read(), Day(2026, 6, 15)) << "the same day of the year a year ago is not today";
    PlayerPrefs::SetFloat("DAY", 160);  // an older build, knowing only the day of the year, wrote since
    EXPECT_EQ(stored.Read(), Day(2027, 6, 9));
}

TEST_F(StoredDayTest, AbsentOrOutOfRangeValuesReadAsNoDayWithOneLine) {
    Today(2027, 6, 15);
    EXPECT_EQ(stored.Read(), std::nullopt);
    PlayerPrefs::SetFloat("DAY", 0);
    EXPECT_EQ(stored.Read(), std::nullopt) << "the key's default: no day yet";
    for (float bad : {400.f, 2.5f, -1.f}) {
        LogCapture log;
        PlayerPrefs::SetFloat("DAY", bad);
        EXPECT_EQ(stored.Read(), std::nullopt) << bad;
        EXPECT_EQ(log.lines.size(), 1u) << bad;
    }
    LogCapture log;
    PlayerPrefs::SetFloat("DAY", 100);
    PlayerPrefs::SetInt("DAY_DATE", -5);
    EXPECT_EQ(stored.Read(), Day(2027, 4, 10)) << "a broken date falls back on the day of the year";
    EXPECT_EQ(log.lines.size(), 1u);
}
