#pragma once
// Small drawing helpers shared by the picture generators: colours as doubles
// 0..255, smooth steps, packing into 0xRRGGBB and 0xAARRGGBB.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace resources::raster {

struct Colour {
  double r = 0.0, g = 0.0, b = 0.0;  // 0 ... 255
};

inline Colour operator*(Colour c, double f) { return {c.r * f, c.g * f, c.b * f}; }
inline Colour operator+(Colour a, Colour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

// a at t = 0, b at t = 1.
inline Colour Mix(Colour a, Colour b, double t) { return a * (1.0 - t) + b * t; }

// 0 below edge0, 1 above edge1, a smooth cubic between (edge0 > edge1 reverses).
inline double SmoothStep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

inline std::uint32_t Channel(double v) {
  return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 255.0)));
}

inline std::uint32_t PackRgb(Colour c) { return Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b); }

// A colour with coverage alpha 0 ... 1 (the colour not premultiplied).
inline std::uint32_t PackArgb(Colour c, double alpha) {
  return Channel(alpha * 255.0) << 24 | PackRgb(c);
}

}  // namespace resources::raster
