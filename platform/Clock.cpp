#include "platform/Clock.h"

namespace platform {
namespace {

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(long long z, int& y, unsigned& m, unsigned& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int>(yy + (m <= 2 ? 1 : 0));
}

}  // namespace

SYSTEMTIME SystemTimeFromUnixSeconds(long long unixSeconds, int milliseconds) {
  long long days = unixSeconds / 86400;
  long long rem = unixSeconds % 86400;
  if (rem < 0) {
    rem += 86400;
    days -= 1;
  }
  int y = 0;
  unsigned m = 0, d = 0;
  CivilFromDays(days, y, m, d);
  SYSTEMTIME s;
  s.wYear = static_cast<std::uint16_t>(y);
  s.wMonth = static_cast<std::uint16_t>(m);
  s.wDay = static_cast<std::uint16_t>(d);
  s.wDayOfWeek = static_cast<std::uint16_t>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  s.wHour = static_cast<std::uint16_t>(rem / 3600);
  s.wMinute = static_cast<std::uint16_t>((rem / 60) % 60);
  s.wSecond = static_cast<std::uint16_t>(rem % 60);
  s.wMilliseconds = static_cast<std::uint16_t>(milliseconds);
  return s;
}

SYSTEMTIME FakeClock::GetSystemTime() { return SystemTimeFromUnixSeconds(unixSeconds_, milliseconds_); }

SYSTEMTIME FakeClock::GetLocalTime() {
  return SystemTimeFromUnixSeconds(unixSeconds_ + 60LL * offsetMinutes_, milliseconds_);
}

void ReadClock(Clock& clock, std::tm& t, int local) {
  const SYSTEMTIME s = local != 0 ? clock.GetLocalTime() : clock.GetSystemTime();
  t.tm_sec = s.wSecond;
  t.tm_min = s.wMinute;
  t.tm_hour = s.wHour;
  t.tm_mday = s.wDay;
  t.tm_mon = s.wMonth - 1;
  t.tm_year = s.wYear - 1900;
  t.tm_wday = s.wDayOfWeek;
  t.tm_isdst = 0;
}

}  // namespace platform
