#include "platform/PosixZone.h"

#include <time.h>

#include <cstdlib>
#include <ctime>

#include "platform/FileTime.h"
#include "platform/PosixZoneDatabase.h"

namespace platform {
namespace {

constexpr const char* kLocalZoneFile = "/etc/localtime";

std::string ZoneFilePath(const std::string& name) {
  if (name.empty()) return kLocalZoneFile;
  if (name[0] == '/') return name;
  return ZoneFileDirectory() + "/" + name;
}

// The rule string of the process's zone, or nullopt when none can be found.
std::optional<std::string> CurrentZoneRule() {
  const char* tz = std::getenv("TZ");
  if (tz == nullptr) {
    const std::optional<std::string> file = ReadZoneFileAt(kLocalZoneFile);
    if (!file) return std::string("UTC0");  // no zone configured: universal time
    return ZoneFileFooter(*file);
  }
  std::string name(tz);
  if (name.empty()) return std::string("UTC0");
  const bool fileOnly = name[0] == ':';
  if (fileOnly) name.erase(0, 1);
  if (const std::optional<std::string> file = ReadZoneFileAt(ZoneFilePath(name))) {
    if (std::optional<std::string> footer = ZoneFileFooter(*file)) return footer;
  }
  if (fileOnly) return std::nullopt;
  return name;
}

int UniversalYearNow() {
  const time_t now = time(nullptr);
  std::tm t{};
  gmtime_r(&now, &t);
  return t.tm_year + 1900;
}

}  // namespace

std::uint32_t PosixZone::GetTimeZoneInformation(TIME_ZONE_INFORMATION& tzi) {
  tzset();
  const time_t now = time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);

  const std::optional<std::string> rule = CurrentZoneRule();
  std::optional<TIME_ZONE_INFORMATION> parsed;
  if (rule) parsed = ParsePosixZoneRule(*rule, UniversalYearNow());
  if (!parsed) {
    // No readable rules: the offset in force now, without daylight saving.
    tzi = TIME_ZONE_INFORMATION{};
    tzi.Bias = static_cast<std::int32_t>(-t.tm_gmtoff / 60);
    return TIME_ZONE_ID_UNKNOWN;
  }
  tzi = *parsed;
  if (tzi.DaylightDate.wMonth == 0 || tzi.StandardDate.wMonth == 0) return TIME_ZONE_ID_UNKNOWN;
  return t.tm_isdst > 0 ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
}

bool PosixZone::SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION&,
                                                const SYSTEMTIME& universal, SYSTEMTIME& local) {
  if (universal.wYear < kFirstFileTimeYear || universal.wYear > kLastFileTimeYear) return false;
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
  const long year = static_cast<long>(l.tm_year) + 1900;
  if (year < kFirstFileTimeYear || year > kLastFileTimeYear) return false;
  local.wYear = static_cast<std::uint16_t>(year);
  local.wMonth = static_cast<std::uint16_t>(l.tm_mon + 1);
  local.wDay = static_cast<std::uint16_t>(l.tm_mday);
  local.wDayOfWeek = static_cast<std::uint16_t>(l.tm_wday);
  local.wHour = static_cast<std::uint16_t>(l.tm_hour);
  local.wMinute = static_cast<std::uint16_t>(l.tm_min);
  local.wSecond = static_cast<std::uint16_t>(l.tm_sec > 59 ? 59 : l.tm_sec);
  local.wMilliseconds = universal.wMilliseconds;
  return true;
}

}  // namespace platform
