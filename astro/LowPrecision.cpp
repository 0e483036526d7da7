#include "astro/LowPrecision.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "astro/Calendar.h"
#include "astro/MoonLatitudeTerms.h"
#include "astro/MoonLongitudeTerms.h"
#include "astro/MoonPhase.h"

namespace astro {
namespace {

inline constexpr double kDaysPerJulianCentury = 36525.0;  // days
inline constexpr double kHoursPerDay = 24.0;              // hours

// Greenwich mean sidereal time at 0h: hours, hours per century, per century squared.
inline constexpr double kGmst0Hours = 6.697374558;
inline constexpr double kGmst0Rate = 2400.051336;
inline constexpr double kGmst0Quadratic = 0.000025862;

// Sun: mean anomaly and mean longitude, revolutions and revolutions per century.
inline constexpr double kSunAnomaly0 = 0.99312619;
inline constexpr double kSunAnomalyRate = 99.99735956;
inline constexpr double kSunLongitude0 = 0.77907196;
inline constexpr double kSunLongitudeRate = 100.00213559;

// Obliquity of the ecliptic: degrees, degrees per century.
inline constexpr double kObliquity0Deg = 23.4393;
inline constexpr double kObliquityRateDeg = 0.013;

// Moon: fundamental arguments, revolutions and revolutions per century.
inline constexpr double kMoonAnomaly0 = 0.37489701;
inline constexpr double kMoonAnomalyRate = 1325.55240982;
inline constexpr double kMoonLatitudeArg0 = 0.25909118;
inline constexpr double kMoonLatitudeArgRate = 1342.2278298;
inline constexpr double kMoonElongation0 = 0.82736186;
inline constexpr double kMoonElongationRate = 1236.85308708;
inline constexpr double kMoonLongitude0 = 0.60643382;
inline constexpr double kMoonLongitudeRate = 1336.85522467;

// Moon's distance in Earth radii: mean and the three cosine terms.
inline constexpr double kMoonDistanceMean = 60.36298;
inline constexpr double kMoonDistanceL = 3.27746;
inline constexpr double kMoonDistanceL2D = 0.57994;
inline constexpr double kMoonDistance2D = 0.46357;

// Refraction (Bennett for apparent, Saemundsson for true altitudes), degrees.
inline constexpr double kApparentRefractionLow = -4.3425;
inline constexpr double kApparentRefractionHigh = 89.9225;
inline constexpr double kTrueRefractionLow = -5.0016;
inline constexpr double kTrueRefractionHigh = 89.891;

// Julian centuries from J2000.0.
double Centuries(double jd0, double hours) {
  return (jd0 + hours / kHoursPerDay - kJ2000) / kDaysPerJulianCentury;
}

// 2 pi x Mod(a + b T, 1): a fundamental argument in radians.
double Argument(double a, double b, double t) { return kTwoPi * Mod(a + b * t, 1.0); }

// The Sun's ecliptic longitude (radians) for centuries T and its mean anomaly g.
double SunLongitude(double t, double g) {
  const double meanLongitude = Mod(kSunLongitude0 + kSunLongitudeRate * t, 1.0);
  // 6910 - 17 (T + 1) is the amplitude of the equation of centre, arc seconds.
  return Mod(kTwoPi * meanLongitude +
                 (6910.0 * std::sin(g) - 17.0 * (t + 1.0) * std::sin(g) + 72.0 * std::sin(2.0 * g)) *
                     kArcSecondToRad,
             kTwoPi);
}

double Obliquity(double t) { return (kObliquity0Deg - kObliquityRateDeg * t) * kDegToRad; }

double SumTerms(const auto& terms, double l, double f, double d, double g) {
  double sum = 0.0;
  for (const LowPrecisionMoonTerm& term : terms) {
    sum += term.arcSeconds * std::sin(term.lMul * l + term.fMul * f + term.dMul * d + term.gMul * g);
  }
  return sum;
}

// Argument with the remainder of ModWholeDivisor: the same to the last bit.
double ArgumentWhole(double a, double b, double t) { return kTwoPi * ModWholeDivisor(a + b * t, 1.0); }

// A direction in the plane, cos + i sin, and the sum of two angles as the
// product of their directions.
struct Turn {
  double c = 1.0, s = 0.0;
};
Turn Times(const Turn& a, const Turn& b) { return {a.c * b.c - a.s * b.s, a.s * b.c + a.c * b.s}; }
Turn Of(double angle) { return {std::cos(angle), std::sin(angle)}; }

// The turns of one fundamental argument times -2 ... 2.
struct Multiples {
  Turn by[5];  // by[m + 2]
  explicit Multiples(double angle) {
    const Turn one = Of(angle);
    const Turn two = Times(one, one);
    by[0] = {two.c, -two.s};
    by[1] = {one.c, -one.s};
    by[3] = one;
    by[4] = two;
  }
  const Turn& operator[](double m) const { return by[static_cast<int>(m) + 2]; }
};

template <typename Terms>
constexpr bool MultipliersWithinTwo(const Terms& terms) {
  for (const LowPrecisionMoonTerm& t : terms)
    for (double m : {t.lMul, t.fMul, t.dMul, t.gMul})
      if (m < -2.0 || m > 2.0 || m != static_cast<int>(m)) return false;
  return true;
}
static_assert(MultipliersWithinTwo(kMoonLongitudeTerms) && MultipliersWithinTwo(kMoonLatitudeTerms));

// The sine of a term's argument, l x L + f x F + d x D + g x G, as the
// product of the arguments' turns, the factors of multiplier 0 left out.
template <int L, int F, int D, int G>
double TermSine(const Multiples& l, const Multiples& f, const Multiples& d, const Multiples& g) {
  constexpr bool hasL = L != 0, hasF = F != 0, hasD = D != 0, hasG = G != 0;
  Turn z;
  if constexpr (hasL) z = l.by[L + 2];
  if constexpr (hasF) z = hasL ? Times(z, f.by[F + 2]) : f.by[F + 2];
  if constexpr (hasD) z = hasL || hasF ? Times(z, d.by[D + 2]) : d.by[D + 2];
  if constexpr (hasG) z = hasL || hasF || hasD ? Times(z, g.by[G + 2]) : g.by[G + 2];
  return z.s;
}

// SumTerms from the arguments' turns, the table's multipliers fixed at
// compile time.
template <const auto& Terms, std::size_t... I>
double SumTermsByTurns(const Multiples& l, const Multiples& f, const Multiples& d, const Multiples& g,
                       std::index_sequence<I...>) {
  double sum = 0.0;
  ((sum += Terms[I].arcSeconds *
           TermSine<static_cast<int>(Terms[I].lMul), static_cast<int>(Terms[I].fMul),
                    static_cast<int>(Terms[I].dMul), static_cast<int>(Terms[I].gMul)>(l, f, d, g)),
   ...);
  return sum;
}
template <const auto& Terms>
double SumTermsByTurns(const Multiples& l, const Multiples& f, const Multiples& d, const Multiples& g) {
  return SumTermsByTurns<Terms>(l, f, d, g, std::make_index_sequence<Terms.size()>{});
}

// The Greenwich mean sidereal time, hours in [0, 24), as SunPosition and
// MoonPosition take it (the same to the last bit).
double SearchSiderealHours(double jd0, double hours) {
  const double t0 = (jd0 - kJ2000) / kDaysPerJulianCentury;
  return ModWholeDivisor(kGmst0Hours + kGmst0Rate * t0 + kGmst0Quadratic * t0 * t0 +
                             kSiderealRate * hours,
                         kHoursPerDay);
}

// The altitude and Greenwich hour angle of the ecliptic direction (lambda,
// sin and cos of beta) for the obliquity, at `sidereal` hours.
void PlaceEcliptic(const Turn& lambda, const Turn& beta, double obliquity, double sidereal,
                   double sinPhi, double cosPhi, double longitude, CheapAltitude& out) {
  const Turn e = Of(obliquity);
  const Turn th = Of((sidereal * kDegPerHour - longitude) * kDegToRad);  // local sidereal angle
  const double x = beta.c * lambda.c;
  const double y = beta.c * lambda.s * e.c - beta.s * e.s;
  const double z = beta.c * lambda.s * e.s + beta.s * e.c;
  const double sinAltitude = sinPhi * z + cosPhi * (x * th.c + y * th.s);
  out.altitude = std::asin(std::clamp(sinAltitude, -1.0, 1.0)) * kRadToDeg;
  out.greenwichHourAngle =
      ModNearZero(sidereal - std::atan2(y, x) * kRadToHours, kHoursPerDay) * kDegPerHour;
}

}  // namespace

SunPath::SunPath(double jd0, double fromHours, double toHours)
    : jd0_(jd0), fromHours_(fromHours), spanHours_(toHours - fromHours) {
  const SearchPosition a = SunSearchPosition(jd0, fromHours);
  const SearchPosition b = SunSearchPosition(jd0, toHours);
  ra0_ = a.rightAscension;
  double gain = b.rightAscension - a.rightAscension;
  if (gain < -kTwoPi / 2.0) gain += kTwoPi;  // through 0h
  raGain_ = gain;
  dec0_ = a.declination;
  decGain_ = b.declination - a.declination;
}

CheapAltitude SunPath::At(double hours, double sinPhi, double cosPhi, double longitude) const {
  const double f = (hours - fromHours_) / spanHours_;
  const double ra = ra0_ + f * raGain_, dec = dec0_ + f * decGain_;
  CheapAltitude out;
  const double sidereal = SearchSiderealHours(jd0_, hours);
  out.greenwichHourAngle = ModNearZero(sidereal - ra * kRadToHours, kHoursPerDay) * kDegPerHour;
  out.altitude = GeocentricAltitude(out.greenwichHourAngle, dec, sinPhi, cosPhi, longitude);
  return out;
}

double Mod(double x, double m) {
  const double r = std::fmod(x, m);
  return r < 0.0 ? r + m : r;
}

double GreenwichSiderealTime(double jd0, double hours) {
  const double t0 = (jd0 - kJ2000) / kDaysPerJulianCentury;
  return Mod(kGmst0Hours + kGmst0Rate * t0 + kGmst0Quadratic * t0 * t0 + kSiderealRate * hours,
             kHoursPerDay);
}

void SunPosition(double jd0, double hours, BodyEvents& rec) {
  const double t = Centuries(jd0, hours);
  const double g = Argument(kSunAnomaly0, kSunAnomalyRate, t);
  rec.eclLongitude = SunLongitude(t, g);
  rec.eclLatitude = 0.0;
  rec.obliquity = Obliquity(t);
  BodyEclipticToEquatorial(rec.obliquity, rec);
  rec.greenwichHourAngle =
      Mod(GreenwichSiderealTime(jd0, hours) - rec.rightAscension * kRadToHours, kHoursPerDay) *
      kDegPerHour;
}

SearchPosition SunSearchPosition(double jd0, double hours) {
  // SunPosition, with the ecliptic latitude's 0 folded in: sin 0 = tan 0 = 0
  // and cos 0 = 1 change nothing in the sums they enter.
  const double t = Centuries(jd0, hours);
  const double g = ArgumentWhole(kSunAnomaly0, kSunAnomalyRate, t);
  const double meanLongitude = ModWholeDivisor(kSunLongitude0 + kSunLongitudeRate * t, 1.0);
  const double sinG = std::sin(g);  // SunLongitude takes it twice
  const double lambda = ModNearZero(kTwoPi * meanLongitude + (6910.0 * sinG - 17.0 * (t + 1.0) * sinG +
                                                              72.0 * std::sin(2.0 * g)) *
                                                                 kArcSecondToRad,
                                    kTwoPi);
  const double obliquity = Obliquity(t);
  const double sinLambda = std::sin(lambda);
  double alpha = std::atan2(sinLambda * std::cos(obliquity), std::cos(lambda));
  if (alpha < 0.0) alpha += kTwoPi;
  SearchPosition p;
  p.declination = std::asin(std::clamp(0.0 + std::sin(obliquity) * sinLambda, -1.0, 1.0));
  const double sidereal = SearchSiderealHours(jd0, hours);
  p.greenwichHourAngle = ModNearZero(sidereal - alpha * kRadToHours, kHoursPerDay) * kDegPerHour;
  p.rightAscension = alpha;
  return p;
}

SearchPosition MoonSearchPosition(double jd0, double hours, double radiusKm) {
  const double t = Centuries(jd0, hours);
  const double l = ArgumentWhole(kMoonAnomaly0, kMoonAnomalyRate, t);
  const double f = ArgumentWhole(kMoonLatitudeArg0, kMoonLatitudeArgRate, t);
  const double d = ArgumentWhole(kMoonElongation0, kMoonElongationRate, t);
  const double g = ArgumentWhole(kSunAnomaly0, kSunAnomalyRate, t);
  SearchPosition p;
  p.sinParallax = 1.0 / (kMoonDistanceMean - kMoonDistanceL * std::cos(l) -
                         kMoonDistanceL2D * std::cos(l - 2.0 * d) - kMoonDistance2D * std::cos(2.0 * d));
  p.semiDiameter = std::asin(p.sinParallax * radiusKm * kInvEarthRadiusKm) * kRadToDeg;
  BodyEvents rec;
  const double meanLongitude = ModWholeDivisor(kMoonLongitude0 + kMoonLongitudeRate * t, 1.0);
  rec.eclLongitude =
      ModNearZero(kTwoPi * meanLongitude + SumTerms(kMoonLongitudeTerms, l, f, d, g) * kArcSecondToRad,
                  kTwoPi);
  rec.eclLatitude = SumTerms(kMoonLatitudeTerms, l, f, d, g) * kArcSecondToRad;
  BodyEclipticToEquatorial(Obliquity(t), rec);
  p.declination = rec.declination;
  p.rightAscension = rec.rightAscension;
  const double sidereal = SearchSiderealHours(jd0, hours);
  p.greenwichHourAngle =
      ModNearZero(sidereal - rec.rightAscension * kRadToHours, kHoursPerDay) * kDegPerHour;
  return p;
}

CheapAltitude MoonCheapAltitude(double jd0, double hours, double radiusKm, double sinPhi, double cosPhi,
                                double longitude) {
  const double t = Centuries(jd0, hours);
  const Multiples l(ArgumentWhole(kMoonAnomaly0, kMoonAnomalyRate, t));
  const Multiples f(ArgumentWhole(kMoonLatitudeArg0, kMoonLatitudeArgRate, t));
  const Multiples d(ArgumentWhole(kMoonElongation0, kMoonElongationRate, t));
  const Multiples g(ArgumentWhole(kSunAnomaly0, kSunAnomalyRate, t));
  CheapAltitude out;
  out.sinParallax = 1.0 / (kMoonDistanceMean - kMoonDistanceL * l[1].c -
                           kMoonDistanceL2D * Times(l[1], d[-2]).c - kMoonDistance2D * d[2].c);
  out.semiDiameter = std::asin(out.sinParallax * radiusKm * kInvEarthRadiusKm) * kRadToDeg;
  const double meanLongitude = ModWholeDivisor(kMoonLongitude0 + kMoonLongitudeRate * t, 1.0);
  const double lambda =
      kTwoPi * meanLongitude + SumTermsByTurns<kMoonLongitudeTerms>(l, f, d, g) * kArcSecondToRad;
  const double beta = SumTermsByTurns<kMoonLatitudeTerms>(l, f, d, g) * kArcSecondToRad;
  PlaceEcliptic(Of(lambda), Of(beta), Obliquity(t), SearchSiderealHours(jd0, hours), sinPhi, cosPhi,
                longitude, out);
  return out;
}

void MoonPosition(double jd0, double hours, BodyEvents& rec) {
  const double t = Centuries(jd0, hours);
  const double l = Argument(kMoonAnomaly0, kMoonAnomalyRate, t);
  const double f = Argument(kMoonLatitudeArg0, kMoonLatitudeArgRate, t);
  const double d = Argument(kMoonElongation0, kMoonElongationRate, t);
  const double g = Argument(kSunAnomaly0, kSunAnomalyRate, t);

  rec.sinParallax =
      1.0 / (kMoonDistanceMean - kMoonDistanceL * std::cos(l) -
             kMoonDistanceL2D * std::cos(l - 2.0 * d) - kMoonDistance2D * std::cos(2.0 * d));
  rec.parallaxDeg = std::asin(rec.sinParallax) * kRadToDeg;
  rec.semiDiameter = std::asin(rec.sinParallax * rec.radiusKm * kInvEarthRadiusKm) * kRadToDeg;
  rec.sunLongitude = SunLongitude(t, g);

  const double meanLongitude = Mod(kMoonLongitude0 + kMoonLongitudeRate * t, 1.0);
  rec.eclLongitude =
      Mod(kTwoPi * meanLongitude + SumTerms(kMoonLongitudeTerms, l, f, d, g) * kArcSecondToRad, kTwoPi);
  rec.eclLatitude = SumTerms(kMoonLatitudeTerms, l, f, d, g) * kArcSecondToRad;
  rec.obliquity = Obliquity(t);
  BodyEclipticToEquatorial(rec.obliquity, rec);
  rec.siderealTime = GreenwichSiderealTime(jd0, hours);
  rec.greenwichHourAngle =
      Mod(rec.siderealTime - rec.rightAscension * kRadToHours, kHoursPerDay) * kDegPerHour;
}

void BodyEclipticToEquatorial(double obliquity, BodyEvents& rec) {
  const double lambda = rec.eclLongitude;
  const double beta = rec.eclLatitude;
  double alpha =
      std::atan2(std::sin(lambda) * std::cos(obliquity) - std::tan(beta) * std::sin(obliquity),
                 std::cos(lambda));
  if (alpha < 0.0) alpha += kTwoPi;
  rec.rightAscension = alpha;
  const double sinDeclination =
      std::sin(beta) * std::cos(obliquity) + std::cos(beta) * std::sin(obliquity) * std::sin(lambda);
  rec.declination = std::asin(std::clamp(sinDeclination, -1.0, 1.0));
}

void TopocentricEcliptic(BodyEvents& rec, const ObserverTerms& obs) {
  const double theta = Mod(rec.siderealTime - obs.longitude / kDegPerHour, kHoursPerDay) * kHoursToRad;
  const double a = obs.rhoCosPhi;
  const double b = obs.rhoSinPhi;
  const double p = rec.sinParallax;
  const double lambda = rec.eclLongitude;
  const double beta = rec.eclLatitude;
  const double eps = rec.obliquity;
  const double n = std::cos(lambda) * std::cos(beta) - a * p * std::cos(theta);
  double topoLambda = std::atan2(std::sin(lambda) * std::cos(beta) -
                                     p * (b * std::sin(eps) + a * std::cos(eps) * std::sin(theta)),
                                 n);
  if (topoLambda < 0.0) topoLambda += kTwoPi;
  rec.topoLongitude = topoLambda;
  rec.topoLatitude =
      std::atan(std::cos(topoLambda) *
                (std::sin(beta) - p * (b * std::cos(eps) - a * std::sin(eps) * std::sin(theta))) / n);
}

void MoonIllumination(BodyEvents& rec, const ObserverTerms& obs) {
  TopocentricEcliptic(rec, obs);
  const double delta = rec.topoLongitude - rec.sunLongitude;
  rec.illumination = (1.0 - std::cos(rec.topoLatitude) * std::cos(delta)) / 2.0;
  rec.waxing = Mod(delta, kTwoPi) < kTwoPi / 2.0 ? 1 : 0;
}

double TopocentricSemiDiameter(const BodyEvents& rec) {
  return (1.0 + std::sin(rec.altitude * kDegToRad) * rec.sinParallax) * rec.semiDiameter;
}

double RefractionApparent(double h) {
  if (h < kApparentRefractionLow || h > kApparentRefractionHigh) return 0.0;
  return (1.0 / std::tan((h + 7.31 / (h + 4.42)) * kDegToRad)) / 60.0;
}

double RefractionTrue(double h) {
  if (h < kTrueRefractionLow || h > kTrueRefractionHigh) return 0.0;
  return (1.02 / std::tan((h + 10.3 / (h + 5.11)) * kDegToRad)) / 60.0;
}

double ParallaxFromGeocentric(double h, double sinParallax, double rho) {
  const double hr = h * kDegToRad;
  return std::atan2(std::cos(hr) * rho * sinParallax, 1.0 - std::sin(hr) * rho * sinParallax) *
         kRadToDeg;
}

double ParallaxFromTopocentric(double h, double sinParallax, double rho) {
  return std::asin(std::cos(h * kDegToRad) * rho * sinParallax) * kRadToDeg;
}

double StandardAltitude(double h, const BodyEvents& rec, const ObserverTerms& obs) {
  double a = h;
  if (h >= 0.0) a = h - RefractionApparent(h);
  if (rec.sinParallax > 0.0) a = a + ParallaxFromTopocentric(a, rec.sinParallax, obs.rho);
  return a - kDipDegPerSqrtFoot * std::sqrt(obs.heightFeet);
}

double ApparentAltitude(const BodyEvents& rec, const ObserverTerms& obs) {
  double a = rec.altitude;
  if (rec.sinParallax > 0.0) a = a - ParallaxFromGeocentric(a, rec.sinParallax, obs.rho);
  const double r = RefractionTrue(a);
  return a + r >= 0.0 ? a + r : a;
}

double GeocentricAltitude(const BodyEvents& rec, double sinPhi, double cosPhi, double longitude) {
  return GeocentricAltitude(rec.greenwichHourAngle, rec.declination, sinPhi, cosPhi, longitude);
}

double GeocentricAltitude(double greenwichHourAngle, double declination, double sinPhi, double cosPhi,
                          double longitude) {
  const double hourAngle = (greenwichHourAngle - longitude) * kDegToRad;
  const double delta = declination;
  // A dot product of unit vectors: rounding can carry it just past 1 at the
  // zenith or nadir, where asin would give NaN.
  const double sinAltitude = sinPhi * std::sin(delta) + cosPhi * std::cos(delta) * std::cos(hourAngle);
  return std::asin(std::clamp(sinAltitude, -1.0, 1.0)) * kRadToDeg;
}

void HorizontalPosition(BodyEvents& rec, const ObserverTerms& obs) {
  const double phi = obs.latitude * kDegToRad;
  const double hourAngle = (rec.greenwichHourAngle - obs.longitude) * kDegToRad;
  const double delta = rec.declination;
  rec.azimuth = std::atan2(std::sin(hourAngle),
                           std::cos(hourAngle) * std::sin(phi) - std::tan(delta) * std::cos(phi)) *
                    kRadToDeg +
                180.0;
  rec.altitude = GeocentricAltitude(rec, std::sin(phi), std::cos(phi), obs.longitude);
}

}  // namespace astro
