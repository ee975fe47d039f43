/*
 * Converts between time_t and the local date text kept in the preferences. The text carries no
 * time zone, so it is read in whatever zone the device uses at that moment.
 */
#include "game/core/date_time.h"

#include <cstdio>
#include <cstdlib>

namespace game::DateTime {

std::time_t now() {
  // An empty or unreadable PI_NOW falls through to the system clock.
  if (const char* fake = std::getenv("PI_NOW"); fake && *fake) {
    if (auto t = parse(fake)) return *t;
  }
  return std::time(nullptr);
}

std::string format(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  return buf;
}

std::optional<std::time_t> parse(const std::string& text) {
  std::tm tm{};
  int consumed = 0;
  // The consumed count must equal the text length, so trailing characters such as a zone suffix
  // are refused.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                  &tm.tm_min, &tm.tm_sec, &consumed) != 6 ||
      consumed != static_cast<int>(text.size()))
    return std::nullopt;
  if (tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 ||
      tm.tm_sec > 60)
    return std::nullopt;
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  // Lets mktime decide whether daylight saving applies on that date.
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return t;
}

int daysBetween(std::time_t from, std::time_t to) {
  return static_cast<int>(std::difftime(to, from) / 86400.0);
}

bool sameCalendarDate(std::time_t a, std::time_t b) {
  std::tm ta{}, tb{};
  localtime_r(&a, &ta);
  localtime_r(&b, &tb);
  return ta.tm_year == tb.tm_year && ta.tm_mon == tb.tm_mon && ta.tm_mday == tb.tm_mday;
}

}  // namespace game::DateTime
