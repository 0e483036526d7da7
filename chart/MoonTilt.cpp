#include "chart/MoonTilt.h"

#include <cmath>

#include "constants/Constants.h"

namespace chart {
namespace {

using constants::kDegToRad;
using constants::kRadToDeg;

// x brought to (-180, 180].
double Signed(double x) {
  double r = std::fmod(x, 360.0);
  if (r <= -180.0) r += 360.0;
  if (r > 180.0) r -= 360.0;
  return r;
}

}  // namespace

double BrightLimbAngleDeg(double sunRaDeg, double sunDecDeg, double moonRaDeg, double moonDecDeg) {
  const double dS = sunDecDeg * kDegToRad, dM = moonDecDeg * kDegToRad;
  const double da = (sunRaDeg - moonRaDeg) * kDegToRad;
  const double chi =
      std::atan2(std::cos(dS) * std::sin(da),
                 std::sin(dS) * std::cos(dM) - std::cos(dS) * std::sin(dM) * std::cos(da)) *
      kRadToDeg;
  return chi < 0.0 ? chi + 360.0 : chi;
}

double ParallacticAngleDeg(double hourAngleDeg, double declinationDeg, double latitudeDeg) {
  const double h = hourAngleDeg * kDegToRad, d = declinationDeg * kDegToRad;
  const double phi = latitudeDeg * kDegToRad;
  // tan(phi) written as sin / cos, so the poles give q = 0 rather than a
  // division by a cosine of zero.
  const double q = std::atan2(std::sin(h) * std::cos(phi),
                              std::sin(phi) * std::cos(d) - std::cos(phi) * std::sin(d) * std::cos(h));
  return Signed(q * kRadToDeg);
}

double TiltFromVerticalDeg(double brightLimbDeg, double parallacticDeg) {
  return Signed(brightLimbDeg - parallacticDeg);
}

}  // namespace chart
