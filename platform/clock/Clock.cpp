#include "platform/clock/Clock.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace engine {
namespace {
using namespace std::chrono;

using TickDuration = duration<int64_t, std::ratio<1, Clock::kTicksPerSecond>>;
constexpr int64_t kTicksPerDay = 86'400 * Clock::kTicksPerSecond;
constexpr sys_days kYearOne = sys_days(year{1} / January / 1);

std::optional<int64_t> fixedTicks;

int64_t TicksOfDate(year_month_day date) {
    return (sys_days(date) - kYearOne).count() * kTicksPerDay;
}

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
    return static_cast<int>((sys_days(date) - sys_days(date.year() / January / 1)).count()) + 1;
}

int Clock::DayNumber() {
    return DayNumber(Ticks());
}

int Clock::DayNumber(int64_t ticks) {
    return static_cast<int>(ticks / kTicksPerDay);
}

void Clock::SetFixed(int64_t ticks) {
    fixedTicks = ticks;
}

void Clock::UseSystem() {
    fixedTicks.reset();
}

}  // namespace engine
