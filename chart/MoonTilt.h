#pragma once
// Which way the Moon's lit side faces as the observer sees it. All angles
// in degrees.
//
// The bright limb's position angle (the midpoint of the lit limb, measured
// on the sky from the direction of the north celestial pole through east)
// is
//   chi = atan2(cos dS sin(aS - aM), sin dS cos dM - cos dS sin dM cos(aS - aM))
// of the Sun's (aS, dS) and the Moon's (aM, dM) right ascension and
// declination. The parallactic angle at the Moon (the angle, at the Moon,
// from the direction of the pole to that of the zenith, through east) is
//   q = atan2(sin H, tan phi cos dM - sin dM cos H)
// of its hour angle H (west positive) and the latitude phi. The lit side is
// then at chi - q from the observer's "up", counterclockwise as the
// observer sees the sky (toward the left, as east lies left of north).

namespace chart {

// chi, [0, 360).
double BrightLimbAngleDeg(double sunRaDeg, double sunDecDeg, double moonRaDeg, double moonDecDeg);
// q, (-180, 180]; hour angle west positive.
double ParallacticAngleDeg(double hourAngleDeg, double declinationDeg, double latitudeDeg);
// chi - q brought to (-180, 180].
double TiltFromVerticalDeg(double brightLimbDeg, double parallacticDeg);

}  // namespace chart
