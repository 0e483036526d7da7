#include "resources/MoonSurface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "constants/Constants.h"
#include "resources/Raster.h"

namespace resources {
namespace {

inline constexpr double kEdge = 2.0;    // degrees: half the soft edge of a mare patch
inline constexpr double kWobble = 2.0;  // degrees: largest shift of an edge by noise

// A dark patch of a mare: centre, angular radius and how dark it gets.
struct Patch {
  double latitude;   // degrees, north positive
  double longitude;  // degrees, east positive (towards Mare Crisium)
  double radius;     // degrees of arc on the lunar sphere
  double depth;      // 0 ... 1, share of the full mare darkening
};

// The near-side maria as overlapping round patches at their approximate
// selenographic places; large or irregular maria take several.
inline constexpr std::array<Patch, 45> kMaria{{
    {33.0, -16.0, 17.0, 1.00},   // Imbrium
    {41.0, -27.0, 10.0, 1.00},   // Imbrium, north-west
    {44.5, -31.5, 5.0, 0.95},    // Sinus Iridum
    {24.0, -8.0, 7.0, 0.90},     // Imbrium, south-east
    {38.0, 5.0, 4.5, 0.80},      // the gap towards Serenitatis
    {28.0, 17.5, 11.0, 0.95},    // Serenitatis
    {8.5, 31.0, 11.5, 1.00},     // Tranquillitatis
    {1.5, 23.5, 7.0, 1.00},      // Tranquillitatis, south-west bay
    {16.0, 26.0, 6.5, 0.95},     // Tranquillitatis, towards Serenitatis
    {3.0, 40.0, 6.0, 0.90},      // Tranquillitatis, east
    {17.0, 59.0, 8.0, 1.00},     // Crisium
    {-6.0, 51.0, 9.5, 0.85},     // Fecunditatis
    {-14.0, 50.0, 6.0, 0.80},    // Fecunditatis, south
    {-15.0, 35.0, 5.5, 0.85},    // Nectaris
    {-7.0, 34.0, 4.0, 0.70},     // between Nectaris and Tranquillitatis
    {-21.0, -16.5, 10.0, 0.85},  // Nubium
    {-13.0, -13.0, 6.0, 0.75},   // Nubium, north
    {-10.0, -23.0, 6.0, 0.80},   // Cognitum
    {-24.5, -38.5, 6.5, 0.95},   // Humorum
    {28.0, -57.0, 13.0, 0.95},   // Procellarum, north
    {12.0, -57.0, 12.0, 0.95},   // Procellarum, west
    {0.0, -50.0, 10.0, 0.95},    // Procellarum, south-west
    {-9.0, -44.0, 8.0, 0.85},    // Procellarum, south
    {40.0, -50.0, 10.0, 0.90},   // Procellarum, north
    {22.0, -44.0, 10.0, 0.95},   // Procellarum, middle
    {6.0, -40.0, 9.0, 0.85},     // Procellarum, around Kepler
    {-2.0, -32.0, 6.0, 0.75},    // Procellarum, towards Cognitum
    {30.0, -38.0, 9.0, 0.95},    // Procellarum, joining Imbrium
    {50.0, -58.0, 6.0, 0.80},    // Procellarum, north-west end
    {7.5, -28.0, 6.0, 0.65},     // Insularum
    {13.0, 4.0, 4.5, 0.80},      // Vaporum
    {2.0, 1.0, 3.5, 0.60},       // Sinus Medii
    {56.0, -45.0, 6.0, 0.85},    // Frigoris, west
    {57.0, -33.0, 6.0, 0.85},    // Frigoris
    {58.0, -21.0, 6.0, 0.90},    // Frigoris
    {57.5, -9.0, 6.0, 0.90},     // Frigoris
    {57.0, 3.0, 6.0, 0.85},      // Frigoris
    {56.0, 15.0, 5.5, 0.85},     // Frigoris
    {55.0, 27.0, 5.5, 0.80},     // Frigoris, east
    {54.0, 39.0, 5.0, 0.70},     // Frigoris, east end
    {47.0, 26.0, 4.0, 0.60},     // Lacus Somniorum area
    {-24.0, -3.0, 3.5, 0.45},    // a small dark floor south of Nubium
    {-45.0, 85.0, 8.0, 0.55},    // Australe, at the south-east limb
    {10.0, 86.0, 7.0, 0.60},     // Marginis and Smythii, at the east limb
    {-3.0, 86.0, 6.0, 0.60},
}};

// A bright crater: its halo and its rays.
struct Crater {
  double latitude;     // degrees
  double longitude;    // degrees, east positive
  double halo;         // width of the bright halo, disc radii
  double brightness;   // added albedo at the centre
  int rays;            // number of rays, 0 for none
  double rayLength;    // disc radii
  double rayStrength;  // added albedo near the crater
  std::uint32_t seed;
};

inline constexpr std::array<Crater, 5> kCraters{{
    {-43.3, -11.4, 0.035, 0.30, 14, 1.05, 0.12, 7u},  // Tycho
    {9.6, -20.1, 0.045, 0.22, 11, 0.30, 0.10, 13u},   // Copernicus
    {8.1, -38.0, 0.030, 0.16, 8, 0.20, 0.07, 29u},    // Kepler
    {23.7, -47.4, 0.018, 0.35, 0, 0.0, 0.0, 0u},      // Aristarchus
    {16.1, 46.8, 0.020, 0.18, 5, 0.15, 0.05, 41u},    // Proclus
}};

struct Vec {
  double x, y, z;
};

double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The point of the unit sphere at a selenographic latitude and east longitude.
Vec Selenographic(double latitudeDeg, double longitudeDeg) {
  const double b = latitudeDeg * constants::kDegToRad, l = longitudeDeg * constants::kDegToRad;
  return {std::cos(b) * std::sin(l), std::sin(b), std::cos(b) * std::cos(l)};
}

// The visible surface point behind disc point (x, y).
Vec SurfacePoint(double x, double y) {
  const double rr = x * x + y * y;
  if (rr >= 1.0) {
    const double s = 1.0 / std::sqrt(rr);
    return {x * s, y * s, 0.0};
  }
  return {x, y, std::sqrt(1.0 - rr)};
}

// A fixed integer hash to 0 ... 1, the same on every machine.
double Hash(int i, int j, int k, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<std::uint32_t>(i) * 0x85EBCA6Bu;
  h = (h ^ (h >> 13)) * 0xC2B2AE35u;
  h ^= static_cast<std::uint32_t>(j) * 0x27D4EB2Fu;
  h = (h ^ (h >> 15)) * 0x165667B1u;
  h ^= static_cast<std::uint32_t>(k) * 0x9E3779B1u;
  h = (h ^ (h >> 16)) * 0x85EBCA77u;
  h ^= h >> 13;
  return (h & 0xFFFFFFu) / 16777215.0;
}

// Smooth value noise 0 ... 1 over space.
double Noise(Vec p, double frequency, std::uint32_t seed) {
  const double fx = p.x * frequency + 17.0, fy = p.y * frequency + 17.0, fz = p.z * frequency + 17.0;
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy)),
            iz = static_cast<int>(std::floor(fz));
  auto fade = [](double t) { return t * t * (3.0 - 2.0 * t); };
  const double tx = fade(fx - ix), ty = fade(fy - iy), tz = fade(fz - iz);
  double value = 0.0;
  for (int dz = 0; dz <= 1; ++dz)
    for (int dy = 0; dy <= 1; ++dy)
      for (int dx = 0; dx <= 1; ++dx) {
        const double w = (dx ? tx : 1.0 - tx) * (dy ? ty : 1.0 - ty) * (dz ? tz : 1.0 - tz);
        value += w * Hash(ix + dx, iy + dy, iz + dz, seed);
      }
  return value;
}

