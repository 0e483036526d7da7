#include "platform/Clock.h"

#include <time.h>

namespace platform {
namespace {

SYSTEMTIME FromTm(const std::tm& t, long nanoseconds) {
  SYSTEMTIME s;
  s.wYear = static_cast<std::uint16_t>(t.tm_year + 1900);
  s.wMonth = static_cast<std::uint16_t>(t.tm_mon + 1);
  s.wDayOfWeek = static_cast<std::uint16_t>(t.tm_wday);
  s.wDay = static_cast<std::uint16_t>(t.tm_mday);
  s.wHour = static_cast<std::uint16_t>(t.tm_hour);
  s.wMinute = static_cast<std::uint16_t>(t.tm_min);
  s.wSecond = static_cast<std::uint16_t>(t.tm_sec > 59 ? 59 : t.tm_sec);
  s.wMilliseconds = static_cast<std::uint16_t>(nanoseconds / 1000000);
  return s;
}

}  // namespace

SYSTEMTIME SystemClock::GetSystemTime() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm t{};
  gmtime_r(&ts.tv_sec, &t);
  return FromTm(t, ts.tv_nsec);
}

SYSTEMTIME SystemClock::GetLocalTime() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tzset();
  std::tm t{};
  localtime_r(&ts.tv_sec, &t);
  return FromTm(t, ts.tv_nsec);
}

}  // namespace platform
