#include "platform/Clock.h"

#include <time.h>

namespace platform {
namespace {

inline constexpr long long kZoneLookSeconds = 10;  // between two looks at the computer's zone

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
  // The computer's zone is looked at again (TZ, /etc/localtime) at most
  // every few seconds: a pass reads the local clock twice a second, and
  // each look is a file status call.
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  static long long lastLook = -1;
  if (lastLook < 0 || now.tv_sec - lastLook >= kZoneLookSeconds) {
    tzset();
    lastLook = now.tv_sec;
  }
  std::tm t{};
  localtime_r(&ts.tv_sec, &t);
  return FromTm(t, ts.tv_nsec);
}

}  // namespace platform
