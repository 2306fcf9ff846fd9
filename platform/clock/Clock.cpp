/*
 * Converts between 100 ns ticks, calendar fields and text, with the tick count as the common form.
 * The readings that take no argument get their moment from Ticks(), so one fixed value stops them
 * all together. Dates go through whole-day counts from year 1 in std::chrono, and the time of day
 * is plain division and remainder on what is left of the count.
 */
#include "platform/clock/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

namespace engine {
namespace {
using namespace std::chrono;

using TickDuration = duration<int64_t, std::ratio<1, Clock::kTicksPerSecond>>;
constexpr int64_t kTicksPerDay = 86'400 * Clock::kTicksPerSecond;
constexpr sys_days kYearOne = sys_days(year{1} / January / 1);

// While this holds a value, Ticks() returns it and the system clock is not read.
std::optional<int64_t> fixedTicks;

int64_t TicksOfDate(year_month_day date) {
    return (sys_days(date) - kYearOne).count() * kTicksPerDay;
}

// The division drops the time of day, so from year 1 on, each tick between one midnight and the
// next gives the same date.
year_month_day DateOfTicks(int64_t ticks) {
    return year_month_day(kYearOne + days(ticks / kTicksPerDay));
}

const int64_t kUnixEpochTicks = TicksOfDate(year{1970} / January / 1);

int64_t SystemTicks() {
    system_clock::time_point now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    int64_t sinceEpoch = duration_cast<TickDuration>(now.time_since_epoch()).count();
    // The system clock counts in UTC; adding the zone's offset at this moment, daylight saving
    // included, makes the count local. At UTC+2 that is 7,200 s, or 72,000,000,000 ticks.
    return kUnixEpochTicks + sinceEpoch + static_cast<int64_t>(local.tm_gmtoff) * Clock::kTicksPerSecond;
}

}  // namespace

int64_t Clock::Ticks() {
    return fixedTicks ? *fixedTicks : SystemTicks();
}

DateTime Clock::Now() {
    return FromTicks(Ticks());
}

int Clock::DayOfYear() {
    return DayOfYear(Ticks());
}

int64_t Clock::SecondsSince1970() {
    return (Ticks() - kUnixEpochTicks) / kTicksPerSecond;
}

int64_t Clock::ToTicks(const DateTime& time) {
    year_month_day date{year{time.year}, month{static_cast<unsigned>(time.month)},
                        day{static_cast<unsigned>(time.day)}};
    int64_t seconds = (time.hour * 60 + time.minute) * 60 + time.second;
    return TicksOfDate(date) + seconds * kTicksPerSecond + time.ticksInSecond;
}

DateTime Clock::FromTicks(int64_t ticks) {
    year_month_day date = DateOfTicks(ticks);
    int64_t ofDay = ticks % kTicksPerDay;
    int64_t seconds = ofDay / kTicksPerSecond;
    // For 09:05:07 the seconds are 32,707: divided by 3600 they give 9, divided by 60 they give
    // 545, whose remainder by 60 is 5, and their own remainder by 60 is 7.
    return DateTime{static_cast<int>(date.year()),
                    static_cast<int>(static_cast<unsigned>(date.month())),
                    static_cast<int>(static_cast<unsigned>(date.day())),
                    static_cast<int>(seconds / 3600),
                    static_cast<int>(seconds / 60 % 60),
                    static_cast<int>(seconds % 60),
                    ofDay % kTicksPerSecond};
}

int Clock::DayOfYear(int64_t ticks) {
    year_month_day date = DateOfTicks(ticks);
    // 1 March 2024 lies 60 days after 1 January, so it is day 61; the 1 added makes 1 January day
    // 1.
    return static_cast<int>((sys_days(date) - sys_days(date.year() / January / 1)).count()) + 1;
}

int Clock::DayNumber() {
    return DayNumber(Ticks());
}

int Clock::DayNumber(int64_t ticks) {
    return static_cast<int>(ticks / kTicksPerDay);
}

std::optional<DateTime> Clock::Parse(std::string_view text) {
    // Fixed places: the digits at every place but the separators, and those as written.
    static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    // The shape check has left only digits at these places, so std::stoi cannot throw here.
    auto field = [text](std::size_t at, std::size_t length) { return std::stoi(std::string(text.substr(at, length))); };
    const DateTime time{field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2)};
    const year_month_day date{year{time.year}, month{static_cast<unsigned>(time.month)},
                              day{static_cast<unsigned>(time.day)}};
    // ok() knows month lengths and leap years: 2023-02-29 is refused, 2024-02-29 passes.
    if (time.year < 1 || !date.ok() || time.hour > 23 || time.minute > 59 || time.second > 59) return std::nullopt;
    return time;
}

std::string Clock::Format(const DateTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
    return text;
}

int64_t Clock::MaxTicks() {
    return TicksOfDate(year{10000} / January / 1) - 1;
}

void Clock::SetFixed(int64_t ticks) {
    fixedTicks = ticks;
}

void Clock::UseSystem() {
    fixedTicks.reset();
}

}  // namespace engine
