#include "location/PlaceText.h"

#include <cmath>
#include <cstdio>

namespace location {

std::string FormatHemisphereAngle(double degrees, bool latitude) {
  char hemisphere = 0;
  if (latitude) hemisphere = degrees < 0.0 ? 'S' : 'N';
  else hemisphere = degrees > 0.0 ? 'W' : 'E';
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f%c", std::fabs(degrees), hemisphere);
  return buffer;
}

std::string FormatUtcOffset(double zoneHours) {
  const long minutes = std::lround(-zoneHours * 60.0);
  const long magnitude = std::labs(minutes);
  char buffer[32];
  if (magnitude % 60 == 0)
    std::snprintf(buffer, sizeof buffer, "UTC%c%ld", minutes < 0 ? '-' : '+', magnitude / 60);
  else
    std::snprintf(buffer, sizeof buffer, "UTC%c%ld:%02ld", minutes < 0 ? '-' : '+', magnitude / 60,
                  magnitude % 60);
  return buffer;
}

}  // namespace location
