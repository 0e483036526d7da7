// Fundamental arguments and the precise Sun and Moon series: the worked
// values at J2000.0 and at t = 9000.25, the ranges, and agreement with an
// independent ephemeris (python3-ephem, tools/reference/precise_series.py).

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/FundamentalArguments.h"
#include "astro/PreciseSunMoon.h"
#include "astro/PreciseMoonLatitudeTerms.h"
#include "astro/PreciseMoonLongitudeTerms.h"
#include "astro/PreciseSunMoonPerturbationTerms.h"
#include "astro/PreciseSunTerms.h"

namespace {

using namespace astro;

using ArgumentFunction = double (*)(double);

struct ArgumentCase {
  const char* name;
  ArgumentFunction f;
  double atJ2000;  // degrees
};

const ArgumentCase kArgumentCases[] = {
    {"MoonMeanAnomaly", MoonMeanAnomaly, 134.96298139},
    {"SunMeanAnomaly", SunMeanAnomaly, 357.52772333},
    {"MoonArgumentOfLatitude", MoonArgumentOfLatitude, 93.27191028},
    {"MoonMeanElongation", MoonMeanElongation, 297.85036306},
    {"MoonMeanLongitude", MoonMeanLongitude, 218.3164325},
    {"SunMeanLongitude", SunMeanLongitude, 280.46329167},
    {"MeanObliquity", MeanObliquity, 23.43929111},
};

TEST(FundamentalArguments, ValuesAtJ2000) {
  for (const ArgumentCase& c : kArgumentCases) EXPECT_NEAR(c.f(0.0), c.atJ2000, 5e-9) << c.name;
  EXPECT_DOUBLE_EQ(MeanObliquity(0.0), 84381.448 / 3600.0);
}

TEST(FundamentalArguments, EveryArgumentStaysInRangeForAnyInstant) {
  const ArgumentFunction all[] = {MoonMeanAnomaly,        SunMeanAnomaly,
                                  MoonArgumentOfLatitude, MoonMeanElongation,
                                  MoonMeanLongitude,      SunMeanLongitude,
                                  VenusMeanLongitude,     VenusPerihelionLongitude,
                                  MarsMeanLongitude,      MarsPerihelionLongitude,
                                  JupiterMeanLongitude,   JupiterPerihelionLongitude,
                                  SaturnMeanLongitude,    SaturnPerihelionLongitude,
                                  MeanObliquity};
  for (double t : {-2.2e6, -36525.0, -0.3, 0.0, 1234.5678, 2.9e6}) {
    for (ArgumentFunction f : all) {
      const double v = f(t);
      EXPECT_GE(v, 0.0) << t;
      EXPECT_LT(v, 360.0) << t;
    }
  }
}

struct SeriesCase {
  double t;
  double sun, moonLon, moonLat, parallax;  // degrees
  double sidereal;                         // hours
};

TEST(PreciseSeries, WorkedValues) {
  const SeriesCase cases[] = {
      {0.0, 280.37766, 223.31769, 5.17004, 0.907959, 18.6973746},
      {9000.25, 150.13200, 11.71941, 0.42125, 1.009330, 16.1022234},
  };
  for (const SeriesCase& c : cases) {
    EXPECT_NEAR(SunLongitude(c.t), c.sun, 5e-6) << c.t;
    EXPECT_NEAR(MoonLongitude(c.t), c.moonLon, 5e-6) << c.t;
    EXPECT_NEAR(MoonLatitude(c.t), c.moonLat, 5e-6) << c.t;
    EXPECT_NEAR(MoonParallax(c.t), c.parallax, 5e-7) << c.t;
    EXPECT_NEAR(SiderealTime(c.t), c.sidereal, 5e-8) << c.t;
  }
}

TEST(PreciseSeries, SouthernLatitudeComesBackAbove180) {
  // Scan a month: the Moon crosses the ecliptic twice.
  int south = 0;
  for (double t = 0.0; t < 28.0; t += 0.5) {
    const double b = MoonLatitude(t);
    ASSERT_GE(b, 0.0);
    ASSERT_LT(b, 360.0);
    if (b > 180.0) {
      ++south;
      EXPECT_LT(std::sin(b * kDegToRad), 0.0);
      EXPECT_GT(b, 360.0 - 5.4);
    } else {
      EXPECT_LT(b, 5.4);
    }
  }
  EXPECT_GT(south, 10);
}

TEST(PreciseSeries, SiderealTimeSplitsAtThePreceding0h) {
  // t = 0.5 is 0h UT: the whole value is the polynomial at T0 = 0.5/36525.
  const double T0 = 0.5 / 36525.0;
  const double at0h =
      (24110.54841 + 8640184.812866 * T0 + 0.093104 * T0 * T0 - 6.2e-06 * T0 * T0 * T0) / 3600.0;
  EXPECT_NEAR(SiderealTime(0.5), std::fmod(at0h, 24.0), 1e-12);
  // t = -0.3: t0 = -0.5, u = 0.2 days of solar time.
  const double Tm = -0.5 / 36525.0;
  const double atPrev =
      (24110.54841 + 8640184.812866 * Tm + 0.093104 * Tm * Tm - 6.2e-06 * Tm * Tm * Tm) / 3600.0;
  EXPECT_NEAR(SiderealTime(-0.3), std::fmod(atPrev + 0.2 * 24.0 * 1.0027379093, 24.0), 1e-9);
  for (double t : {-1e6, -0.7, 0.49999, 3.25, 1e6}) {
    EXPECT_GE(SiderealTime(t), 0.0);
    EXPECT_LT(SiderealTime(t), 24.0);
  }
}

TEST(PreciseSeries, EclipticToEquatorialKeepsTheSignOfTheRemainder) {
  struct Case {
    double beta, lambda, epsilon, alpha, delta;
  };
  const Case cases[] = {
      {0.0, 90.0, 23.44, 90.0, 23.44},
      {0.0, 300.0, 23.44, -57.8186, -20.1510},
      {0.0, 180.0, 23.44, 180.0, 0.0},
  };
  for (const Case& c : cases) {
    const EquatorialPosition p = EclipticToEquatorial(c.beta, c.lambda, c.epsilon);
    EXPECT_NEAR(p.rightAscension, c.alpha, 5e-5) << c.lambda;
    EXPECT_NEAR(p.declination, c.delta, 5e-5) << c.lambda;
  }
}

double AngleDifference(double a, double b) { return std::remainder(a - b, 360.0); }

// The reference gives geometric positions referred to the mean equinox of
// date; the series leave out nutation (up to 17") and carry a truncated
// lunar theory (60 longitude terms: about an arc minute), so these bounds
// are the series' own accuracy.
TEST(PreciseSeries, AgreesWithAnIndependentEphemerisFrom1700To2300) {
  std::ifstream in(std::string(QUILLET_SOURCE_DIR) + "/tests/astro/data/precise_series_reference.csv");
  ASSERT_TRUE(in) << "reference data missing";
  std::string line;
  int rows = 0;
  double worstMoon = 0.0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line[0] == 't') continue;
    std::istringstream s(line);
    std::vector<double> v;
    std::string field;
    while (std::getline(s, field, ',')) v.push_back(std::stod(field));
    ASSERT_EQ(v.size(), 6u) << line;
    const double t = v[0];
    EXPECT_NEAR(AngleDifference(SunLongitude(t), v[1]), 0.0, 0.01) << t;
    EXPECT_NEAR(AngleDifference(MoonLongitude(t), v[2]), 0.0, 0.03) << t;
    EXPECT_NEAR(AngleDifference(MoonLatitude(t), v[3]), 0.0, 0.006) << t;
    EXPECT_NEAR(MoonParallax(t), v[4], 0.0004) << t;
    EXPECT_NEAR(std::remainder(SiderealTime(t) - v[5], 24.0), 0.0, 1.5 / 3600.0) << t;
    worstMoon = std::max(worstMoon, std::fabs(AngleDifference(MoonLongitude(t), v[2])));
    ++rows;
  }
  EXPECT_GT(rows, 100);
  RecordProperty("worstMoonLongitudeDegrees", std::to_string(worstMoon));
}

}  // namespace

