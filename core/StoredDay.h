// A calendar day kept in the store: under its day-of-year key, as older builds wrote it, and under a
// companion key holding the whole date as a day number.
#pragma once

#include <optional>
#include <string>

namespace tarrow {

class StoredDay {
public:
    StoredDay(std::string dayOfYearKey, std::string dayNumberKey);

    // The stored day as a day number (engine::Clock::DayNumber). A store with the day of the year alone,
    // or whose day of the year was written after the companion, gives the latest date up to today with
    // that day of the year, kept under the companion from then on. Empty when absent, 0, or out of range
    // (with one logged line).
    std::optional<int> Read() const;
    // Stores `dayNumber` under both keys.
    void Write(int dayNumber) const;

private:
    std::optional<int> ReadDayOfYear() const;

    std::string dayOfYearKey_, dayNumberKey_;
};

}  // namespace tarrow
