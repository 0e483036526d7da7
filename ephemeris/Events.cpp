#include "ephemeris/Events.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/TimeScales.h"

namespace ephemeris {
namespace {

constexpr double kSynodicMonth = 29.530588861;
constexpr double kAnomalisticMonth = 27.55454989;
constexpr double kSecond = 1.0 / 86400.0;

// A root of f in [a, b] where f(a) and f(b) differ in sign (Illinois
// variant of the false position), to within tol days.
template <typename F>
double Root(F f, double a, double b, double fa, double fb, double tol = 0.2 * kSecond) {
  int side = 0;
  for (int i = 0; i < 60 && std::fabs(b - a) > tol; ++i) {
    double c = (fa * b - fb * a) / (fa - fb);
    if (!(c > std::min(a, b) && c < std::max(a, b))) c = 0.5 * (a + b);
    const double fc = f(c);
    if (fc == 0.0) return c;
    if ((fc < 0) == (fb < 0)) {
      b = c;
      fb = fc;
      if (side == -1) fa *= 0.5;
      side = -1;
    } else {
      a = c;
      fa = fc;
      if (side == 1) fb *= 0.5;
      side = 1;
    }
  }
  return 0.5 * (a + b);
}

// The minimum of a unimodal f in [a, b], to within tol days (golden section).
template <typename F>
double Minimum(F f, double a, double b, double tol = 1.0 * kSecond) {
  constexpr double g = 0.6180339887498949;
  double c = b - g * (b - a), d = a + g * (b - a);
  double fc = f(c), fd = f(d);
  while (b - a > tol) {
    if (fc < fd) {
      b = d; d = c; fd = fc; c = b - g * (b - a); fc = f(c);
    } else {
      a = c; c = d; fc = fd; d = a + g * (b - a); fd = f(d);
    }
  }
  return 0.5 * (a + b);
}

// Solves g(t) = 0 (g an angle in degrees, reduced to [-180, 180)) near
// guess, g growing at about rate degrees per day.
template <typename G>
double SolveAngle(G g, double guess, double rate) {
  double t0 = guess, g0 = g(t0);
  double t1 = t0 - g0 / rate, g1 = g(t1);
  for (int i = 0; i < 12 && std::fabs(t1 - t0) > 0.1 * kSecond; ++i) {
    const double slope = (g1 - g0) / (t1 - t0);
    const double t2 = t1 - g1 / (slope > 0.1 * rate ? slope : rate);
    t0 = t1; g0 = g1; t1 = t2; g1 = g(t1);
  }
  return t1;
}

const Nutation kNoNutation{};

double Elongation(double jdUT) {
  // Nutation in longitude is the same for both and cancels.
  const double tt = TerrestrialTime(jdUT);
  return ApparentMoon(tt, kNoNutation).longitude - ApparentSun(tt, kNoNutation).longitude;
}

// Geometry of the Earth's shadow at the Moon, km.
struct Shadow {
  double rho = 0.0;       // the Moon's centre from the shadow's axis
  double umbra = 0.0;     // radius of the umbra at the Moon's distance
  double penumbra = 0.0;  // radius of the penumbra
  double moon = kMoonRadiusKm;
};

Shadow EarthShadow(const SkyState& s) {
  const double ds = Length(s.sunVector);
  const Vector3 axis = (-1.0 / ds) * s.sunVector;
  const double z = Dot(s.moonVector, axis);
  Shadow sh;
  sh.rho = Length(s.moonVector - z * axis);
  sh.umbra = kShadowEarthRadiusKm - z * (kSunRadiusKm - kShadowEarthRadiusKm) / ds;
  sh.penumbra = kShadowEarthRadiusKm + z * (kSunRadiusKm + kShadowEarthRadiusKm) / ds;
  return sh;
}

Shadow EarthShadowAt(double jdUT) { return EarthShadow(SkyAt(jdUT)); }

double Altitude(const Observer& o, const SkyState& s, bool moon) {
  return TopocentricHorizontal(o, s.siderealTime, moon ? s.moonVector : s.sunVector).altitude;
}

Contact ContactAt(double jdUT, const Observer& o, bool moon) {
  return {jdUT, Altitude(o, SkyAt(jdUT), moon)};
}

// The body above kSeenAltitude at some instant of [a, b] (every 5 minutes
// and at both ends).
bool SeenBetween(double a, double b, const Observer& o, bool moon) {
  const int n = std::max(1, static_cast<int>(std::ceil((b - a) / (5.0 / 1440.0))));
  for (int i = 0; i <= n; ++i) {
    if (Altitude(o, SkyAt(a + (b - a) * i / n), moon) > kSeenAltitude) return true;
  }
  return false;
}

// The solar eclipse's geometry in the frame where the Earth is a sphere of
// the equatorial radius (equatorial z stretched by 1 / (1 - f)).
struct AxisGeometry {
  Vector3 moon, axis;    // the Moon's position, the unit vector Sun -> Moon
  double sunMoon = 0.0;  // distance Sun - Moon, km
  double gamma = 0.0;    // the axis's distance from the Earth's centre, km
  double penumbra = 0.0; // radius in the plane through the centre, km
  double umbra = 0.0;    // negative: the antumbra
};

Vector3 Stretch(Vector3 v) { return {v.x, v.y, v.z / (1.0 - kEarthFlattening)}; }

AxisGeometry Axis(const SkyState& s) {
  AxisGeometry g;
  g.moon = Stretch(s.moonVector);
  const Vector3 d = g.moon - Stretch(s.sunVector);
  g.sunMoon = Length(d);
  g.axis = (1.0 / g.sunMoon) * d;
  const double along = -Dot(g.moon, g.axis);  // Moon to the plane
  g.gamma = Length(g.moon + along * g.axis);
  g.penumbra = kMoonRadiusKm + along * (kSunRadiusKm + kMoonRadiusKm) / g.sunMoon;
  g.umbra = kMoonRadiusKm - along * (kSunRadiusKm - kMoonRadiusKm) / g.sunMoon;
  return g;
}

// Where the axis meets the Earth (first from the Moon), and the umbra's
// radius there (negative: antumbra).
struct AxisHit {
  Vector3 point;
  double umbra = 0.0;
};
std::optional<AxisHit> HitEarth(const AxisGeometry& g) {
  const double a = kEarthEquatorialRadiusKm;
  if (g.gamma >= a) return std::nullopt;
  const double along = -Dot(g.moon, g.axis) - std::sqrt(a * a - g.gamma * g.gamma);
  AxisHit h;
  h.point = g.moon + along * g.axis;
  h.umbra = kMoonRadiusKm - along * (kSunRadiusKm - kMoonRadiusKm) / g.sunMoon;
  return h;
}

// Geodetic latitude and east longitude of a point of the stretched frame.
void PlaceOf(Vector3 p, double siderealTime, double& latitude, double& longitude) {
  const double ba = 1.0 - kEarthFlattening;
  const double z = p.z * ba;  // back to the true frame
  latitude = Degrees(std::atan2(z, std::hypot(p.x, p.y) * ba * ba));
  longitude = Normalize180(Degrees(std::atan2(p.y, p.x)) - siderealTime);
  if (longitude == -180.0) longitude = 180.0;
}

// Topocentric disc geometry of a solar eclipse, radians.
struct Discs {
  double separation = 0.0, sun = 0.0, moon = 0.0;
  double sunAltitude = 0.0;
};
Discs DiscsAt(double jdUT, const Observer& o) {
  const SkyState s = SkyAt(jdUT);
  const Vector3 obs = ObserverVector(o, s.siderealTime);
  const Vector3 sun = s.sunVector - obs, moon = s.moonVector - obs;
  const double ls = Length(sun), lm = Length(moon);
  Discs d;
  d.separation = std::acos(std::clamp(Dot(sun, moon) / (ls * lm), -1.0, 1.0));
  d.sun = std::asin(kSunRadiusKm / ls);
  d.moon = std::asin(kMoonRadiusKm / lm);
  d.sunAltitude = TopocentricHorizontal(o, s.siderealTime, s.sunVector).altitude;
  return d;
}

double Overlap(double R, double r, double d) {
  if (d >= R + r) return 0.0;
  if (d <= std::fabs(R - r)) {
    const double m = std::min(R, r);
    return kPi * m * m;
  }
  const double a = R * R * std::acos(std::clamp((d * d + R * R - r * r) / (2 * d * R), -1.0, 1.0));
  const double b = r * r * std::acos(std::clamp((d * d + r * r - R * R) / (2 * d * r), -1.0, 1.0));
  const double c = 0.5 * std::sqrt(std::max(0.0, (-d + r + R) * (d + r - R) * (d - r + R) * (d + r + R)));
  return a + b - c;
}

}  // namespace

std::vector<PhaseInstant> MoonPhasesBetween(double fromUT, double toUT) {
  std::vector<PhaseInstant> out;
  if (!(toUT > fromUT)) return out;
  const double k0 = std::floor((fromUT - 2451550.09766) / kSynodicMonth) - 1.0;
  for (double k = k0;; k += 1.0) {
    const double mean = 2451550.09766 + kSynodicMonth * k;
    if (mean - 2.0 > toUT) break;
    for (int q = 0; q < 4; ++q) {
      const double target = 90.0 * q;
      const double t = SolveAngle([&](double jd) { return Normalize180(Elongation(jd) - target); },
                                  mean + kSynodicMonth * q / 4.0, 12.19);
      if (t < fromUT || t >= toUT) continue;
      PhaseInstant p;
      p.jdUT = t;
      p.quarter = q;
      p.distanceKm = MoonDistanceKm(TerrestrialTime(t));
      p.supermoon = q == 2 && p.distanceKm < kSupermoonKm;
      p.micromoon = q == 2 && p.distanceKm > kMicromoonKm;
      out.push_back(p);
    }
  }
  std::sort(out.begin(), out.end(), [](const PhaseInstant& a, const PhaseInstant& b) { return a.jdUT < b.jdUT; });
  return out;
}

std::vector<Apsis> ApsidesBetween(double fromUT, double toUT) {
  std::vector<Apsis> out;
  if (!(toUT > fromUT)) return out;
  const double first = 2451534.6698;  // a mean perigee
  const double k0 = std::floor((fromUT - first) / kAnomalisticMonth) - 1.0;
  for (double k = k0;; k += 0.5) {
    const double mean = first + kAnomalisticMonth * k;
    if (mean - 4.0 > toUT) break;
    const bool perigee = std::fmod(std::fabs(k), 1.0) == 0.0;
    const double sign = perigee ? 1.0 : -1.0;
    auto f = [&](double jd) { return sign * MoonDistanceKm(TerrestrialTime(jd)); };
    // Coarse scan (three hours) for the extremum, then a golden section.
    double best = mean - 3.0, bestValue = f(best);
    for (double t = mean - 3.0 + 0.125; t <= mean + 3.0; t += 0.125) {
      const double v = f(t);
      if (v < bestValue) { best = t; bestValue = v; }
    }
    const double t = Minimum(f, best - 0.125, best + 0.125, 10.0 * kSecond);
    if (t < fromUT || t >= toUT) continue;
    out.push_back({t, perigee, MoonDistanceKm(TerrestrialTime(t))});
  }
  std::sort(out.begin(), out.end(), [](const Apsis& a, const Apsis& b) { return a.jdUT < b.jdUT; });
  out.erase(std::unique(out.begin(), out.end(),
                        [](const Apsis& a, const Apsis& b) { return std::fabs(a.jdUT - b.jdUT) < 0.01; }),
            out.end());
  return out;
}

std::vector<SeasonInstant> SeasonsBetween(double fromUT, double toUT) {
  std::vector<SeasonInstant> out;
  if (!(toUT > fromUT)) return out;
  const double tropicalYear = 365.242189;
  const double y0 = std::floor((fromUT - 2451623.8) / tropicalYear) - 1.0;  // 2000 March equinox
  for (double y = y0;; y += 1.0) {
    const double march = 2451623.8 + tropicalYear * y;
    if (march - 5.0 > toUT) break;
    const double offsets[4] = {0.0, 92.76, 186.40, 276.0};
    for (int s = 0; s < 4; ++s) {
      const double target = 90.0 * s;
      const double t = SolveAngle(
          [&](double jd) { return Normalize180(ApparentSun(TerrestrialTime(jd), NutationAt(TerrestrialTime(jd))).longitude - target); },
          march + offsets[s], 0.9856);
      if (t >= fromUT && t < toUT) out.push_back({t, s});
    }
  }
  std::sort(out.begin(), out.end(), [](const SeasonInstant& a, const SeasonInstant& b) { return a.jdUT < b.jdUT; });
  return out;
}

std::optional<LunarEclipse> LunarEclipseAt(double fullMoonUT, const Observer& observer) {
  {
    const SkyState s = SkyAt(fullMoonUT);
    if (std::fabs(s.moon.latitude) > 1.8) return std::nullopt;
  }
  auto rho = [](double jd) { return EarthShadowAt(jd).rho; };
  const double tg = Minimum(rho, fullMoonUT - 0.25, fullMoonUT + 0.25, 0.5 * kSecond);
  const Shadow g = EarthShadowAt(tg);
  LunarEclipse e;
  e.penumbralMagnitude = (g.penumbra + g.moon - g.rho) / (2 * g.moon);
  e.umbralMagnitude = (g.umbra + g.moon - g.rho) / (2 * g.moon);
  if (!(e.penumbralMagnitude > 0.0)) return std::nullopt;
  e.type = e.umbralMagnitude >= 1.0 ? LunarEclipseType::Total
           : e.umbralMagnitude > 0.0 ? LunarEclipseType::Partial
                                     : LunarEclipseType::Penumbral;
  // Contacts: rho equals a radius sum; on each side of the greatest eclipse.
  auto contacts = [&](auto radius, Contact& before, Contact& after) {
    auto f = [&](double jd) {
      const Shadow sh = EarthShadowAt(jd);
      return sh.rho - radius(sh);
    };
    const double f0 = f(tg);
    const double span = 0.3;
    const double fa = f(tg - span), fb = f(tg + span);
    before = ContactAt(Root(f, tg - span, tg, fa, f0), observer, true);
    after = ContactAt(Root(f, tg, tg + span, f0, fb), observer, true);
  };
  contacts([](const Shadow& sh) { return sh.penumbra + sh.moon; }, e.p1, e.p4);
  if (e.type != LunarEclipseType::Penumbral) {
    Contact a, b;
    contacts([](const Shadow& sh) { return sh.umbra + sh.moon; }, a, b);
    e.u1 = a;
    e.u4 = b;
  }
  if (e.type == LunarEclipseType::Total) {
    Contact a, b;
    contacts([](const Shadow& sh) { return sh.umbra - sh.moon; }, a, b);
    e.u2 = a;
    e.u3 = b;
  }
  e.greatest = ContactAt(tg, observer, true);
  e.seenHere = SeenBetween(e.p1.jdUT, e.p4.jdUT, observer, true);
  return e;
}

std::optional<SolarEclipse> SolarEclipseAt(double newMoonUT, const Observer& observer) {
  {
    const SkyState s = SkyAt(newMoonUT);
    if (std::fabs(s.moon.latitude) > 1.8) return std::nullopt;
  }
  auto gammaAt = [](double jd) { return Axis(SkyAt(jd)).gamma; };
  const double tg = Minimum(gammaAt, newMoonUT - 0.25, newMoonUT + 0.25, 0.5 * kSecond);
  const SkyState sg = SkyAt(tg);
  const AxisGeometry g = Axis(sg);
  const double a = kEarthEquatorialRadiusKm;
  if (!(g.gamma < a + g.penumbra)) return std::nullopt;

  SolarEclipse e;
  e.greatestUT = tg;
  e.gamma = g.gamma / a;
  const std::optional<AxisHit> hit = HitEarth(g);
  if (hit) {
    PlaceOf(hit->point, sg.siderealTime, e.latitude, e.longitude);
    // The central phase from the axis entering to its leaving the Earth:
    // total, annular or both along the path.
    auto f = [&](double jd) { return Axis(SkyAt(jd)).gamma - a; };
    const double f0 = f(tg), span = 0.2;
    const double c1 = Root(f, tg - span, tg, f(tg - span), f0);
    const double c2 = Root(f, tg, tg + span, f0, f(tg + span));
    bool total = false, annular = false;
    constexpr int kSamples = 24;
    for (int i = 0; i <= kSamples; ++i) {
      const double t = c1 + 2.0 * kSecond + (c2 - c1 - 4.0 * kSecond) * i / kSamples;
      const std::optional<AxisHit> h = HitEarth(Axis(SkyAt(t)));
      if (!h) continue;
      (h->umbra > 0.0 ? total : annular) = true;
    }
    (hit->umbra > 0.0 ? total : annular) = true;
    e.type = total && annular ? SolarEclipseType::Hybrid
             : total          ? SolarEclipseType::Total
                              : SolarEclipseType::Annular;
  } else {
    const Vector3 foot = g.moon + (-Dot(g.moon, g.axis)) * g.axis;
    PlaceOf((a / g.gamma) * foot, sg.siderealTime, e.latitude, e.longitude);
    // A non-central eclipse whose umbra or antumbra still grazes the Earth.
    e.type = g.gamma < a + std::fabs(g.umbra)
                 ? (g.umbra > 0.0 ? SolarEclipseType::Total : SolarEclipseType::Annular)
                 : SolarEclipseType::Partial;
  }

  // At the place: the window when the penumbra is on the Earth.
  auto fp = [&](double jd) {
    const AxisGeometry x = Axis(SkyAt(jd));
    return x.gamma - (a + x.penumbra);
  };
  const double fg = fp(tg), span = 0.3;
  const double p1 = Root(fp, tg - span, tg, fp(tg - span), fg, 20.0 * kSecond);
  const double p4 = Root(fp, tg, tg + span, fg, fp(tg + span), 20.0 * kSecond);
  auto separation = [&](double jd) {
    const Discs d = DiscsAt(jd, observer);
    return d.separation - (d.sun + d.moon);
  };
  const double tm = Minimum([&](double jd) { return DiscsAt(jd, observer).separation; },
                            p1 - 600 * kSecond, p4 + 600 * kSecond, 0.5 * kSecond);
  const Discs dm = DiscsAt(tm, observer);
  const double fm = dm.separation - (dm.sun + dm.moon);
  if (!(fm < 0.0)) return e;
  const double lo = p1 - 1200 * kSecond, hi = p4 + 1200 * kSecond;
  const double fl = separation(lo), fh = separation(hi);
  if (!(fl > 0.0 && fh > 0.0)) return e;
  LocalSolarEclipse l;
  auto contact = [&](double jd) { return Contact{jd, DiscsAt(jd, observer).sunAltitude}; };
  l.start = contact(Root(separation, lo, tm, fl, fm));
  l.end = contact(Root(separation, tm, hi, fm, fh));
  l.maximum = {tm, dm.sunAltitude};
  l.magnitude = (dm.sun + dm.moon - dm.separation) / (2 * dm.sun);
  l.obscuration = Overlap(dm.sun, dm.moon, dm.separation) / (kPi * dm.sun * dm.sun);
  if (dm.separation < std::fabs(dm.moon - dm.sun)) {
    l.type = dm.moon > dm.sun ? SolarEclipseType::Total : SolarEclipseType::Annular;
    auto central = [&](double jd) {
      const Discs d = DiscsAt(jd, observer);
      return d.separation - std::fabs(d.moon - d.sun);
    };
    const double cm = central(tm);
    l.centralStart = contact(Root(central, l.start.jdUT, tm, central(l.start.jdUT), cm));
    l.centralEnd = contact(Root(central, tm, l.end.jdUT, cm, central(l.end.jdUT)));
  }
  if (!SeenBetween(l.start.jdUT, l.end.jdUT, observer, false)) return e;
  e.here = l;
  return e;
}

}  // namespace ephemeris
