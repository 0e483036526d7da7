#include "platform/FileTime.h"

namespace platform {
namespace {

constexpr std::int64_t kDaysFrom1601To1970 = 134774;  // days
constexpr std::uint64_t kFirstInvalidTicks = 0x8000000000000000ull;

bool IsLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(std::int64_t y, int m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1-based).
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The date of a day count since 1970-01-01 (non-negative era arithmetic only:
// file times start in 1601).
void CivilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

}  // namespace

bool SystemTimeToFileTime(const SYSTEMTIME& st, FILETIME& out) {
  if (st.wYear < kFirstFileTimeYear || st.wYear > kLastFileTimeYear) return false;
  if (st.wMonth < 1 || st.wMonth > 12) return false;
  if (st.wDay < 1 || st.wDay > DaysInMonth(st.wYear, st.wMonth)) return false;
  if (st.wHour > 23 || st.wMinute > 59 || st.wSecond > 59 || st.wMilliseconds > 999) return false;
  const std::int64_t days = DaysFromCivil(st.wYear, st.wMonth, st.wDay) + kDaysFrom1601To1970;
  const std::int64_t seconds = (st.wHour * 60 + st.wMinute) * 60 + st.wSecond;
  // At most 30827-12-31 23:59:59.999, below 2^63 ticks.
  const std::int64_t ticks =
      days * kTicksPerDay + seconds * kTicksPerSecond + st.wMilliseconds * kTicksPerMillisecond;
  out = FileTimeFromTicks(static_cast<std::uint64_t>(ticks));
  return true;
}

bool FileTimeToSystemTime(const FILETIME& ft, SYSTEMTIME& out) {
  const std::uint64_t ticks = FileTimeTicks(ft);
  if (ticks >= kFirstInvalidTicks) return false;
  const std::int64_t t = static_cast<std::int64_t>(ticks);
  const std::int64_t days = t / kTicksPerDay;
  const std::int64_t rest = t % kTicksPerDay;
  std::int64_t y = 0;
  int m = 0, d = 0;
  CivilFromDays(days - kDaysFrom1601To1970, y, m, d);
  const std::int64_t seconds = rest / kTicksPerSecond;
  SYSTEMTIME st;
  st.wYear = static_cast<std::uint16_t>(y);
  st.wMonth = static_cast<std::uint16_t>(m);
  st.wDay = static_cast<std::uint16_t>(d);
  st.wDayOfWeek = static_cast<std::uint16_t>((days + 1) % 7);  // 1601-01-01 was a Monday
  st.wHour = static_cast<std::uint16_t>(seconds / 3600);
  st.wMinute = static_cast<std::uint16_t>((seconds / 60) % 60);
  st.wSecond = static_cast<std::uint16_t>(seconds % 60);
  st.wMilliseconds = static_cast<std::uint16_t>((rest % kTicksPerSecond) / kTicksPerMillisecond);
  out = st;
  return true;
}

long CompareFileTime(const FILETIME& a, const FILETIME& b) {
  const std::uint64_t ta = FileTimeTicks(a), tb = FileTimeTicks(b);
  return ta < tb ? -1 : (ta > tb ? 1 : 0);
}

}  // namespace platform
