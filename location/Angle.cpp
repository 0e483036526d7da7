#include "location/Angle.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace location {

double ParseAngle(std::string_view text) {
  // A bounded copy: the scan below never reads past the terminator.
  const std::string s(text.substr(0, text.find('\0')));
  std::size_t pos = 0;
  double sign = 1.0;
  while (pos < s.size() && s[pos] == ' ') ++pos;
  if (pos < s.size() && s[pos] == '+') ++pos;
  if (pos < s.size() && s[pos] == '-') {
    sign = -1.0;
    ++pos;
  }
  int degrees = 0;
  int minutes = 0;
  double seconds = 0.0;
  const int fields = std::sscanf(s.c_str() + pos, "%3d:%2d:%2lf", &degrees, &minutes, &seconds);
  if (fields < 2) return 0.0;
  if (fields < 3) seconds = 0.0;
  // Two characters of "%2lf" cannot hold an infinity or NaN ("in" and "na"
  // do not scan), so the result is always finite.
  return sign * (std::abs(degrees) + minutes / 60.0 + seconds / 3600.0);
}

}  // namespace location
