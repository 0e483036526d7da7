#include "ephemeris/TimeScales.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace ephemeris {
namespace {

double Parabola(double year) {
  const double u = (year - 1820.0) / 100.0;
  return -20.0 + 32.0 * u * u;
}
double ParabolaSlope(double year) { return 64.0 * (year - 1820.0) / 10000.0; }

// Observed Delta T at the start of each year 2005 ... 2026, seconds (IERS).
constexpr double kFirstObservedYear = 2005.0;
constexpr std::array<double, 22> kObserved{64.69, 64.85, 65.15, 65.46, 65.78, 66.07, 66.32, 66.60,
                                           66.91, 67.28, 67.64, 68.10, 68.59, 68.97, 69.22, 69.36,
                                           69.36, 69.29, 69.20, 69.18, 69.14, 69.10};
constexpr double kLastObservedYear = kFirstObservedYear + static_cast<double>(kObserved.size() - 1);
constexpr double kParabolaFrom = 2200.0;

// Espenak and Meeus's polynomials, -500 ... 2005.
double EspenakMeeus(double y) {
  if (y < 500.0) {
    const double u = y / 100.0;
    return 10583.6 +
           u * (-1014.41 + u * (33.78311 + u * (-5.952053 + u * (-0.1798452 + u * (0.022174192 +
                                                                                   u * 0.0090316521)))));
  }
  if (y < 1600.0) {
    const double u = (y - 1000.0) / 100.0;
    return 1574.2 +
           u * (-556.01 + u * (71.23472 + u * (0.319781 + u * (-0.8503463 +
                                                               u * (-0.005050998 + u * 0.0083572073)))));
  }
  if (y < 1700.0) {
    const double t = y - 1600.0;
    return 120.0 + t * (-0.9808 + t * (-0.01532 + t / 7129.0));
  }
  if (y < 1800.0) {
    const double t = y - 1700.0;
    return 8.83 + t * (0.1603 + t * (-0.0059285 + t * (0.00013336 - t / 1174000.0)));
  }
  if (y < 1860.0) {
    const double t = y - 1800.0;
    return 13.72 + t * (-0.332447 +
                        t * (0.0068612 +
                             t * (0.0041116 +
                                  t * (-0.00037436 +
                                       t * (0.0000121272 + t * (-0.0000001699 + t * 0.000000000875))))));
  }
  if (y < 1900.0) {
    const double t = y - 1860.0;
    return 7.62 + t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174.0))));
  }
  if (y < 1920.0) {
    const double t = y - 1900.0;
    return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
  }
  if (y < 1941.0) {
    const double t = y - 1920.0;
    return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
  }
  if (y < 1961.0) {
    const double t = y - 1950.0;
    return 29.07 + t * (0.407 + t * (-1.0 / 233.0 + t / 2547.0));
  }
  if (y < 1986.0) {
    const double t = y - 1975.0;
    return 45.45 + t * (1.067 + t * (-1.0 / 260.0 - t / 718.0));
  }
  const double t = y - 2000.0;
  return 63.86 +
         t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
}

double Observed(double y) {
  const double x = y - kFirstObservedYear;
  std::size_t i = static_cast<std::size_t>(x);
  if (i >= kObserved.size() - 1) i = kObserved.size() - 2;
  const double f = x - static_cast<double>(i);
  return kObserved[i] + f * (kObserved[i + 1] - kObserved[i]);
}

// From the last observed value (and the slope of the last observed year)
// to the parabola (and its slope) at kParabolaFrom: a cubic Hermite.
double Join(double y) {
  const double h = kParabolaFrom - kLastObservedYear;
  const double s = (y - kLastObservedYear) / h;
  const double p0 = kObserved.back();
  const double m0 = (kObserved.back() - kObserved[kObserved.size() - 2]) * h;
  const double p1 = Parabola(kParabolaFrom);
  const double m1 = ParabolaSlope(kParabolaFrom) * h;
  const double s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * p1 + (s3 - s2) * m1;
}

}  // namespace

double DeltaT(double jd) {
  const double y = 2000.0 + (jd - 2451544.5) / 365.2425;
  if (!std::isfinite(y)) return y;
  if (y < -500.0 || y >= kParabolaFrom) return Parabola(y);
  if (y < kFirstObservedYear) return EspenakMeeus(y);
  if (y < kLastObservedYear) return Observed(y);
  return Join(y);
}

double TerrestrialTime(double jdUT) { return jdUT + DeltaT(jdUT) / 86400.0; }

double UniversalTime(double jdTT) {
  double ut = jdTT - DeltaT(jdTT) / 86400.0;
  return jdTT - DeltaT(ut) / 86400.0;
}

}  // namespace ephemeris
