// The local date and time the game reads: ticks of 100 ns from year 1, calendar fields, day of the year.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local calendar date (proleptic Gregorian) and time of day; the fields must form a real date.
struct DateTime {
    int year = 1;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t ticksInSecond = 0;  // 0 to 9,999,999
    bool operator==(const DateTime&) const = default;
};

class Clock {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;

    // Now in local time, as ticks of 100 ns since 0001-01-01 00:00 local (the count .NET's
    // DateTime.Now.Ticks gives, which the stored keys keep).
    static int64_t Ticks();
    // Now in local time, as calendar fields.
    static DateTime Now();
    // Today's day of the year, 1 to 366.
    static int DayOfYear();
    // Whole seconds from 1970-01-01 00:00 to now, both read as local time; the fraction is cut off.
    static int64_t SecondsSince1970();

    static int64_t ToTicks(const DateTime& time);
    static DateTime FromTicks(int64_t ticks);
    // The day of the year (1 to 366) of a tick count.
    static int DayOfYear(int64_t ticks);
    // Today's calendar date as whole days since 0001-01-01, so two dates a year apart differ and their
    // difference is a number of days.
    static int DayNumber();
    static int DayNumber(int64_t ticks);
    // The moment "YYYY-MM-DDTHH:MM:SS" names, from year 1 to 9999; nothing when the text is not exactly
    // that or not a real date and time of day.
    static std::optional<DateTime> Parse(std::string_view text);
    // `time` as "YYYY-MM-DDTHH:MM:SS", the fraction of its second left out.
    static std::string Format(const DateTime& time);
    // The last tick of the year 9999, the latest moment the clock keeps.
    static int64_t MaxTicks();

    // Stops the clock at `ticks` (tests, --seed runs): every reading gives it until set again.
    static void SetFixed(int64_t ticks);
    // Back to the system's clock and time zone.
    static void UseSystem();
};

}  // namespace engine
