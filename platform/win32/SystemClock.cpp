#include "platform/Clock.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace platform {
namespace {

SYSTEMTIME FromWindows(const ::SYSTEMTIME& w) {
  SYSTEMTIME s;
  s.wYear = w.wYear;
  s.wMonth = w.wMonth;
  s.wDayOfWeek = w.wDayOfWeek;
  s.wDay = w.wDay;
  s.wHour = w.wHour;
  s.wMinute = w.wMinute;
  s.wSecond = w.wSecond;
  s.wMilliseconds = w.wMilliseconds;
  return s;
}

}  // namespace

SYSTEMTIME SystemClock::GetSystemTime() {
  ::SYSTEMTIME w{};
  ::GetSystemTime(&w);
  return FromWindows(w);
}

SYSTEMTIME SystemClock::GetLocalTime() {
  ::SYSTEMTIME w{};
  ::GetLocalTime(&w);
  return FromWindows(w);
}

}  // namespace platform
