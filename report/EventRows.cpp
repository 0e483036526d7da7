#include "report/EventRows.h"

#include <cmath>
#include <cstdio>

#include "report/Formats.h"

namespace report {

std::string FormatEventTimesRow(const astro::BodyEvents& body, double zoneHours) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "Rises %s, Transit %s, Sets %s",
                FormatClockHours(body.riseTime, zoneHours).c_str(),
                FormatClockHours(body.transitTime, zoneHours).c_str(),
                FormatClockHours(body.setTime, zoneHours).c_str());
  return buffer;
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
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s%ld:%02ld", sign, minutes / 60, minutes % 60);
  return buffer;
}

std::string FormatEventTimesRow(const astro::BodyEvents& body, double jd0,
                                const astro::CalendarDate& day, const PlaceClock& clock) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "Rises %s, Transit %s, Sets %s",
                FormatPlaceClockHours(body.riseTime, jd0, day, clock).c_str(),
                FormatPlaceClockHours(body.transitTime, jd0, day, clock).c_str(),
                FormatPlaceClockHours(body.setTime, jd0, day, clock).c_str());
  return buffer;
}

std::string FormatMoonPositionRow(const astro::BodyEvents& moon) {
  char azimuth[48], altitude[48], semiDiameter[48], row[192];
  std::snprintf(azimuth, sizeof azimuth, "%.4lf", moon.azimuth);
  std::snprintf(altitude, sizeof altitude, "%.4lf", moon.altitude);
  std::snprintf(semiDiameter, sizeof semiDiameter, "%.8lf", moon.topoSemiDiameter);
  std::snprintf(row, sizeof row, "Azimuth %s, Altitude %s, SD %s", azimuth, altitude, semiDiameter);
  return row;
}

std::string FormatDayLengthRow(double dayLengthHours) {
  const int hours = static_cast<int>(dayLengthHours);
  const int minutes = static_cast<int>((dayLengthHours - hours) * 60.0);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%2d hours %2d minutes", hours, minutes);
  return buffer;
}

std::string FormatSunPositionRow(const astro::BodyEvents& sun) {
  char azimuth[48], altitude[48], row[128];
  std::snprintf(azimuth, sizeof azimuth, "%.4lf", sun.azimuth);
  std::snprintf(altitude, sizeof altitude, "%.4lf", sun.altitude);
  std::snprintf(row, sizeof row, "Azimuth %s, Altitude %s", azimuth, altitude);
  return row;
}

}  // namespace report
