#pragma once
// Our SYSTEMTIME record from the system's and back, field by field (W is
// the system's ::SYSTEMTIME, named by the caller, so no windows.h here).
// Internal to the Win32 implementations.

#include "platform/TimeRecords.h"

namespace platform::win32 {

template <typename W>
SYSTEMTIME FromWindowsTime(const W& w) {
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

template <typename W>
W ToWindowsTime(const SYSTEMTIME& s) {
  W w{};
  w.wYear = s.wYear;
  w.wMonth = s.wMonth;
  w.wDayOfWeek = s.wDayOfWeek;
  w.wDay = s.wDay;
  w.wHour = s.wHour;
  w.wMinute = s.wMinute;
  w.wSecond = s.wSecond;
  w.wMilliseconds = s.wMilliseconds;
  return w;
}

}  // namespace platform::win32