// Three octaves of noise, -0.5 ... 0.5.
double Fractal(Vec p, double frequency, std::uint32_t seed) {
  return (Noise(p, frequency, seed) * 0.57 + Noise(p, frequency * 2.1, seed + 1) * 0.29 +
          Noise(p, frequency * 4.3, seed + 2) * 0.14) -
         0.5;
}

// The maria's and craters' centres as points of the sphere, computed once.
struct Centres {
  std::array<Vec, kMaria.size()> maria;
  std::array<double, kMaria.size()> reach;  // cosine of the largest distance a patch touches
  std::array<Vec, kCraters.size()> craters;
};

const Centres& FeatureCentres() {
  static const Centres centres = [] {
    Centres c{};
    for (std::size_t i = 0; i < kMaria.size(); ++i) {
      c.maria[i] = Selenographic(kMaria[i].latitude, kMaria[i].longitude);
      c.reach[i] = std::cos((kMaria[i].radius + kEdge + kWobble) * constants::kDegToRad);
    }
    for (std::size_t i = 0; i < kCraters.size(); ++i)
      c.craters[i] = Selenographic(kCraters[i].latitude, kCraters[i].longitude);
    return c;
  }();
  return centres;
}

// How much of the point lies in a mare, 0 ... 1: the patches joined, their
// edges made irregular by noise.
double MareCover(Vec v) {
  const Centres& centres = FeatureCentres();
  const double wobble = Fractal(v, 6.0, 101u) * 2.0 * kWobble;  // degrees added to each edge
  double clear = 1.0;
  for (std::size_t i = 0; i < kMaria.size(); ++i) {
    const double cosD = Dot(v, centres.maria[i]);
    if (cosD < centres.reach[i]) continue;  // too far to touch
    const Patch& m = kMaria[i];
    const double d = std::acos(std::clamp(cosD, -1.0, 1.0)) / constants::kDegToRad;
    const double inside = raster::SmoothStep(m.radius + kEdge, m.radius - kEdge, d + wobble);
    clear *= 1.0 - m.depth * inside;
  }
  return 1.0 - clear;
}