namespace {

using namespace astro;

// The series summed row by row as the tables read, every row and every
// multiplier (zeros included): the compiled sums must give these numbers to
// the bit.
namespace rowbyrow {

struct Arguments {
  double l, lp, F, D;
};
Arguments At(double t) {
  return {MoonMeanAnomaly(t) * kDegToRad, SunMeanAnomaly(t) * kDegToRad,
          MoonArgumentOfLatitude(t) * kDegToRad, MoonMeanElongation(t) * kDegToRad};
}
template <typename Row>
double Argument(const Row& r, const Arguments& a) {
  return r.ml * a.l + r.mlp * a.lp + r.mF * a.F + r.mD * a.D;
}
double MoonLongitudeRows(double t) {
  const Arguments a = At(t);
  double sum = 0.0;
  for (const auto& r : kPreciseMoonLongitudeTerms) sum += r.longitude * std::sin(Argument(r, a));
  return ReduceDegrees(MoonMeanLongitude(t) + sum / 3600.0);
}
double MoonLatitudeRows(double t) {
  const Arguments a = At(t);
  double sum = 0.0;
  for (const auto& r : kPreciseMoonLatitudeTerms) sum += r.latitude * std::sin(Argument(r, a));
  return ReduceDegrees(sum / 3600.0);
}
double MoonParallaxRows(double t) {
  const Arguments a = At(t);
  double sum = 0.0;
  for (const auto& r : kPreciseMoonLongitudeTerms) sum += r.parallax * std::cos(Argument(r, a));
  return std::fmod((sum + 3422.451) / 3600.0, 360.0);
}
double SunLongitudeRows(double t) {
  const double lp = SunMeanAnomaly(t) * kDegToRad;
  const double g2 = (VenusMeanLongitude(t) - VenusPerihelionLongitude(t)) * kDegToRad;
  const double g4 = (MarsMeanLongitude(t) - MarsPerihelionLongitude(t)) * kDegToRad;
  const double g5 = (JupiterMeanLongitude(t) - JupiterPerihelionLongitude(t)) * kDegToRad;
  const double g6 = (SaturnMeanLongitude(t) - SaturnPerihelionLongitude(t)) * kDegToRad;
  const double T1900 = CenturiesJ1900(t);
  double S = 0.0;
  for (const auto& r : kPreciseSunTerms) {
    const double a = r.mlp * lp + r.mg2 * g2 + r.mg4 * g4 + r.mg5 * g5 + r.mg6 * g6;
    const double s = r.s0 + r.s1 * T1900 + r.s2 * T1900 * T1900;
    S += s * std::sin(a) + r.c * std::cos(a);
  }
  const double a = 13.0 * lp - 8.0 * g2 + 2.1503025325119783e-06 * (t + 36525.0) + 3.8990655;
  S += 7e-06 * std::sin(a) + 6e-06 * std::cos(a);
  const Arguments m = At(t);
  for (const auto& r : kPreciseSunMoonPerturbationTerms) S += r.sine * std::sin(Argument(r, m));
  return ReduceDegrees(SunMeanLongitude(t) + S * kRadToDeg);
}

}  // namespace rowbyrow

TEST(PreciseSeries, TheCompiledSumsAreTheRowsAsWrittenToTheBit) {
  const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  // -4000 ... 10000 and the instants around J2000 where arguments pass 0.
  std::vector<double> ts = {0.0, -0.0, 1e-9, -1e-9, 0.5, -36525.0};
  for (double t = -2191000.0; t < 2922000.0; t += 1237.37) ts.push_back(t);
  for (double t = -3.0; t < 3.0; t += 0.0137) ts.push_back(t);
  for (double t : ts) {
    const PreciseArguments a = PreciseArgumentsAt(t);
    ASSERT_TRUE(same(MoonLongitude(t), rowbyrow::MoonLongitudeRows(t))) << t;
    ASSERT_TRUE(same(MoonLongitude(a), rowbyrow::MoonLongitudeRows(t))) << t;
    ASSERT_TRUE(same(MoonLatitude(a), rowbyrow::MoonLatitudeRows(t))) << t;
    ASSERT_TRUE(same(MoonParallax(a), rowbyrow::MoonParallaxRows(t))) << t;
    ASSERT_TRUE(same(SunLongitude(a), rowbyrow::SunLongitudeRows(t))) << t;
    ASSERT_TRUE(same(SunLongitude(t), rowbyrow::SunLongitudeRows(t))) << t;
  }
}

}  // namespace
