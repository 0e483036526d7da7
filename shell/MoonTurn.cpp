#include "shell/MoonTurn.h"

#include <cmath>

namespace shell {

double MoonTurnDeg(const chart::MoonFace& face) {
  const double d = std::remainder(face.tiltDeg - (face.waxing ? -90.0 : 90.0), 360.0);
  return d <= -180.0 ? d + 360.0 : d;
}

std::function<double(double jd)> MoonTurnFor(const report::ReportEngine& engine, const Options& o) {
  if (!o.moonAsSeen || !o.moonTilt) return nullptr;
  const location::ObserverLocation* place = &engine.observer;
  return [place](double jd) { return MoonTurnDeg(chart::MoonFaceAt(jd, *place)); };
}

}  // namespace shell
