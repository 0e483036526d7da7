#include "platform/ZoneHistory.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int32_t kSecondsPerHour = 3600;
constexpr long kMaxRuleHours = 167;   // transition times run from -167 to 167 hours
constexpr long kMaxOffsetHours = 24;  // offsets run from -24 to 24 hours
constexpr std::size_t kHeaderBytes = 44;
constexpr std::uint32_t kMaxCount = 1u << 20;  // no real zone file comes near this
// Beyond +-30 hours of offset no real zone's clock has ever been.
constexpr std::int32_t kMaxFileOffsetSeconds = 30 * kSecondsPerHour;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

struct Cursor {
  std::string_view s;
  std::size_t pos = 0;
  bool AtEnd() const { return pos >= s.size(); }
  char Peek() const { return AtEnd() ? '\0' : s[pos]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++pos;
    return true;
  }
};

bool ReadNumber(Cursor& c, long maxValue, long& out) {
  if (!IsDigit(c.Peek())) return false;
  out = 0;
  while (IsDigit(c.Peek())) {
    out = out * 10 + (c.s[c.pos++] - '0');
    if (out > maxValue) return false;
  }
  return true;
}

// Three or more letters, or <...> of letters, digits, + and - (the name is
// given without the brackets).
bool ReadName(Cursor& c, std::string& name) {
  const std::size_t start = c.pos;
  if (c.Take('<')) {
    while (!c.AtEnd() && c.Peek() != '>') {
      const char ch = c.Peek();
      if (!IsAlpha(ch) && !IsDigit(ch) && ch != '+' && ch != '-') return false;
      ++c.pos;
    }
    if (c.AtEnd() || c.pos - start - 1 < 3) return false;
    name = std::string(c.s.substr(start + 1, c.pos - start - 1));
    ++c.pos;
    return true;
  }
  while (IsAlpha(c.Peek())) ++c.pos;
  if (c.pos - start < 3) return false;
  name = std::string(c.s.substr(start, c.pos - start));
  return true;
}

// [+-]hh[:mm[:ss]] in seconds.
bool ReadDuration(Cursor& c, long maxHours, std::int32_t& seconds) {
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
  seconds = static_cast<std::int32_t>(sign * ((h * 60 + m) * 60 + s));
  return true;
}

bool ReadTransition(Cursor& c, PosixTransition& t) {
  t = PosixTransition{};
  long a = 0, b = 0, d = 0;
  if (c.Take('M')) {
    if (!ReadNumber(c, 12, a) || a < 1 || !c.Take('.') || !ReadNumber(c, 5, b) || b < 1 ||
        !c.Take('.') || !ReadNumber(c, 6, d))
      return false;
    t.form = PosixTransition::Form::MonthWeekDay;
    t.month = static_cast<int>(a);
    t.week = static_cast<int>(b);
    t.weekday = static_cast<int>(d);
  } else if (c.Take('J')) {
    if (!ReadNumber(c, 365, a) || a < 1) return false;
    t.form = PosixTransition::Form::JulianNoLeap;
    t.day = static_cast<int>(a);
  } else {
    if (!ReadNumber(c, 365, a)) return false;
    t.form = PosixTransition::Form::ZeroBased;
    t.day = static_cast<int>(a);
  }
  if (c.Take('/') && !ReadDuration(c, kMaxRuleHours, t.timeSeconds)) return false;
  return true;
}

bool IsLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Local wall-clock seconds (since 1970 on that clock) of a transition in `year`.
std::int64_t TransitionLocalSeconds(const PosixTransition& t, std::int64_t year) {
  std::int64_t days = 0;
  switch (t.form) {
    case PosixTransition::Form::JulianNoLeap:
      days = DaysFromCivil(year, 1, 1) + t.day - 1 + (IsLeap(year) && t.day >= 60 ? 1 : 0);
      break;
    case PosixTransition::Form::ZeroBased: days = DaysFromCivil(year, 1, 1) + t.day; break;
    case PosixTransition::Form::MonthWeekDay: {
      const std::int64_t first = DaysFromCivil(year, t.month, 1);
      // 1970-01-01 was a Thursday (4).
      const int firstWeekday = static_cast<int>(((first % 7) + 7 + 4) % 7);
      std::int64_t day = first + (t.weekday - firstWeekday + 7) % 7 + 7 * (t.week - 1);
      static constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
      const int length = kMonthDays[t.month - 1] + (t.month == 2 && IsLeap(year) ? 1 : 0);
      while (day >= first + length) day -= 7;
      days = day;
      break;
    }
  }
  return days * kSecondsPerDay + t.timeSeconds;
}

