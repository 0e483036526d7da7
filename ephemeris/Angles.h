#pragma once
// Angle helpers of the precise ephemeris.

#include <cmath>
#include <numbers>

#include "constants/Constants.h"

namespace ephemeris {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double Radians(double degrees) { return degrees * constants::kDegToRad; }
inline constexpr double Degrees(double radians) { return radians * constants::kRadToDeg; }

// Degrees reduced to [0, 360).
inline double Normalize360(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0.0) r += 360.0;
  return r >= 360.0 ? 0.0 : r;
}

// Degrees reduced to [-180, 180).
inline double Normalize180(double degrees) { return Normalize360(degrees + 180.0) - 180.0; }

struct Vector3 {
  double x = 0.0, y = 0.0, z = 0.0;
};
inline Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator*(double k, Vector3 a) { return {k * a.x, k * a.y, k * a.z}; }
inline double Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double Length(Vector3 a) { return std::sqrt(Dot(a, a)); }

}  // namespace ephemeris
