#include "chart/DayChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "almanac/Almanac.h"
#include "almanac/SunHours.h"
#include "chart/DayChartDrawing.h"
#include "drawing/Drawing.h"
#include "chart/MoonTilt.h"
#include "location/Place.h"
#include "platform/SystemZone.h"

namespace {

using chart::Body;
using chart::MarkKind;

constexpr int kBerlin = 31, kHelsinki = 152, kSingapore = 338, kSydney = 347, kLongyearbyen = 208;

location::ObserverLocation City(int row) {
  platform::FakeZone standardTime;
  location::ObserverLocation p;
  location::LoadCity(p, row, standardTime);
  p.heightFeet = 0.0;
  location::ComputeObserverTerms(p);
  return p;
}

report::PlaceClock Clock(int row) {
  platform::NoZoneDatabase none;
  return report::CityClock(row, none);
}

struct Day {
  const char* name;
  int row;
  astro::CalendarDate date;
};
std::ostream& operator<<(std::ostream& os, const Day& d) { return os << d.name; }

const Day kDays[] = {
    {"BerlinMidsummer", kBerlin, {2027, 6, 21}},         {"BerlinWinter", kBerlin, {2027, 12, 21}},
    {"BerlinSpringForward", kBerlin, {2027, 3, 28}},     {"HelsinkiJune", kHelsinki, {2027, 6, 10}},
    {"SingaporeMarch", kSingapore, {2027, 3, 9}},        {"SydneyAutumn", kSydney, {2027, 4, 15}},
    {"LongyearbyenApril", kLongyearbyen, {2027, 4, 20}},
};

template <typename T>
std::vector<const T*> ItemsOf(const drawing::Drawing& d) {
  std::vector<const T*> out;
  for (const drawing::Item& i : d.items)
    if (const T* t = std::get_if<T>(&i)) out.push_back(t);
  return out;
}

const drawing::Polyline& CurveOf(const drawing::Drawing& d, const std::string& key) {
  for (const drawing::Polyline* p : ItemsOf<drawing::Polyline>(d))
    if (p->data.key == key) return *p;
  ADD_FAILURE() << "no " << key;
  static const drawing::Polyline none;
  return none;
}

// The curve's y at x, along its segments (x grows along the curve).
double CurveYAt(const drawing::Polyline& c, double x) {
  for (std::size_t i = 0; i + 1 < c.points.size(); ++i) {
    const drawing::Point a = c.points[i], b = c.points[i + 1];
    if (x >= a.x && x <= b.x) return b.x == a.x ? a.y : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
  }
  return NAN;
}

class ChartDays : public ::testing::TestWithParam<Day> {};

// At the default size the curve passes through the horizon line at each
// printed rise and set, to the pixel: at the mark's x (where the curve has
// a point of its own) it is within a pixel of the line. (The curve is the
// centre's; the rise and set are the upper limb's, 0.2 to 0.3 degrees
// higher: a third of a pixel on this axis.)
TEST_P(ChartDays, CurvesMeetTheHorizonAtTheRisesAndSets) {
  const Day& day = GetParam();
  const location::ObserverLocation place = City(day.row);
  const report::PlaceClock clock = Clock(day.row);
  const chart::DayChartData data = chart::ComputeDayChart(clock, place, day.date, std::nullopt);
  const chart::ChartOptions options = chart::DefaultChartOptions();
  const drawing::Drawing drawing = chart::BuildDayChartDrawing(data, options);
  const chart::AxisMapping axes = chart::ChartAxes(data, options);
  const double y0 = axes.Y(0.0);

  // The marks are the almanac's, to the bit.
  const report::AlmanacDay almanac = report::ComputeAlmanacDays(clock, place, day.date, 1).front();
  std::vector<double> expected(almanac.sun.horizon.rises);
  expected.insert(expected.end(), almanac.sun.horizon.sets.begin(), almanac.sun.horizon.sets.end());
  expected.insert(expected.end(), almanac.moon.horizon.rises.begin(), almanac.moon.horizon.rises.end());
  expected.insert(expected.end(), almanac.moon.horizon.sets.begin(), almanac.moon.horizon.sets.end());
  std::vector<double> got;
  int checked = 0;
  for (const chart::ChartMark& m : data.marks) {
    if (m.kind == MarkKind::Transit) continue;
    got.push_back(m.jd);
    const drawing::Polyline& curve = CurveOf(drawing, m.body == Body::Sun ? "sun-curve" : "moon-curve");
    const double x = axes.X(m.jd);
    EXPECT_NEAR(CurveYAt(curve, x), y0, 1.0) << chart::MarkKey(m.body, m.kind) << " " << m.clockText;
    // The curve has a point of its own at the instant.
    EXPECT_TRUE(std::any_of(curve.points.begin(), curve.points.end(),
                            [&](const drawing::Point& p) { return p.x == x; }));
    ++checked;
  }
  std::sort(expected.begin(), expected.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, expected);
  if (day.row != kLongyearbyen) {
    EXPECT_GE(checked, 3);
  }
}

// The bands' edges are the Sun hours' times (the same instants, and the
// rectangles at their x), the covering bands tile the plot's width, and the
// blue and golden hours are the day's part of SunHours' periods.
TEST_P(ChartDays, BandEdgesAreTheSunHours) {
  const Day& day = GetParam();
  const location::ObserverLocation place = City(day.row);
  const report::PlaceClock clock = Clock(day.row);
  const chart::DayChartData data = chart::ComputeDayChart(clock, place, day.date, std::nullopt);
  const report::SunHoursDay hours = report::ComputeSunHoursDays(clock, place, day.date, 1).front();
  const chart::ChartOptions options = chart::DefaultChartOptions();
  const drawing::Drawing drawing = chart::BuildDayChartDrawing(data, options);
  const chart::AxisMapping axes = chart::ChartAxes(data, options);

  std::vector<double> edges;  // of the covering bands, in order
  std::vector<const drawing::Rect*> ribbon;
  double right = axes.plot.x;
  for (const drawing::Rect* r : ItemsOf<drawing::Rect>(drawing)) {
    if (r->data.key.rfind("band-", 0) != 0) continue;
    ASSERT_TRUE(r->data.jd && r->data.toJd);
    EXPECT_NEAR(r->x, axes.X(*r->data.jd), 1e-9);
    EXPECT_NEAR((r->x + r->width), axes.X(*r->data.toJd), 1e-9);
    if (r->data.key == "band-blue-hour" || r->data.key == "band-golden-hour") {
      ribbon.push_back(r);
      continue;
    }
    EXPECT_NEAR(r->x, right, 1e-9) << r->data.key;  // no gap, no overlap
    right = (r->x + r->width);
    edges.push_back(*r->data.jd);
  }
  EXPECT_NEAR(right, axes.plot.Right(), 1e-9);
  auto isEdge = [&](double jd) { return std::find(edges.begin(), edges.end(), jd) != edges.end(); };
  for (const report::ThresholdDay* t : {&hours.civil, &hours.nautical, &hours.astronomical}) {
    if (t->morning) {
      EXPECT_TRUE(isEdge(*t->morning));
    }
    if (t->evening) {
      EXPECT_TRUE(isEdge(*t->evening));
    }
  }
  EXPECT_EQ(data.sunHours.civil.morning, hours.civil.morning);
  EXPECT_EQ(data.sunHours.astronomical.evening, hours.astronomical.evening);
  for (const auto& entry :
       {std::pair{hours.morningBlue, "band-blue-hour"}, std::pair{hours.eveningBlue, "band-blue-hour"},
        std::pair{hours.morningGolden, "band-golden-hour"},
        std::pair{hours.eveningGolden, "band-golden-hour"}}) {
    // Named, not a structured binding: clang 14 lets no lambda capture one.
    const std::optional<report::SunPeriod>& period = entry.first;
    const char* const key = entry.second;
    if (!period) continue;
    const double to = period->endJd ? std::min(*period->endJd, data.endJd) : data.endJd;
    const bool found = std::any_of(ribbon.begin(), ribbon.end(), [&](const drawing::Rect* r) {
      return r->data.key == key && *r->data.jd == period->startJd && *r->data.toJd == to;
    });
    EXPECT_TRUE(found) << key << " from " << period->startJd;
  }
}

INSTANTIATE_TEST_SUITE_P(Places, ChartDays, ::testing::ValuesIn(kDays),
                         [](const auto& param) { return std::string(param.param.name); });

// The hours of the clock along a day the clocks change: 23 or 25 of them,
// the curves from midnight to midnight.
TEST(DayChart, ClockChangeDays) {
  const location::ObserverLocation place = City(kBerlin);
  const report::PlaceClock clock = Clock(kBerlin);
  struct Case {
    astro::CalendarDate date;
    std::size_t ticks;
    std::vector<int> firstHours;
  };
  for (const Case& c :
       {Case{{2027, 3, 28}, 24, {0, 1, 3, 4}}, Case{{2027, 10, 31}, 26, {0, 1, 2, 2, 3}}}) {
    const chart::DayChartData d = chart::ComputeDayChart(clock, place, c.date, std::nullopt);
    EXPECT_EQ(d.hours.size(), c.ticks);
    for (std::size_t i = 0; i < c.firstHours.size(); ++i) EXPECT_EQ(d.hours[i].hour, c.firstHours[i]);
    EXPECT_EQ(d.samples.front().jd, d.startJd);
    EXPECT_EQ(d.samples.back().jd, d.endJd);
    EXPECT_NE(d.clockName.find(" to "), std::string::npos) << d.clockName;
    for (std::size_t i = 1; i < d.samples.size(); ++i) {
      EXPECT_GT(d.samples[i].jd, d.samples[i - 1].jd);
      EXPECT_LE(d.samples[i].jd - d.samples[i - 1].jd, chart::kSampleStepMinutes / 1440.0 + 1e-9);
    }
  }
}

// Horizontal unit vector (east, north, up) of hour angle H, declination d at latitude phi.
struct Vec {
  double e, n, u;
};
Vec Horizontal(double hDeg, double dDeg, double phiDeg) {
  const double k = 3.14159265358979323846 / 180.0;
  const double h = hDeg * k, d = dDeg * k, p = phiDeg * k;
  return {-std::cos(d) * std::sin(h),
          std::cos(p) * std::sin(d) - std::sin(p) * std::cos(d) * std::cos(h),
          std::sin(p) * std::sin(d) + std::cos(p) * std::cos(d) * std::cos(h)};
}
double Dot(Vec a, Vec b) { return a.e * b.e + a.n * b.n + a.u * b.u; }
Vec Cross(Vec a, Vec b) { return {a.n * b.u - a.u * b.n, a.u * b.e - a.e * b.u, a.e * b.n - a.n * b.e}; }
Vec Less(Vec a, Vec b, double s) { return {a.e - s * b.e, a.n - s * b.n, a.u - s * b.u}; }

// The tilt from the two formulas against the same angle found in the
// observer's own frame: the Sun's direction and the zenith's, each as seen
// on the sky at the Moon, and the angle from the second to the first,
// counterclockwise as the observer looks at the Moon.
TEST(MoonTilt, AgreesWithTheAngleOnTheObserversSky) {
  struct Case {
    double sunRa, sunDec, moonRa, moonDec, moonHourAngle, latitude;
  };
  const Case cases[] = {
      {20.6579, 8.6964, 134.6885, 13.7684, -30.0, 52.5},  // a waxing gibbous Moon rising, Berlin
      {20.6579, 8.6964, 134.6885, 13.7684, 45.0, -33.9},  // the same Moon setting, Sydney
      {100.0, 23.0, 130.0, 18.0, 60.0, 40.0},             // a crescent in the evening
      {100.0, 23.0, 70.0, 25.0, -70.0, 40.0},             // one in the morning
      {280.0, -23.0, 100.0, 23.0, 0.0, -10.0},            // full, on the meridian north of the zenith
      {10.0, 4.0, 200.0, -5.0, 120.0, 0.0},               // at the equator
      {10.0, 4.0, 40.0, 10.0, 15.0, 78.2},                // high in the north
  };
  for (const Case& c : cases) {
    const double tilt =
        chart::TiltFromVerticalDeg(chart::BrightLimbAngleDeg(c.sunRa, c.sunDec, c.moonRa, c.moonDec),
                                   chart::ParallacticAngleDeg(c.moonHourAngle, c.moonDec, c.latitude));
    const Vec m = Horizontal(c.moonHourAngle, c.moonDec, c.latitude);
    const Vec s = Horizontal(c.moonHourAngle + (c.moonRa - c.sunRa), c.sunDec, c.latitude);
    const Vec z{0, 0, 1};
    const Vec limb = Less(s, m, Dot(s, m));
    const Vec up = Less(z, m, Dot(z, m));
    const Vec left = Cross(up, m);  // facing the Moon, "up" turned a quarter to the left
    const double expected = std::atan2(Dot(limb, left), Dot(limb, up)) * 180.0 / 3.14159265358979323846;
    EXPECT_NEAR(tilt, expected, 1e-9) << c.moonHourAngle << " " << c.latitude;
  }
}

// Meeus, Astronomical Algorithms, example 48.a: the bright limb's position
// angle 285.0 degrees on 1992 April 12, 0h TD; and the parallactic angle's
// plain cases: 0 on the meridian south of the zenith, 180 north of it, the
// pole's direction horizontal for a star on the equator rising or setting
// at the equator, and 0 at the north pole.
TEST(MoonTilt, WorkedCases) {
  EXPECT_NEAR(chart::BrightLimbAngleDeg(20.6579, 8.6964, 134.6885, 13.7684), 285.0, 0.05);
  struct Q {
    double h, d, phi, q;
  };
  for (const Q& c : {Q{0, 10, 50, 0}, Q{0, 60, 20, 180}, Q{90, 0, 0, 90}, Q{-90, 0, 0, -90},
                     Q{37, 20, 90, 0}, Q{37, -20, -90, 180}})
    EXPECT_NEAR(std::fabs(chart::ParallacticAngleDeg(c.h, c.d, c.phi)), std::fabs(c.q), 1e-9)
        << c.h << " " << c.d << " " << c.phi;
  EXPECT_GT(chart::ParallacticAngleDeg(90, 0, 0),
            0.0);  // west of the meridian: the zenith east of the pole
}

// The young Moon in the evening twilight: lit from the lower right in the
// north (Berlin), from the lower left in the south (Sydney), as the set Sun
// lights it.
TEST(MoonTilt, EveningCrescentFacesTheSetSun) {
  // 2027-04-06 23:51 UT new moon; 40 minutes after sunset two days later.
  struct Case {
    int row;
    double jd;
    double low, high;
  };
  for (const Case& c :
       {Case{kBerlin, 2461504.2728, -180.0, -60.0}, Case{kSydney, 2461504.8478, 60.0, 180.0}}) {
    const chart::MoonFace f = chart::MoonFaceAt(c.jd, City(c.row));
    EXPECT_TRUE(f.waxing);
    EXPECT_LT(f.illuminatedFraction, 0.15);
    EXPECT_GT(f.position.altitudeDeg, 0.0);
    EXPECT_GT(f.tiltDeg, c.low);
    EXPECT_LT(f.tiltDeg, c.high);
  }
}

// The lit outline covers the lit fraction of the disc, on the lit side.
TEST(Disc, LitOutlineAreaAndSide) {
  for (double k : {0.08, 0.5, 0.93}) {
    for (double angle : {0.0, 90.0, -135.0}) {
      drawing::Disc disc;
      disc.cx = 50;
      disc.cy = 40;
      disc.r = 10;
      disc.litFraction = k;
      disc.litAngleDeg = angle;
      const std::vector<drawing::Point> p = drawing::LitOutline(disc, 200);
      double area = 0, cx = 0, cy = 0;
      for (std::size_t i = 0; i < p.size(); ++i) {
        const drawing::Point a = p[i], b = p[(i + 1) % p.size()];
        const double cr = a.x * b.y - b.x * a.y;
        area += cr;
        cx += (a.x + b.x) * cr;
        cy += (a.y + b.y) * cr;
      }
      cx /= 3 * area;
      cy /= 3 * area;
      area = std::fabs(area) / 2;
      EXPECT_NEAR(area / (3.14159265358979 * 100), k, 0.005) << k << " " << angle;
      const double a = angle * 3.14159265358979 / 180;
      const double along = (cx - 50) * -std::sin(a) + (cy - 40) * -std::cos(a);
      const double across = (cx - 50) * std::cos(a) + (cy - 40) * -std::sin(a);
      EXPECT_GT(along, 0.0) << k << " " << angle;
      EXPECT_NEAR(across, 0.0, 1e-6) << k << " " << angle;
    }
  }
  drawing::Disc dark;
  EXPECT_TRUE(drawing::LitOutline(dark).empty());
}

}  // namespace