std::uint32_t Be32(std::string_view s, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3]));
}

std::int64_t Be64(std::string_view s, std::size_t at) {
  const std::uint64_t v = (static_cast<std::uint64_t>(Be32(s, at)) << 32) | Be32(s, at + 4);
  return static_cast<std::int64_t>(v);
}

struct Counts {
  std::uint32_t isut, isstd, leap, time, type, chars;
};

std::optional<Counts> ReadCounts(std::string_view s, std::size_t at) {
  if (at + kHeaderBytes > s.size() || s.substr(at, 4) != "TZif") return std::nullopt;
  Counts c{Be32(s, at + 20), Be32(s, at + 24), Be32(s, at + 28),
           Be32(s, at + 32), Be32(s, at + 36), Be32(s, at + 40)};
  for (std::uint32_t n : {c.isut, c.isstd, c.leap, c.time, c.type, c.chars})
    if (n > kMaxCount) return std::nullopt;
  if (c.type == 0 || c.chars == 0) return std::nullopt;
  if ((c.isut != 0 && c.isut != c.type) || (c.isstd != 0 && c.isstd != c.type)) return std::nullopt;
  return c;
}

std::uint64_t BlockBytes(const Counts& c, std::uint64_t timeBytes) {
  return std::uint64_t{c.time} * timeBytes + c.time + std::uint64_t{c.type} * 6 + c.chars +
         std::uint64_t{c.leap} * (timeBytes + 4) + c.isstd + c.isut;
}

}  // namespace

std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = (m + 9) % 12;
  const std::int64_t doy = (153 * mp + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  CivilDate out;
  out.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  out.year = yoe + era * 400 + (out.month <= 2 ? 1 : 0);
  return out;
}

std::optional<PosixZoneRule> ReadPosixZoneRule(std::string_view text) {
  Cursor c{text};
  PosixZoneRule rule;
  std::int32_t westSeconds = 0;
  if (!ReadName(c, rule.standard.abbreviation) || !ReadDuration(c, kMaxOffsetHours, westSeconds))
    return std::nullopt;
  rule.standard.utcOffsetSeconds = -westSeconds;
  if (c.AtEnd()) return rule;

  ZoneOffset daylight;
  daylight.daylight = true;
  if (!ReadName(c, daylight.abbreviation)) return std::nullopt;
  std::int32_t daylightWest = westSeconds - kSecondsPerHour;
  if (!c.AtEnd() && c.Peek() != ',' && !ReadDuration(c, kMaxOffsetHours, daylightWest))
    return std::nullopt;
  daylight.utcOffsetSeconds = -daylightWest;
  if (c.AtEnd()) {
    Cursor defaults{"M3.2.0,M11.1.0"};
    ReadTransition(defaults, rule.start);
    defaults.Take(',');
    ReadTransition(defaults, rule.end);
  } else if (!c.Take(',') || !ReadTransition(c, rule.start) || !c.Take(',') ||
             !ReadTransition(c, rule.end) || !c.AtEnd()) {
    return std::nullopt;
  }
  rule.daylightTime = daylight;
  return rule;
}

ZoneOffset RuleOffsetAt(const PosixZoneRule& rule, std::int64_t utcSeconds) {
  if (!rule.daylightTime) return rule.standard;
  const ZoneOffset& dst = *rule.daylightTime;
  const std::int64_t year =
      CivilFromDays(FloorDiv(utcSeconds + rule.standard.utcOffsetSeconds, kSecondsPerDay)).year;
  // Both changes of this year, and of the years beside it, as universal
  // instants; the latest change at or before the instant decides.
  bool inDaylight = false;
  std::int64_t latest = INT64_MIN;
  for (std::int64_t y = year - 1; y <= year + 1; ++y) {
    const std::int64_t start = TransitionLocalSeconds(rule.start, y) - rule.standard.utcOffsetSeconds;
    const std::int64_t end = TransitionLocalSeconds(rule.end, y) - dst.utcOffsetSeconds;
    // Daylight time all year ("0/0,J365/25"): a year's end falls on the
    // next year's start, and the start wins the tie.
    if (end <= utcSeconds && end > latest) {
      latest = end;
      inDaylight = false;
    }
    if (start <= utcSeconds && start >= latest) {
      latest = start;
      inDaylight = true;
    }
  }
  return inDaylight ? dst : rule.standard;
}

