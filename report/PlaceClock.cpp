#include "report/PlaceClock.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "location/CityTable.h"
#include "location/Place.h"
#include "location/ZoneTable.h"
#include "report/SafeText.h"

namespace report {
namespace {

constexpr double kUnixEpochJd = 2440587.5;  // JD of 1970-01-01 00:00 UT
constexpr std::int64_t kSecondsPerDay = 86400;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Local seconds since 1970 on the clock's reading of `jd`.
std::int64_t LocalSeconds(const PlaceClock& clock, double jd, platform::ZoneOffset& offset) {
  const std::int64_t u = JulianToUnixSeconds(jd);
  offset = clock.history.At(u);
  return u + offset.utcOffsetSeconds;
}

}  // namespace

std::int64_t JulianToUnixSeconds(double jd) {
  return static_cast<std::int64_t>(std::llround((jd - kUnixEpochJd) * 86400.0));
}

double UnixSecondsToJulian(std::int64_t seconds) {
  return kUnixEpochJd + static_cast<double>(seconds) / 86400.0;
}

PlaceClock CityClock(int row, platform::ZoneDatabase& database) {
  const location::CityRecord& city = location::kCityTable[static_cast<std::size_t>(row)];
  PlaceClock clock;
  clock.zoneName = city.zoneName;
  if (const std::optional<std::string> file = database.ReadZoneFile(city.zoneName)) {
    if (std::optional<platform::ZoneHistory> history = platform::ZoneHistory::FromZoneFile(*file)) {
      clock.history = std::move(*history);
      clock.source = "the system's zone database";
      clock.environment = city.zoneName;
      return clock;
    }
  }
  // The table's rules are generated from tzdata, so they always read.
  clock.history = platform::ZoneHistory::FromRule(*platform::ReadPosixZoneRule(city.zoneRule));
  clock.source = "the built-in rule";
  clock.environment = city.zoneRule;
  return clock;
}

std::optional<PlaceClock> ZoneClock(std::string_view text, platform::ZoneDatabase& database) {
  PlaceClock clock;
  clock.zoneName = std::string(text);
  clock.environment = std::string(text);
  if (platform::IsZoneName(text)) {
    if (const std::optional<std::string> file = database.ReadZoneFile(text)) {
      if (std::optional<platform::ZoneHistory> history = platform::ZoneHistory::FromZoneFile(*file)) {
        clock.history = std::move(*history);
        clock.source = "the system's zone database";
        return clock;
      }
    }
    // No database (Windows) or no such file: a zone of the city table
    // still has its rule of today.
    for (const location::CityRecord& city : location::kCityTable) {
      if (text != city.zoneName) continue;
      if (std::optional<platform::PosixZoneRule> rule = platform::ReadPosixZoneRule(city.zoneRule)) {
        clock.history = platform::ZoneHistory::FromRule(std::move(*rule));
        clock.environment = city.zoneRule;
        clock.source = "the built-in rule of today";
        return clock;
      }
    }
  }
  std::optional<platform::PosixZoneRule> rule = platform::ReadPosixZoneRule(text);
  if (!rule) return std::nullopt;
  clock.history = platform::ZoneHistory::FromRule(std::move(*rule));
  clock.source = "a POSIX rule";
  return clock;
}

PlaceClock FixedClock(double zoneHours) {
  const std::int32_t offset = static_cast<std::int32_t>(std::lround(-zoneHours * 3600.0));
  PlaceClock clock;
  clock.zoneName = OffsetLabel(offset);
  clock.source = "the fixed offset of the zone row";
  const int a = std::abs(offset) / 60;
  char text[48];
  // POSIX counts the offset west positive: "<+0530>-5:30".
  std::snprintf(text, sizeof text, "<%c%02d%02d>%s%d:%02d", offset < 0 ? '-' : '+', a / 60, a % 60,
                offset > 0 ? "-" : "", a / 60, a % 60);
  clock.environment = text;
  clock.history = platform::ZoneHistory::Fixed(offset, "");
  return clock;
}

PlaceClock ClockOfPlace(const location::ObserverLocation& place, const PlaceClock* given,
                        platform::ZoneDatabase& database) {
  if (place.cityIndex >= 0 && place.cityIndex < location::kCityCount)
    return CityClock(place.cityIndex, database);
  if (given != nullptr) return *given;
  const int row = place.zoneIndex >= 0 && place.zoneIndex < location::kZoneCount ? place.zoneIndex : 0;
  return FixedClock(location::kTimeZoneTable[static_cast<std::size_t>(row)].hours);
}

LocalReading ReadClockAt(const PlaceClock& clock, double jd, bool roundToMinute) {
  LocalReading r;
  std::int64_t local = LocalSeconds(clock, jd, r.offset);
  if (roundToMinute) local = FloorDiv(local + 30, 60) * 60;
  const std::int64_t days = FloorDiv(local, kSecondsPerDay);
  const std::int64_t inDay = local - days * kSecondsPerDay;
  const double noon = kUnixEpochJd + static_cast<double>(days) + 0.5;
  r.date = astro::JulianToCalendar(noon);
  r.weekday = astro::JulianToWeekday(noon);
  r.hour = static_cast<int>(inDay / 3600);
  r.minute = static_cast<int>(inDay / 60 % 60);
  r.second = static_cast<int>(inDay % 60);
  return r;
}

double LocalDayStart(const PlaceClock& clock, const astro::CalendarDate& date) {
  const double localMidnight = astro::CalendarToJulian(date.year, date.month - 1, date.day, 0, 0, 0);
  const std::int64_t local = JulianToUnixSeconds(localMidnight);
  return UnixSecondsToJulian(clock.history.FirstInstantAtOrAfterLocal(local));
}

astro::CalendarDate NextDate(const astro::CalendarDate& date) {
  const double noon = astro::CalendarToJulian(date.year, date.month - 1, date.day, 12, 0, 0);
  return astro::JulianToCalendar(noon + 1.0);
}

std::int32_t WholeMinuteOffset(std::int32_t s) {
  return static_cast<std::int32_t>(-FloorDiv(-static_cast<std::int64_t>(s), 60));
}

std::string IsoYear(int year) {
  char text[16];
  if (year >= 0 && year <= 9999) std::snprintf(text, sizeof text, "%04d", year);
  else std::snprintf(text, sizeof text, "%c%04d", year < 0 ? '-' : '+', std::abs(year));
  return text;
}

std::string OffsetLabel(std::int32_t seconds) {
  const std::int32_t m = WholeMinuteOffset(seconds);
  const int a = std::abs(m);
  const std::int32_t s = m;
  char text[24];
  if (a % 60 == 0) std::snprintf(text, sizeof text, "UTC%c%d", s < 0 ? '-' : '+', a / 60);
  else std::snprintf(text, sizeof text, "UTC%c%d:%02d", s < 0 ? '-' : '+', a / 60, a % 60);
  return text;
}

std::string IsoOffset(std::int32_t seconds) {
  const std::int32_t s = WholeMinuteOffset(seconds);
  const int a = std::abs(s);
  char text[16];
  std::snprintf(text, sizeof text, "%c%02d:%02d", s < 0 ? '-' : '+', a / 60, a % 60);
  return text;
}

std::string IsoLocalTime(const PlaceClock& clock, double jd) {
  // ISO 8601 offsets have whole minutes: a local mean time such as Berlin's
  // +0:53:28 before 1893 is written with its offset rounded up to the
  // minute (WholeMinuteOffset) and the clock reading to match, so the text
  // names the exact instant and a local midnight keeps its date.
  const std::int64_t u = JulianToUnixSeconds(jd);
  const platform::ZoneOffset offset = clock.history.At(u);
  const std::int32_t minutes = WholeMinuteOffset(offset.utcOffsetSeconds);
  const PlaceClock rounded{"", "", "", platform::ZoneHistory::Fixed(minutes * 60, "")};
  LocalReading r = ReadClockAt(rounded, jd);
  r.offset = offset;
  r.offset.utcOffsetSeconds = minutes * 60;
  char text[64];
  std::snprintf(text, sizeof text, "%s-%02d-%02dT%02d:%02d:%02d%s", IsoYear(r.date.year).c_str(),
                r.date.month, r.date.day, r.hour, r.minute, r.second,
                IsoOffset(r.offset.utcOffsetSeconds).c_str());
  return text;
}

std::string IsoUniversalTime(double jd) {
  static const PlaceClock kUniversal{"UTC", "", "UTC0", platform::ZoneHistory()};
  const LocalReading r = ReadClockAt(kUniversal, jd);
  char text[64];
  std::snprintf(text, sizeof text, "%s-%02d-%02dT%02d:%02d:%02dZ", IsoYear(r.date.year).c_str(),
                r.date.month, r.date.day, r.hour, r.minute, r.second);
  return text;
}

std::string ClockLabel(const platform::ZoneOffset& offset) {
  const std::string a = ZoneAbbreviation(offset.abbreviation);
  const bool plain = a.size() >= 2 && a.size() <= kMaxClockLabelAbbreviation;
  return plain ? a : OffsetLabel(offset.utcOffsetSeconds);
}

std::string ZoneLabel(const platform::ZoneOffset& offset) {
  // Through the one safe path: an abbreviation of other bytes is left out.
  const std::string a = ZoneAbbreviation(offset.abbreviation);
  const bool numeric = a.empty() || a[0] == '+' || a[0] == '-';
  if (numeric) return OffsetLabel(offset.utcOffsetSeconds);
  return a + ", " + OffsetLabel(offset.utcOffsetSeconds);
}

}  // namespace report