namespace {

// Over a month at Berlin every moonrise begins a lunar day (within a
// minute of the almanac's), the numbers count up by one from edge to edge,
// and the new moon starts day 1, which the next moonrise ends.
TEST(DayChart, LunarDayEdgesCountTheMoonrises) {
  const location::ObserverLocation place = City(kBerlin);
  const report::PlaceClock clock = Clock(kBerlin);
  std::vector<chart::LunarDayEdge> edges;
  int newMoons = 0;
  astro::CalendarDate date{2027, 3, 20};
  for (int i = 0; i < 32; ++i, date = report::NextDate(date)) {
    const chart::DayChartData d = chart::ComputeDayChart(clock, place, date, std::nullopt);
    for (const chart::ChartMark& m : d.marks) {
      if (m.body != Body::Moon || m.kind != MarkKind::Rise) continue;
      EXPECT_TRUE(std::any_of(d.lunarDayEdges.begin(), d.lunarDayEdges.end(),
                              [&](const chart::LunarDayEdge& e) {
                                return std::fabs(e.jd - m.jd) < 60.0 / 86400.0;
                              }))
          << m.clockText;
    }
    for (const chart::LunarDayEdge& e : d.lunarDayEdges) {
      EXPECT_GE(e.jd, d.startJd);
      EXPECT_LT(e.jd, d.endJd);
      edges.push_back(e);
    }
  }
  ASSERT_GE(edges.size(), 28u);
  for (std::size_t i = 1; i < edges.size(); ++i) {
    if (edges[i].number == 1) {
      ++newMoons;
      continue;
    }
    EXPECT_EQ(edges[i].number, edges[i - 1].number + 1) << edges[i].clockText;
  }
  EXPECT_EQ(newMoons, 1);
}

}  // namespace