// The bright halo and rays of the craters at disc point (x, y).
double CraterLight(double x, double y, Vec v) {
  double light = 0.0;
  const Centres& centres = FeatureCentres();
  for (std::size_t i = 0; i < kCraters.size(); ++i) {
    const Crater& c = kCraters[i];
    const Vec centre = centres.craters[i];
    // Distances and bearings in the picture plane: rays run straight there.
    const double dx = x - centre.x, dy = y - centre.y;
    const double rho = std::sqrt(dx * dx + dy * dy);
    light += c.brightness * std::exp(-(rho * rho) / (c.halo * c.halo));
    if (c.rays == 0 || rho < 1e-9 || Dot(v, centre) < 0.0) continue;
    const double bearing = std::atan2(dy, dx);
    for (int k = 0; k < c.rays; ++k) {
      const double direction = 2.0 * std::numbers::pi * (k + 0.6 * Hash(k, 1, 0, c.seed)) / c.rays;
      const double length = c.rayLength * (0.45 + 0.55 * Hash(k, 2, 0, c.seed));
      double off = std::remainder(bearing - direction, 2.0 * std::numbers::pi);
      const double across = std::abs(off) * rho;  // distance from the ray's axis
      if (std::abs(off) > 1.2) continue;
      const double width = 0.012 + 0.02 * rho;
      if (across > 4.0 * width || rho >= length) continue;  // too far from this ray
      light += c.rayStrength * std::exp(-(across * across) / (width * width)) *
               std::max(0.0, 1.0 - rho / length);
    }
  }
  return light;
}

}  // namespace

double MoonAlbedo(double x, double y) {
  const Vec v = SurfacePoint(x, y);
  const double highland = 0.80 + 0.10 * Fractal(v, 9.0, 5u) + 0.05 * Fractal(v, 31.0, 9u);
  const double mare = 0.44 + 0.06 * Fractal(v, 12.0, 21u);
  const double albedo = highland + (mare - highland) * MareCover(v) + CraterLight(x, y, v);
  return std::clamp(albedo, 0.0, 1.0);
}

double LimbDarkening(double x, double y, double u) {
  const double mu = std::sqrt(std::max(0.0, 1.0 - x * x - y * y));
  return 1.0 - u * (1.0 - mu);
}

}  // namespace resources
