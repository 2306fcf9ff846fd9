/*
 * Keeps a calendar day in PlayerPrefs as two values that must agree: a day of the year held as a
 * float, and a whole day number. Read returns the day number only while it falls on the stored day
 * of the year; otherwise it works out a date from the day of the year and saves it.
 */
#include "core/StoredDay.h"

#include "platform/clock/Clock.h"
#include "platform/log/Log.h"
#include "platform/storage/PlayerPrefs.h"

#include <cmath>
#include <utility>

namespace tarrow {
namespace {

constexpr int64_t kTicksPerDay = 86'400 * engine::Clock::kTicksPerSecond;

int DayOfYearOf(int dayNumber) {
    return engine::Clock::DayOfYear(dayNumber * kTicksPerDay);
}

// The latest date up to today whose day of the year is `dayOfYear`: day 366 waits for a leap year.
int LatestDateWith(int dayOfYear) {
    const int today = engine::Clock::DayNumber();
    for (int year = engine::Clock::FromTicks(today * kTicksPerDay).year; year > 1; --year) {
        // Day 366 of a common year lands on 1 January of the next, whose day of the year is 1, so
        // the check below rejects it and the loop tries an earlier year.
        const int date = engine::Clock::DayNumber(engine::Clock::ToTicks({.year = year})) + dayOfYear - 1;
        if (date <= today && DayOfYearOf(date) == dayOfYear) return date;
    }
    return today;
}

}  // namespace

StoredDay::StoredDay(std::string dayOfYearKey, std::string dayNumberKey)
    : dayOfYearKey_(std::move(dayOfYearKey)), dayNumberKey_(std::move(dayNumberKey)) {}

std::optional<int> StoredDay::ReadDayOfYear() const {
    if (!engine::PlayerPrefs::HasKey(dayOfYearKey_)) return std::nullopt;
    const float day = engine::PlayerPrefs::GetFloat(dayOfYearKey_, 0);
    if (day == 0) return std::nullopt;  // the default: no day yet
    // The floor test also rejects NaN, which equals nothing, so the cast below only sees whole
    // numbers from 1 to 366.
    if (day != std::floor(day) || day < 1 || day > 366) {
        engine::Log::Warning("stored " + dayOfYearKey_ + " " + std::to_string(day) +
                             " is not a day of the year (1 to 366); read as no day");
        return std::nullopt;
    }
    return static_cast<int>(day);
}

std::optional<int> StoredDay::Read() const {
    const std::optional<int> dayOfYear = ReadDayOfYear();
    if (!dayOfYear) return std::nullopt;
    if (engine::PlayerPrefs::HasKey(dayNumberKey_)) {
        const int date = engine::PlayerPrefs::GetInt(dayNumberKey_, 0);
        // The range is checked first, so DayOfYearOf is not given a day beyond the clock's last
        // one.
        const int last = engine::Clock::DayNumber(engine::Clock::MaxTicks());
        if (date < 1 || date > last)
            engine::Log::Warning("stored " + dayNumberKey_ + " " + std::to_string(date) +
                                 " is not a date (1 to " + std::to_string(last) + "); read from " +
                                 dayOfYearKey_);
        else if (DayOfYearOf(date) == *dayOfYear)
            return date;
    }
    // Kept from now on, so the guess does not move on with the years.
    const int date = LatestDateWith(*dayOfYear);
    engine::PlayerPrefs::SetInt(dayNumberKey_, date);
    return date;
}

void StoredDay::Write(int dayNumber) const {
    // Both keys come from the same date, so the next Read finds them in agreement.
    engine::PlayerPrefs::SetFloat(dayOfYearKey_, static_cast<float>(DayOfYearOf(dayNumber)));
    engine::PlayerPrefs::SetInt(dayNumberKey_, dayNumber);
}

}  // namespace tarrow
