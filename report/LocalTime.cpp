#include "report/LocalTime.h"

#include <cstdint>

#include "astro/Calendar.h"
#include "platform/FileTime.h"
#include "report/RowBuilder.h"

namespace report {
namespace {

constexpr std::uint16_t kLastRejectedYear = 1600;
constexpr std::int64_t kTicksPerMinuteOfBias = -60 * platform::kTicksPerSecond;  // local = UT - bias
constexpr int kDaysPerWeek = 7;

// Places a yearly rule (wYear 0) in `year`: the wDay-th wDayOfWeek of the
// month (5 = the last one), from noon of the month's first day. An absolute
// date is left as it is. False for a weekday no week has.
bool ResolveTransition(platform::SYSTEMTIME& date, int year) {
  if (date.wYear != 0) return true;
  if (date.wDayOfWeek >= kDaysPerWeek) return false;
  date.wYear = static_cast<std::uint16_t>(year);
  double j = astro::CalendarToJulian(year, date.wMonth - 1, 1, 12, 0, 0);
  while (astro::JulianToWeekday(j) != date.wDayOfWeek) j += 1.0;
  const int month = astro::JulianToCalendar(j).month;
  for (int i = 1; i < date.wDay; ++i) {
    j += kDaysPerWeek;
    if (astro::JulianToCalendar(j).month != month) {
      j -= kDaysPerWeek;
      break;
    }
  }
  date.wDay = static_cast<std::uint16_t>(astro::JulianToCalendar(j).day);
  return true;
}

std::int64_t Ticks(const platform::FILETIME& ft) {
  return static_cast<std::int64_t>(platform::FileTimeTicks(ft));  // below 2^63 by construction
}

// "%02d:%02d%s%2d %s %d": the clock time, `between` ("  " or " UTC "), the
// day, the month's name and the year.
std::string FormatEventText(TextRing& ring, int hour, int minute, std::string_view between, int day,
                            int month, int year) {
  return RowBuilder<96>()
      .Int(hour, 2, '0')
      .Put(':')
      .Int(minute, 2, '0')
      .Put(between)
      .Int(day, 2)
      .Put(' ')
      .Put(ring.LoadText(text::kMonthBase + month))
      .Put(' ')
      .Int(year)
      .Str();
}

std::string FormatEventTime(TextRing& ring, double jd, std::string_view between) {
  const astro::CalendarDate d = astro::JulianToCalendar(jd);
  const astro::TimeOfDay t = astro::JulianToTimeOfDay(jd);
  return FormatEventText(ring, t.hour, t.minute, between, d.day, d.month, d.year);
}

}  // namespace

int UtcToZoneLocal(const platform::TIME_ZONE_INFORMATION& zone, const platform::SYSTEMTIME& universal,
                   platform::SYSTEMTIME& local) {
  if (universal.wYear <= kLastRejectedYear) return 0;
  platform::TIME_ZONE_INFORMATION copy = zone;
  std::int64_t totalBias = copy.Bias;
  platform::FILETIME u;
  if (!platform::SystemTimeToFileTime(universal, u)) return 0;

  if (copy.DaylightDate.wMonth != 0 && copy.StandardDate.wMonth != 0) {
    if (!ResolveTransition(copy.DaylightDate, universal.wYear)) return 0;
    if (!ResolveTransition(copy.StandardDate, universal.wYear)) return 0;
    platform::FILETIME d, s;
    if (!platform::SystemTimeToFileTime(copy.DaylightDate, d)) return 0;
    if (!platform::SystemTimeToFileTime(copy.StandardDate, s)) return 0;
    const bool southern = platform::CompareFileTime(s, d) < 0;
    const platform::FILETIME& lo = southern ? s : d;
    const platform::FILETIME& hi = southern ? d : s;
    const bool inside = platform::CompareFileTime(u, lo) > 0 && platform::CompareFileTime(u, hi) <= 0;
    const bool daylight = southern ? !inside : inside;
    totalBias += daylight ? copy.DaylightBias : copy.StandardBias;
  }

  // Two 32-bit biases times 6e8 stay far inside 64 bits; the sum with U is
  // checked, a file time holding at most 2^63 - 1 ticks.
  std::int64_t l = 0;
  if (__builtin_add_overflow(Ticks(u), totalBias * kTicksPerMinuteOfBias, &l)) return 0;
  if (l < 0) return 0;
  platform::FileTimeToSystemTime(platform::FileTimeFromTicks(static_cast<std::uint64_t>(l)), local);
  return 1;
}

std::optional<platform::SYSTEMTIME> LocalTimeOfInstant(double jd,
                                                       const platform::TIME_ZONE_INFORMATION& zone,
                                                       platform::SystemZone& system) {
  const astro::CalendarDate date = astro::JulianToCalendar(jd);
  // A year the record's 16-bit field cannot hold would wrap into a valid one.
  if (date.year < 0 || date.year > UINT16_MAX) return std::nullopt;
  const astro::TimeOfDay time = astro::JulianToTimeOfDay(jd);
  platform::SYSTEMTIME universal;
  universal.wYear = static_cast<std::uint16_t>(date.year);
  universal.wMonth = static_cast<std::uint16_t>(date.month);
  universal.wDay = static_cast<std::uint16_t>(date.day);
  universal.wHour = static_cast<std::uint16_t>(time.hour);
  universal.wMinute = static_cast<std::uint16_t>(time.minute);
  universal.wSecond = static_cast<std::uint16_t>(time.second);
  universal.wDayOfWeek = static_cast<std::uint16_t>(astro::JulianToWeekday(jd));
  universal.wMilliseconds = 0;
  platform::SYSTEMTIME local;
  if (system.SystemTimeToTzSpecificLocalTime(zone, universal, local)) return local;
  if (UtcToZoneLocal(zone, universal, local) != 0) return local;
  return std::nullopt;
}

std::string FormatLocalEventTime(TextRing& ring, double jd) {
  return FormatEventTime(ring, jd, "  ");  // "%02d:%02d  %2d %s %d"
}

std::string FormatUtcEventTime(TextRing& ring, double jd) {
  return FormatEventTime(ring, jd, " UTC ");  // "%02d:%02d UTC %2d %s %d"
}

std::string FormatPlaceEventTime(TextRing& ring, const PlaceClock& clock, double jd) {
  const LocalReading r = ReadClockAt(clock, jd);
  return FormatEventText(ring, r.hour, r.minute, "  ", r.date.day, r.date.month, r.date.year);
}

double PlaceLocalJulian(const PlaceClock& clock, double jd) {
  const std::int32_t offset = clock.history.At(JulianToUnixSeconds(jd)).utcOffsetSeconds;
  return jd + WholeMinuteOffset(offset) / 1440.0;
}

}  // namespace report
