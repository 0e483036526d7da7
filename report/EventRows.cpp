#include "report/EventRows.h"

#include <cmath>

#include "i18n/Messages.h"
#include "report/Formats.h"
#include "report/RowBuilder.h"

namespace report {
namespace {

// "Rises %s, Transit %s, Sets %s" into 96 bytes.
std::string EventTimesText(const std::string& rise, const std::string& transit, const std::string& set) {
  // TRANSLATORS: the rise, transit and set row: "Rises 4:41, Transit 8:33, Sets 12:18".
  return RowBuilder<96>()
      .Put(i18n::Tr("Rises"))
      .Put(' ')
      .Put(rise.c_str())
      .Put(", ")
      .Put(i18n::Tr("Transit"))
      .Put(' ')
      .Put(transit.c_str())
      .Put(", ")
      .Put(i18n::Tr("Sets"))
      .Put(' ')
      .Put(set.c_str())
      .Str();
}

}  // namespace

std::string FormatEventTimesRow(const astro::BodyEvents& body, double zoneHours) {
  return EventTimesText(FormatClockHours(body.riseTime, zoneHours),
                        FormatClockHours(body.transitTime, zoneHours),
                        FormatClockHours(body.setTime, zoneHours));
}

std::string FormatPlaceClockHours(double hours, double jd0, const astro::CalendarDate& day,
                                  const PlaceClock& clock) {
  if (hours <= kNeverReaches || hours >= kStaysAbove || hours > 99.0)
    return FormatClockHours(hours, 0.0);  // the marker texts
  const LocalReading r = ReadClockAt(clock, jd0 + hours / 24.0, true);
  const auto noon = [](const astro::CalendarDate& d) {
    return astro::CalendarToJulian(d.year, d.month - 1, d.day, 12, 0, 0);
  };
  const long days = std::lround(noon(r.date) - noon(day));
  long minutes = (r.hour * 60L + r.minute) + days * 1440L;
  const char* sign = "";
  if (minutes < 0) {
    sign = "-";
    minutes = -minutes;
  }
  // "%s%ld:%02ld"
  return RowBuilder<48>().Put(sign).Int(minutes / 60).Put(':').Int(minutes % 60, 2, '0').Str();
}

std::string FormatEventTimesRow(const astro::BodyEvents& body, double jd0,
                                const astro::CalendarDate& day, const PlaceClock& clock) {
  return EventTimesText(FormatPlaceClockHours(body.riseTime, jd0, day, clock),
                        FormatPlaceClockHours(body.transitTime, jd0, day, clock),
                        FormatPlaceClockHours(body.setTime, jd0, day, clock));
}

std::string FormatMoonPositionRow(const astro::BodyEvents& moon) {
  // Each number as "%.4lf" / "%.8lf" into its own 48 bytes, then
  // "Azimuth %s, Altitude %s, SD %s" into 192.
  return RowBuilder<192>()
      .Put(i18n::Tr("Azimuth"))
      .Put(' ')
      .Put(RowBuilder<48>().Fixed(moon.azimuth, 4).View())
      .Put(", ")
      .Put(i18n::Tr("Altitude"))
      .Put(' ')
      .Put(RowBuilder<48>().Fixed(moon.altitude, 4).View())
      .Put(", ")
      // TRANSLATORS: the Moon's semi-diameter, degrees, abbreviated.
      .Put(i18n::Tr("SD"))
      .Put(' ')
      .Put(RowBuilder<48>().Fixed(moon.topoSemiDiameter, 8).View())
      .Str();
}

std::string FormatDayLengthRow(double dayLengthHours) {
  const int hours = static_cast<int>(dayLengthHours);
  const int minutes = static_cast<int>((dayLengthHours - hours) * 60.0);
  // "%2d hours %2d minutes"
  return RowBuilder<48>()
      .Int(hours, 2)
      .Put(' ')
      .Put(i18n::TrC("day length", "hours"))
      .Put(' ')
      .Int(minutes, 2)
      .Put(' ')
      .Put(i18n::TrC("day length", "minutes"))
      .Str();
}

std::string FormatSunPositionRow(const astro::BodyEvents& sun) {
  // "%.4lf" into 48 bytes each, then "Azimuth %s, Altitude %s" into 128.
  return RowBuilder<128>()
      .Put(i18n::Tr("Azimuth"))
      .Put(' ')
      .Put(RowBuilder<48>().Fixed(sun.azimuth, 4).View())
      .Put(", ")
      .Put(i18n::Tr("Altitude"))
      .Put(' ')
      .Put(RowBuilder<48>().Fixed(sun.altitude, 4).View())
      .Str();
}

}  // namespace report
