#pragma once
// A model of the Moon's near side as seen from the Earth, for the pictures:
// the brightness of the surface at a point of the disc, with the major maria
// as darker smooth patches at their approximate selenographic places, the
// bright craters Tycho, Copernicus, Kepler and Aristarchus with their rays,
// and a little noise. Lunar north is up, Mare Crisium on the right.

namespace resources {

// Relative brightness (albedo) 0 ... 1 of the surface seen at disc point
// (x, y): x to the right, y up, in disc radii (x*x + y*y <= 1). Without limb
// darkening; points off the disc are taken at the limb.
double MoonAlbedo(double x, double y);

// Brightness factor of limb darkening at disc point (x, y): 1 at the centre,
// 1 - u at the limb.
double LimbDarkening(double x, double y, double u);

}  // namespace resources
