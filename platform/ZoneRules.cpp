#include "platform/ZoneRules.h"

#include <cstddef>

namespace platform {
namespace {

constexpr long kSecondsPerHour = 3600;
constexpr long kSecondsPerDay = 86400;
constexpr long kDefaultTransitionSeconds = 2 * kSecondsPerHour;  // 02:00:00
constexpr long kMaxRuleHours = 167;       // transition times run from -167 to 167 hours
constexpr long kMaxOffsetHours = 24;      // zone offsets run from -24 to 24 hours
constexpr const char* kDefaultDaylightRules = "M3.2.0,M11.1.0";

// A cursor over a rule string.
struct Cursor {
  const std::string& s;
  std::size_t pos = 0;
  bool AtEnd() const { return pos >= s.size(); }
  char Peek() const { return AtEnd() ? '\0' : s[pos]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++pos;
    return true;
  }
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool ReadNumber(Cursor& c, long maxValue, long& out) {
  if (!IsDigit(c.Peek())) return false;
  out = 0;
  while (IsDigit(c.Peek())) {
    out = out * 10 + (c.s[c.pos++] - '0');
    if (out > maxValue) return false;
  }
  return true;
}

// A zone name: three or more letters, or <...> of letters, digits, + and -.
bool ReadName(Cursor& c) {
  if (c.Take('<')) {
    const std::size_t start = c.pos;
    while (!c.AtEnd() && c.Peek() != '>') ++c.pos;
    if (c.AtEnd() || c.pos - start < 3) return false;
    ++c.pos;
    return true;
  }
  const std::size_t start = c.pos;
  while (IsAlpha(c.Peek())) ++c.pos;
  return c.pos - start >= 3;
}

// [+-]hh[:mm[:ss]] in seconds, hours up to maxHours.
bool ReadDuration(Cursor& c, long maxHours, long& seconds) {
  long sign = 1;
  if (c.Take('-')) {
    sign = -1;
  } else {
    c.Take('+');
  }
  long h = 0, m = 0, s = 0;
  if (!ReadNumber(c, maxHours, h)) return false;
  if (c.Take(':')) {
    if (!ReadNumber(c, 59, m)) return false;
    if (c.Take(':') && !ReadNumber(c, 59, s)) return false;
  }
  seconds = sign * ((h * 60 + m) * 60 + s);
  return true;
}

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

// One transition: Mm.w.d, Jn or n, then [/time], into a transition date.
bool ReadTransition(Cursor& c, int year, SYSTEMTIME& date) {
  date = SYSTEMTIME{};
  long month = 0, week = 0, weekday = 0, yday = 0;
  enum { kMonthRule, kJulianNoLeap, kZeroBased } form = kMonthRule;
  if (c.Take('M')) {
    if (!ReadNumber(c, 12, month) || month < 1 || !c.Take('.') || !ReadNumber(c, 5, week) ||
        week < 1 || !c.Take('.') || !ReadNumber(c, 6, weekday))
      return false;
  } else if (c.Take('J')) {
    form = kJulianNoLeap;
    if (!ReadNumber(c, 365, yday) || yday < 1) return false;
  } else {
    form = kZeroBased;
    if (!ReadNumber(c, 365, yday)) return false;
  }
  long seconds = kDefaultTransitionSeconds;
  if (c.Take('/') && !ReadDuration(c, kMaxRuleHours, seconds)) return false;
  // Whole days of the time move the day; the rest is the time of day.
  long days = seconds / kSecondsPerDay;
  seconds -= days * kSecondsPerDay;
  if (seconds < 0) {
    seconds += kSecondsPerDay;
    days -= 1;
  }
  date.wHour = static_cast<std::uint16_t>(seconds / kSecondsPerHour);
  date.wMinute = static_cast<std::uint16_t>((seconds / 60) % 60);
  date.wSecond = static_cast<std::uint16_t>(seconds % 60);
  if (form == kMonthRule) {
    date.wYear = 0;
    date.wMonth = static_cast<std::uint16_t>(month);
    date.wDay = static_cast<std::uint16_t>(week);
    date.wDayOfWeek = static_cast<std::uint16_t>(((weekday + days) % 7 + 7) % 7);
    return true;
  }
  // A day of the year: an absolute date of `year`.
  long zeroBased = yday;
  if (form == kJulianNoLeap) zeroBased = yday - 1 + (IsLeap(year) && yday >= 60 ? 1 : 0);
  zeroBased += days;
  const long lastDay = IsLeap(year) ? 365 : 364;
  if (zeroBased < 0) zeroBased = 0;
  if (zeroBased > lastDay) zeroBased = lastDay;
  date.wYear = static_cast<std::uint16_t>(year);
  MonthDayOfYearDay(year, zeroBased, date.wMonth, date.wDay);
  return true;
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
  Cursor c{rule};
  long standardOffset = 0;
  if (!ReadName(c) || !ReadDuration(c, kMaxOffsetHours, standardOffset)) return std::nullopt;
  TIME_ZONE_INFORMATION tzi;
  tzi.Bias = static_cast<std::int32_t>(standardOffset / 60);
  if (c.AtEnd()) return tzi;  // no daylight saving: wMonth stays 0

  if (!ReadName(c)) return std::nullopt;
  long daylightOffset = standardOffset - kSecondsPerHour;
  if (!c.AtEnd() && c.Peek() != ',' && !ReadDuration(c, kMaxOffsetHours, daylightOffset))
    return std::nullopt;
  std::string rules;
  if (c.AtEnd()) {
    rules = std::string(",") + kDefaultDaylightRules;
  } else {
    rules = rule.substr(c.pos);
  }
  Cursor r{rules};
  if (!r.Take(',') || !ReadTransition(r, year, tzi.DaylightDate) || !r.Take(',') ||
      !ReadTransition(r, year, tzi.StandardDate) || !r.AtEnd())
    return std::nullopt;
  tzi.StandardBias = 0;
  tzi.DaylightBias = static_cast<std::int32_t>((daylightOffset - standardOffset) / 60);
  return tzi;
}

}  // namespace platform
