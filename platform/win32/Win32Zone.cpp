#include "platform/Win32Zone.h"

#include "platform/FileTime.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// Ours are constants in our namespace, with the same values.
#undef TIME_ZONE_ID_UNKNOWN
#undef TIME_ZONE_ID_STANDARD
#undef TIME_ZONE_ID_DAYLIGHT
#undef TIME_ZONE_ID_INVALID

namespace platform {
namespace {

::SYSTEMTIME ToWindows(const SYSTEMTIME& s) {
  ::SYSTEMTIME w{};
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

std::uint32_t Win32Zone::GetTimeZoneInformation(TIME_ZONE_INFORMATION& tzi) {
  ::TIME_ZONE_INFORMATION w{};
  const DWORD id = ::GetTimeZoneInformation(&w);
  tzi = TIME_ZONE_INFORMATION{};
  if (id == TIME_ZONE_ID_INVALID) return TIME_ZONE_ID_INVALID;
  tzi.Bias = w.Bias;
  tzi.StandardDate = FromWindows(w.StandardDate);
  tzi.StandardBias = w.StandardBias;
  tzi.DaylightDate = FromWindows(w.DaylightDate);
  tzi.DaylightBias = w.DaylightBias;
  return id;
}

bool Win32Zone::SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION& tzi,
                                                const SYSTEMTIME& universal, SYSTEMTIME& local) {
  if (universal.wYear < kFirstFileTimeYear) return false;
  ::TIME_ZONE_INFORMATION w{};
  w.Bias = tzi.Bias;
  w.StandardDate = ToWindows(tzi.StandardDate);
  w.StandardBias = tzi.StandardBias;
  w.DaylightDate = ToWindows(tzi.DaylightDate);
  w.DaylightBias = tzi.DaylightBias;
  const ::SYSTEMTIME u = ToWindows(universal);
  ::SYSTEMTIME l{};
  if (::SystemTimeToTzSpecificLocalTime(&w, &u, &l) == 0) return false;
  local = FromWindows(l);
  return true;
}

}  // namespace platform
