#pragma once
// The constants every layer shares, written once: the angle units and the
// standard epoch. Header only, standard library only: the lowest layer,
// included by astro/, ephemeris/, location/ and resources/ alike. The
// design's own constants stay beside the rows that need their exact values.

#include <numbers>

namespace constants {

inline constexpr double kDegToRad = 0.017453292519943295;  // radians per degree
inline constexpr double kRadToDeg = 57.29577951308232;     // degrees per radian
static_assert(kDegToRad == std::numbers::pi / 180.0, "pi/180 to the last bit");
static_assert(kRadToDeg == 180.0 / std::numbers::pi, "180/pi to the last bit");

inline constexpr double kJ2000 = 2451545.0;  // JD of the epoch J2000.0, 2000 January 1, 12:00

}  // namespace constants
