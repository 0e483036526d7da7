#include "report/EventRows.h"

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
