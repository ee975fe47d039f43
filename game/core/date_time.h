// Local date and time as the game stores it: ISO 8601 text ("2026-12-23T06:22:06").
#pragma once
#include <ctime>
#include <optional>
#include <string>

namespace game::DateTime {

// Now, in local time. PI_NOW (an ISO 8601 local date-time) overrides the clock, so tests and
// automated runs can play on chosen days.
std::time_t now();
std::string format(std::time_t t);
// nullopt when the text is not a date-time this build writes.
std::optional<std::time_t> parse(const std::string& text);
// Whole days from `from` to `to`, truncated toward zero.
int daysBetween(std::time_t from, std::time_t to);
// Same calendar date (year, month and day) in local time.
bool sameCalendarDate(std::time_t a, std::time_t b);

}  // namespace game::DateTime