namespace {

// The year whose changes (and its neighbours') RuleOffsetAt reads.
std::int64_t RuleYear(const PosixZoneRule& rule, std::int64_t utcSeconds) {
  return CivilFromDays(FloorDiv(utcSeconds + rule.standard.utcOffsetSeconds, kSecondsPerDay)).year;
}

// Whether RuleOffsetAt gives one answer over [from, to]: it takes the latest
// of the changes of the instant's year and the years beside it at or before
// the instant, so within one such year with none of those changes in
// (from, to] everything it reads is the same.
bool RuleConstantOn(const PosixZoneRule& rule, std::int64_t from, std::int64_t to) {
  if (!rule.daylightTime) return true;
  const std::int64_t year = RuleYear(rule, from);
  if (RuleYear(rule, to) != year) return false;
  const ZoneOffset& dst = *rule.daylightTime;
  for (std::int64_t y = year - 1; y <= year + 1; ++y) {
    const std::int64_t start = TransitionLocalSeconds(rule.start, y) - rule.standard.utcOffsetSeconds;
    const std::int64_t end = TransitionLocalSeconds(rule.end, y) - dst.utcOffsetSeconds;
    if ((start > from && start <= to) || (end > from && end <= to)) return false;
  }
  return true;
}

}  // namespace

ZoneHistory::ZoneHistory() { types_.push_back(ZoneOffset{0, false, "UTC"}); }

ZoneHistory ZoneHistory::Fixed(std::int32_t utcOffsetSeconds, std::string abbreviation) {
  ZoneHistory z;
  z.types_[0] = ZoneOffset{utcOffsetSeconds, false, std::move(abbreviation)};
  return z;
}

ZoneHistory ZoneHistory::FromRule(PosixZoneRule rule) {
  ZoneHistory z;
  z.types_[0] = rule.standard;
  z.rule_ = std::move(rule);
  return z;
}

std::optional<ZoneHistory> ZoneHistory::FromZoneFile(std::string_view s) {
  const std::optional<Counts> first = ReadCounts(s, 0);
  if (!first) return std::nullopt;
  const bool v2 = s[4] >= '2';
  std::size_t at = kHeaderBytes;
  Counts c = *first;
  std::uint64_t timeBytes = 4;
  if (v2) {
    const std::uint64_t second = kHeaderBytes + BlockBytes(*first, 4);
    if (second > s.size()) return std::nullopt;
    const std::optional<Counts> c2 = ReadCounts(s, static_cast<std::size_t>(second));
    if (!c2) return std::nullopt;
    c = *c2;
    at = static_cast<std::size_t>(second) + kHeaderBytes;
    timeBytes = 8;
  }
  if (at + BlockBytes(c, timeBytes) > s.size()) return std::nullopt;

  ZoneHistory z;
  z.types_.clear();
  const std::size_t timesAt = at;
  const std::size_t indexAt = timesAt + c.time * timeBytes;
  const std::size_t typesAt = indexAt + c.time;
  const std::size_t charsAt = typesAt + std::size_t{c.type} * 6;
  const std::string_view chars = s.substr(charsAt, c.chars);
  for (std::uint32_t i = 0; i < c.type; ++i) {
    const std::size_t p = typesAt + std::size_t{i} * 6;
    const std::int32_t offset = static_cast<std::int32_t>(Be32(s, p));
    const unsigned char isDst = static_cast<unsigned char>(s[p + 4]);
    const unsigned char index = static_cast<unsigned char>(s[p + 5]);
    if (offset < -kMaxFileOffsetSeconds || offset > kMaxFileOffsetSeconds || isDst > 1 ||
        index >= chars.size())
      return std::nullopt;
    const std::size_t endOfName = chars.find('\0', index);
    if (endOfName == std::string_view::npos) return std::nullopt;
    z.types_.push_back(
        ZoneOffset{offset, isDst == 1, std::string(chars.substr(index, endOfName - index))});
  }
  for (std::uint32_t i = 0; i < c.time; ++i) {
    const std::int64_t t = timeBytes == 8
                               ? Be64(s, timesAt + std::size_t{i} * 8)
                               : static_cast<std::int32_t>(Be32(s, timesAt + std::size_t{i} * 4));
    const std::uint8_t type = static_cast<std::uint8_t>(s[indexAt + i]);
    if (type >= c.type || (!z.transitions_.empty() && t <= z.transitions_.back())) return std::nullopt;
    z.transitions_.push_back(t);
    z.transitionTypes_.push_back(type);
  }
  if (v2) {
    // The footer: a newline, the rule (possibly empty), a newline.
    const std::size_t footer = at + static_cast<std::size_t>(BlockBytes(c, timeBytes));
    if (footer >= s.size() || s[footer] != '\n') return std::nullopt;
    const std::size_t end = s.find('\n', footer + 1);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view text = s.substr(footer + 1, end - footer - 1);
    if (!text.empty()) {
      z.rule_ = ReadPosixZoneRule(text);
      if (!z.rule_) return std::nullopt;
    }
  }
  return z;
}

