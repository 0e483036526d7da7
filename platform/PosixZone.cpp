#include "platform/PosixZone.h"

#include <time.h>

#include <ctime>

namespace platform {

std::uint32_t PosixZone::GetTimeZoneInformation(TIME_ZONE_INFORMATION& tzi) {
  tzset();
  const time_t now = time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  tzi = TIME_ZONE_INFORMATION{};
  tzi.Bias = static_cast<std::int32_t>(-t.tm_gmtoff / 60);
  if (t.tm_isdst > 0) {
    tzi.Bias += 60;
    tzi.DaylightBias = -60;
    return TIME_ZONE_ID_DAYLIGHT;
  }
  return TIME_ZONE_ID_STANDARD;
}

bool PosixZone::SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION&,
                                                const SYSTEMTIME& universal, SYSTEMTIME& local) {
  if (universal.wYear <= 1600) return false;
  std::tm u{};
  u.tm_year = universal.wYear - 1900;
  u.tm_mon = universal.wMonth - 1;
  u.tm_mday = universal.wDay;
  u.tm_hour = universal.wHour;
  u.tm_min = universal.wMinute;
  u.tm_sec = universal.wSecond;
  const time_t when = timegm(&u);
  tzset();
  std::tm l{};
  if (localtime_r(&when, &l) == nullptr) return false;
  local.wYear = static_cast<std::uint16_t>(l.tm_year + 1900);
  local.wMonth = static_cast<std::uint16_t>(l.tm_mon + 1);
  local.wDay = static_cast<std::uint16_t>(l.tm_mday);
  local.wDayOfWeek = static_cast<std::uint16_t>(l.tm_wday);
  local.wHour = static_cast<std::uint16_t>(l.tm_hour);
  local.wMinute = static_cast<std::uint16_t>(l.tm_min);
  local.wSecond = static_cast<std::uint16_t>(l.tm_sec);
  local.wMilliseconds = universal.wMilliseconds;
  return true;
}

}  // namespace platform
