#include "platform/ZoneRules.h"

#include <cstddef>

#include "platform/ZoneHistory.h"

namespace platform {
namespace {

constexpr long kSecondsPerHour = 3600;
constexpr long kSecondsPerDay = 86400;

bool IsLeap(long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Month and day of a zero-based day of the year.
void MonthDayOfYearDay(long year, long yday, std::uint16_t& month, std::uint16_t& day) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int m = 0;
  for (; m < 11; ++m) {
    const int n = kDays[m] + (m == 1 && IsLeap(year) ? 1 : 0);
    if (yday < n) break;
    yday -= n;
  }
  month = static_cast<std::uint16_t>(m + 1);
  day = static_cast<std::uint16_t>(yday + 1);
}

// A rule's transition as the rules record keeps it: a month-week-weekday
// rule stays yearly (wYear 0); a day of the year becomes a date of `year`.
// Whole days of the transition time move the day (or the weekday); the
// rest is the time of day.
SYSTEMTIME TransitionDate(const PosixTransition& t, int year) {
  SYSTEMTIME date{};
  long seconds = t.timeSeconds;
  long days = seconds / kSecondsPerDay;
  seconds -= days * kSecondsPerDay;
  if (seconds < 0) {
    seconds += kSecondsPerDay;
    days -= 1;
  }
  date.wHour = static_cast<std::uint16_t>(seconds / kSecondsPerHour);
  date.wMinute = static_cast<std::uint16_t>((seconds / 60) % 60);
  date.wSecond = static_cast<std::uint16_t>(seconds % 60);
  if (t.form == PosixTransition::Form::MonthWeekDay) {
    date.wYear = 0;
    date.wMonth = static_cast<std::uint16_t>(t.month);
    date.wDay = static_cast<std::uint16_t>(t.week);
    date.wDayOfWeek = static_cast<std::uint16_t>(((t.weekday + days) % 7 + 7) % 7);
    return date;
  }
  long zeroBased = t.day;
  if (t.form == PosixTransition::Form::JulianNoLeap)
    zeroBased = t.day - 1 + (IsLeap(year) && t.day >= 60 ? 1 : 0);
  zeroBased += days;
  const long lastDay = IsLeap(year) ? 365 : 364;
  if (zeroBased < 0) zeroBased = 0;
  if (zeroBased > lastDay) zeroBased = lastDay;
  date.wYear = static_cast<std::uint16_t>(year);
  MonthDayOfYearDay(year, zeroBased, date.wMonth, date.wDay);
  return date;
}

std::uint32_t ReadBigEndian32(const std::string& s, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3]));
}

}  // namespace

std::optional<std::string> ZoneFileFooter(const std::string& contents) {
  constexpr std::size_t kHeaderBytes = 44;
  if (contents.size() < kHeaderBytes || contents.compare(0, 4, "TZif") != 0) return std::nullopt;
  if (contents[4] < '2') return std::nullopt;  // version 1 files have no rule string
  // Header: six counts at byte 20: isut, isstd, leap, time, type, char.
  auto blockSize = [&](std::size_t header, std::uint64_t timeBytes, std::uint64_t leapBytes) {
    const std::uint64_t isut = ReadBigEndian32(contents, header + 20);
    const std::uint64_t isstd = ReadBigEndian32(contents, header + 24);
    const std::uint64_t leap = ReadBigEndian32(contents, header + 28);
    const std::uint64_t times = ReadBigEndian32(contents, header + 32);
    const std::uint64_t types = ReadBigEndian32(contents, header + 36);
    const std::uint64_t chars = ReadBigEndian32(contents, header + 40);
    return times * timeBytes + times + types * 6 + chars + leap * leapBytes + isstd + isut;
  };
  const std::uint64_t second = kHeaderBytes + blockSize(0, 4, 8);
  if (second + kHeaderBytes > contents.size()) return std::nullopt;
  const std::size_t secondHeader = static_cast<std::size_t>(second);
  if (contents.compare(secondHeader, 4, "TZif") != 0) return std::nullopt;
  const std::uint64_t footer = second + kHeaderBytes + blockSize(secondHeader, 8, 12);
  if (footer >= contents.size()) return std::nullopt;
  const std::size_t start = static_cast<std::size_t>(footer);
  if (contents[start] != '\n') return std::nullopt;
  const std::size_t end = contents.find('\n', start + 1);
  if (end == std::string::npos) return std::nullopt;
  return contents.substr(start + 1, end - start - 1);
}

std::optional<TIME_ZONE_INFORMATION> ParsePosixZoneRule(const std::string& rule, int year) {
  const std::optional<PosixZoneRule> read = ReadPosixZoneRule(rule);
  if (!read) return std::nullopt;
  TIME_ZONE_INFORMATION tzi;
  tzi.Bias = -read->standard.utcOffsetSeconds / 60;
  if (!read->daylightTime) return tzi;  // no daylight saving: wMonth stays 0
  tzi.DaylightDate = TransitionDate(read->start, year);
  tzi.StandardDate = TransitionDate(read->end, year);
  tzi.StandardBias = 0;
  tzi.DaylightBias = -(read->daylightTime->utcOffsetSeconds - read->standard.utcOffsetSeconds) / 60;
  return tzi;
}

}  // namespace platform
