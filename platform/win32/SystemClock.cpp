#include "platform/Clock.h"
#include "platform/win32/SystemTimes.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace platform {
namespace {

SYSTEMTIME FromWindows(const ::SYSTEMTIME& w) { return win32::FromWindowsTime(w); }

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