namespace {

// Up high the rises and sets come earlier and later by the dip of the sea
// horizon: their marks then sit on the curve, where the centre is at the
// event, under the horizon line.
TEST(DayChart, MarksSitOnTheCurvesUpHigh) {
  location::ObserverLocation place = City(kBerlin);
  place.heightFeet = 6000.0;
  location::ComputeObserverTerms(place);
  const chart::DayChartData data =
      chart::ComputeDayChart(Clock(kBerlin), place, {2027, 6, 21}, std::nullopt);
  const chart::ChartOptions options = chart::DefaultChartOptions();
  const drawing::Drawing drawing = chart::BuildDayChartDrawing(data, options);
  const double y0 = chart::ChartAxes(data, options).Y(0.0);
  int checked = 0;
  for (const drawing::Polygon* p : ItemsOf<drawing::Polygon>(drawing)) {
    const std::string& key = p->data.key;
    if (key != "sunrise" && key != "sunset" && key != "moonrise" && key != "moonset") continue;
    const drawing::Polyline& curve =
        CurveOf(drawing, key.rfind("sun", 0) == 0 ? "sun-curve" : "moon-curve");
    const drawing::Point base = p->points.front();
    const double x = p->points[1].x;
    EXPECT_NEAR(CurveYAt(curve, x), base.y, 1e-6) << key;
    EXPECT_GT(base.y - y0, 1.5) << key;  // a degree and more under the horizon
    ++checked;
  }
  EXPECT_EQ(checked, 4);
}

}  // namespace
