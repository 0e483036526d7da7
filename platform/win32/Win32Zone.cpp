#include "platform/Win32Zone.h"

#include <optional>

#include "platform/FileTime.h"
#include "platform/ZoneRules.h"
#include "platform/win32/SystemTimes.h"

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

::SYSTEMTIME ToWindows(const SYSTEMTIME& s) { return win32::ToWindowsTime<::SYSTEMTIME>(s); }
SYSTEMTIME FromWindows(const ::SYSTEMTIME& w) { return win32::FromWindowsTime(w); }

::TIME_ZONE_INFORMATION ToWindows(const TIME_ZONE_INFORMATION& tzi) {
  ::TIME_ZONE_INFORMATION w{};
  w.Bias = tzi.Bias;
  w.StandardDate = ToWindows(tzi.StandardDate);
  w.StandardBias = tzi.StandardBias;
  w.DaylightDate = ToWindows(tzi.DaylightDate);
  w.DaylightBias = tzi.DaylightBias;
  return w;
}

// The record that stands for the computer's zone in this process, once set.
std::optional<::TIME_ZONE_INFORMATION>& ProcessRule() {
  static std::optional<::TIME_ZONE_INFORMATION> rule;
  return rule;
}

// Whether daylight time is in force now by the rules of `w`.
DWORD StateNow(const ::TIME_ZONE_INFORMATION& w) {
  if (w.StandardDate.wMonth == 0 || w.DaylightDate.wMonth == 0) return TIME_ZONE_ID_UNKNOWN;
  ::SYSTEMTIME now{}, local{};
  ::GetSystemTime(&now);
  ::FILETIME u{}, l{};
  if (::SystemTimeToTzSpecificLocalTime(&w, &now, &local) == 0 ||
      ::SystemTimeToFileTime(&now, &u) == 0 || ::SystemTimeToFileTime(&local, &l) == 0)
    return TIME_ZONE_ID_STANDARD;
  const auto ticks = [](const ::FILETIME& f) {
    return static_cast<long long>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) |
                                  f.dwLowDateTime);
  };
  const long long minutes = (ticks(l) - ticks(u)) / (60 * kTicksPerSecond);
  return minutes == -(static_cast<long long>(w.Bias) + w.DaylightBias) ? TIME_ZONE_ID_DAYLIGHT
                                                                       : TIME_ZONE_ID_STANDARD;
}

}  // namespace

bool Win32Zone::UseRuleForProcess(const std::string& rule) {
  if (rule.empty()) {
    ProcessRule().reset();
    return true;
  }
  ::SYSTEMTIME now{};
  ::GetSystemTime(&now);
  const std::optional<TIME_ZONE_INFORMATION> parsed = ParsePosixZoneRule(rule, now.wYear);
  if (!parsed) return false;
  ProcessRule() = ToWindows(*parsed);
  return true;
}

std::uint32_t Win32Zone::GetTimeZoneInformation(TIME_ZONE_INFORMATION& tzi) {
  ::TIME_ZONE_INFORMATION w{};
  const DWORD id = ProcessRule() ? StateNow(w = *ProcessRule()) : ::GetTimeZoneInformation(&w);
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
  const ::TIME_ZONE_INFORMATION w = ToWindows(tzi);
  const ::SYSTEMTIME u = ToWindows(universal);
  ::SYSTEMTIME l{};
  if (::SystemTimeToTzSpecificLocalTime(&w, &u, &l) == 0) return false;
  local = FromWindows(l);
  return true;
}

}  // namespace platform