ZoneOffset ZoneHistory::At(std::int64_t utcSeconds) const {
  if (transitions_.empty() || utcSeconds < transitions_.front()) {
    if (transitions_.empty() && rule_) return RuleOffsetAt(*rule_, utcSeconds);
    return types_.front();
  }
  if (utcSeconds >= transitions_.back() && rule_) return RuleOffsetAt(*rule_, utcSeconds);
  const auto it = std::upper_bound(transitions_.begin(), transitions_.end(), utcSeconds);
  const std::size_t i = static_cast<std::size_t>(it - transitions_.begin()) - 1;
  return types_[transitionTypes_[i]];
}

bool ZoneHistory::ConstantOn(std::int64_t from, std::int64_t to) const {
  // At reads the first type before the table (the rule when there is no
  // table), the table, and the rule after it.
  if (transitions_.empty()) return !rule_ || RuleConstantOn(*rule_, from, to);
  if (to < transitions_.front()) return true;
  if (from >= transitions_.back() && rule_) return RuleConstantOn(*rule_, from, to);
  if (from < transitions_.front() || (to >= transitions_.back() && rule_)) return false;
  return std::upper_bound(transitions_.begin(), transitions_.end(), from) ==
         std::upper_bound(transitions_.begin(), transitions_.end(), to);
}

std::int64_t ZoneHistory::FirstInstantAtOrAfterLocal(std::int64_t local) const {
  // Offsets in force a day and a half either side bound every candidate.
  const std::int64_t span = kSecondsPerDay * 3 / 2;
  // One offset over every instant the search below reads: it would find
  // local - offset, the one instant that reads `local`.
  {
    const std::int32_t o = At(local + span).utcOffsetSeconds;
    const std::int64_t u = local - o;
    if (ConstantOn(std::min(local - span, u - kSecondsPerDay), std::max(local + span, u))) return u;
  }
  const std::int32_t before = At(local - span).utcOffsetSeconds;
  const std::int32_t after = At(local + span).utcOffsetSeconds;
  std::int64_t best = INT64_MAX;
  for (std::int32_t o : {before, after}) {
    const std::int64_t u = local - o;
    if (At(u).utcOffsetSeconds == o) best = std::min(best, u);
  }
  // The earliest reading of `local` could still come from an offset in force
  // only briefly; look between the two candidates for a smaller one.
  std::int64_t lo = local - std::max(before, after) - kSecondsPerDay;
  std::int64_t hi = best != INT64_MAX ? best : local - std::min(before, after) + kSecondsPerDay;
  // Bisection on "the local reading at u is at or after `local`", which
  // holds from the answer on (clocks only jump by less than a day).
  auto reached = [&](std::int64_t u) { return u + At(u).utcOffsetSeconds >= local; };
  if (reached(lo)) return lo;
  // Clocks that jump by more than a day (only a made-up rule does) can leave
  // `hi` short; every offset is within kMaxFileOffsetSeconds, so this is not.
  if (!reached(hi)) hi = local + kMaxFileOffsetSeconds;
  while (hi - lo > 1) {
    const std::int64_t mid = lo + (hi - lo) / 2;
    if (reached(mid)) hi = mid;
    else lo = mid;
  }
  return hi;
}

}  // namespace platform
