#include "chart/DayChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "almanac/Almanac.h"
#include "astro/DaySearch.h"
#include "astro/LowPrecision.h"
#include "astro/LunarDay.h"
#include "astro/RiseSet.h"
#include "chart/MoonTilt.h"
#include "constants/Constants.h"
#include "report/ObserverTerms.h"

namespace chart {
namespace {

using constants::kRadToDeg;

constexpr double kMinutesPerDay = 1440.0;
constexpr double kJ2000 = 2451545.0;
constexpr double kSameInstantDays = 1.0 / 86400.0;  // a sample this near an event is the event

// The refraction the curves add to a true altitude: the almanac's
// (RefractionTrue) down to 1 degree below the horizon, which puts the
// centre of a rising body where the rise's 34 minutes of arc put it; under
// that tapered in a straight line to nothing at 6 degrees below, so the
// curves run smooth through the horizon instead of following the formula's
// bump under it.
double Seen(double trueAltitudeDeg) {
  const double a = trueAltitudeDeg;
  if (a >= kRefractionTaperFromDeg) return a + astro::RefractionTrue(a);
  if (a <= kRefractionTaperToDeg) return a;
  return a + astro::RefractionTrue(kRefractionTaperFromDeg) * (a - kRefractionTaperToDeg) /
                 (kRefractionTaperFromDeg - kRefractionTaperToDeg);
}

double Azimuth(double a) {
  const double r = std::fmod(a, 360.0);
  return r < 0.0 ? r + 360.0 : r;
}

// The positions read at one instant, hours after the 0h UT of jd0.
struct Reading {
  astro::BodyEvents sun, moon;
  BothPositions seen;
};

Reading Read(double jd0, double jd, const astro::ObserverTerms& obs) {
  Reading r;
  const double hours = (jd - jd0) * 24.0;
  astro::SunPosition(jd0, hours, r.sun);
  astro::HorizontalPosition(r.sun, obs);
  r.seen.sun = {Seen(r.sun.altitude), Azimuth(r.sun.azimuth)};
  astro::MoonPosition(jd0, hours, r.moon);
  astro::HorizontalPosition(r.moon, obs);
  const double topo =
      r.moon.altitude - astro::ParallaxFromGeocentric(r.moon.altitude, r.moon.sinParallax, obs.rho);
  r.seen.moon = {Seen(topo), Azimuth(r.moon.azimuth)};
  return r;
}

double DayJd0(double jd) { return std::floor(jd - 0.5) + 0.5; }

std::string ClockText(const report::PlaceClock& clock, double jd) {
  const report::LocalReading r = report::ReadClockAt(clock, jd, true);
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", r.hour % 100, r.minute % 100);
  return text;
}

// "CET (UTC+1)", or the offset alone when the zone has no name of its own.
std::string ClockName(const platform::ZoneOffset& o) {
  const std::string offset = report::OffsetLabel(o.utcOffsetSeconds);
  const std::string label = report::ClockLabel(o);
  return label == offset ? offset : label + " (" + offset + ")";
}

// The indices of SunSpanEvents::altitudes (kSunHoursAltitudesDeg's order).
enum AltitudeIndex { kNautical, kAstronomical, kBlueLow, kBlueHigh, kGoldenHigh };

void AddCrossings(const astro::HorizonCrossings& c, std::vector<double>& out) {
  out.insert(out.end(), c.rises.begin(), c.rises.end());
  out.insert(out.end(), c.sets.begin(), c.sets.end());
}

// The stretches between consecutive crossings, each named by what the Sun
// does at its middle (`classify` answers a band, or nullopt for none);
// neighbours of one band are joined.
template <typename Classify>
void AddBands(std::vector<double> edges, double start, double end, const Classify& classify,
              std::vector<BandSpan>& out) {
  edges.push_back(start);
  edges.push_back(end);
  std::sort(edges.begin(), edges.end());
  edges.erase(std::remove_if(edges.begin(), edges.end(), [&](double e) { return e < start || e > end; }),
              edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  const std::size_t first = out.size();
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const std::optional<Band> band = classify(0.5 * (edges[i] + edges[i + 1]));
    if (!band) continue;
    if (out.size() > first && out.back().band == *band && out.back().toJd == edges[i]) {
      out.back().toJd = edges[i + 1];
    } else {
      out.push_back({*band, edges[i], edges[i + 1], {}, {}});
    }
  }
}

void AddMarks(Body body, const astro::HorizonCrossings& horizon, const std::vector<double>& transits,
              std::vector<ChartMark>& marks) {
  for (double jd : horizon.rises) marks.push_back({body, MarkKind::Rise, jd, {}, {}});
  for (double jd : transits) marks.push_back({body, MarkKind::Transit, jd, {}, {}});
  for (double jd : horizon.sets) marks.push_back({body, MarkKind::Set, jd, {}, {}});
}

std::vector<LunarDayEdge> LunarDayEdges(const report::PlaceClock& clock,
                                        const location::ObserverLocation& place, double start,
                                        double end, const astro::HorizonCrossings& moon) {
  // A lunar day begins at a moonrise (the lunar day's own, from its precise
  // search, within seconds of the almanac's) or, day 1, at the new moon. The
  // lunar day of each such instant is read from the searches of its local
  // day (LunarDayBasis), just after the instant it begins at.
  struct Candidate {
    double jd;
    bool newMoon;
  };
  std::vector<Candidate> candidates;
  for (double jd : moon.rises) candidates.push_back({jd, false});
  for (const report::AlmanacEvent& e : report::PhaseEvents(start, end))
    if (e.kind == report::AlmanacEventKind::NewMoon) candidates.push_back({e.jd, true});
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.jd < b.jd; });
  constexpr double kSameRiseDays = 10.0 / kMinutesPerDay;
  constexpr double kJustAfterDays = 1e-6;
  std::vector<LunarDayEdge> edges;
  for (const Candidate& c : candidates) {
    const double hours = report::ReadClockAt(clock, c.jd).offset.utcOffsetSeconds / 3600.0;
    const double z = hours / 24.0;
    const double local = c.jd - kJ2000 + z;
    const astro::LunarDayBasis b = astro::ComputeLunarDayBasis(astro::DayStart(local), place.latitude,
                                                               place.longitude, hours, nullptr);
    if (!b.latestFound) continue;
    // The lunar day compares the local-clock rise with universal time: ask
    // at the universal instant just after the one it begins at.
    const double begins = c.newMoon ? c.jd - kJ2000 : b.R - z;
    if (!c.newMoon && std::fabs(begins - (c.jd - kJ2000)) > kSameRiseDays) continue;
    const astro::LunarDay d = astro::LunarDayAt(b, begins + z + kJustAfterDays + (c.newMoon ? 0.0 : z));
    if (d.number < 0) continue;
    const double from = d.number == 1 ? d.from + kJ2000 : d.from + kJ2000 - z;
    if (from < start || from >= end) continue;
    if (!edges.empty() && std::fabs(edges.back().jd - from) < kSameRiseDays) continue;
    edges.push_back({from, d.number, ClockText(clock, from)});
  }
  return edges;
}

}  // namespace

BothPositions PositionsAt(double jd, const location::ObserverLocation& place) {
  return Read(DayJd0(jd), jd, report::ObserverTermsOf(place)).seen;
}

MoonFace MoonFaceAt(double jd, const location::ObserverLocation& place) {
  const astro::ObserverTerms obs = report::ObserverTermsOf(place);
  Reading r = Read(DayJd0(jd), jd, obs);
  MoonFace f;
  f.jd = jd;
  f.position = r.seen.moon;
  astro::MoonIllumination(r.moon, obs);
  f.illuminatedFraction = r.moon.illumination;
  f.waxing = r.moon.waxing != 0;
  f.brightLimbDeg = BrightLimbAngleDeg(r.sun.rightAscension * kRadToDeg, r.sun.declination * kRadToDeg,
                                       r.moon.rightAscension * kRadToDeg,
                                       r.moon.declination * kRadToDeg);
  f.parallacticDeg = ParallacticAngleDeg(r.moon.greenwichHourAngle - place.longitude,
                                         r.moon.declination * kRadToDeg, place.latitude);
  f.tiltDeg = TiltFromVerticalDeg(f.brightLimbDeg, f.parallacticDeg);
  return f;
}

DayChartData ComputeDayChart(const report::PlaceClock& clock, const location::ObserverLocation& place,
                             const astro::CalendarDate& date, std::optional<double> shownJd) {
  DayChartData d;
  d.date = date;
  d.placeName = place.name;
  d.latitudeDeg = place.latitude;
  d.longitudeWestDeg = place.longitude;
  const astro::CalendarDate next = report::NextDate(date);
  d.startJd = report::LocalDayStart(clock, date);
  d.endJd = report::LocalDayStart(clock, next);
  const report::LocalReading first = report::ReadClockAt(clock, d.startJd);
  d.offsetAtStart = first.offset;
  d.weekday = first.weekday;
  d.offsetAtEnd = clock.history.At(report::JulianToUnixSeconds(d.endJd) - 1);
  if (shownJd && *shownJd >= d.startJd && *shownJd < d.endJd) d.shownJd = shownJd;

  // The almanac's searches: the day's, and the next day's for the hours
  // that run on past midnight (as ComputeSunHoursDays asks them).
  const astro::ObserverTerms obs = report::ObserverTermsOf(place);
  const std::vector<double> altitudes = report::SunHoursAltitudes();
  const double nextEnd = report::LocalDayStart(clock, report::NextDate(next));
  const astro::SunSpanEvents sun = astro::SearchSunSpan(d.startJd, d.endJd, obs, altitudes);
  const astro::SunSpanEvents sunNext = astro::SearchSunSpan(d.endJd, nextEnd, obs, altitudes);
  const astro::MoonSpanEvents moon = astro::SearchMoonSpan(d.startJd, d.endJd, obs);
  d.sunHours = report::SunHoursOf(sun, sunNext);
  d.sunHours.date = date;
  d.sunHours.startJd = d.startJd;
  d.sunHours.endJd = d.endJd;

  // The bands, by the Sun's geocentric altitude at the middle of each
  // stretch between crossings (daylight: the sunrise's own function).
  const astro::DaySearchPlace searchPlace = astro::MakeDaySearchPlace(obs);
  const double searchJd0 = astro::DaySearchDayStartJd(d.startJd);
  std::vector<double> edges;
  AddCrossings(sun.horizon, edges);
  AddCrossings(sun.twilight, edges);
  AddCrossings(sun.altitudes[kNautical], edges);
  AddCrossings(sun.altitudes[kAstronomical], edges);
  AddBands(
      edges, d.startJd, d.endJd,
      [&](double jd) -> std::optional<Band> {
        const astro::DaySearchValues v = astro::SunSearchValues(searchJd0, jd, searchPlace);
        if (v.horizon > 0.0) return Band::Daylight;
        if (v.altitude >= report::kCivilTwilightDeg) return Band::Civil;
        if (v.altitude >= report::kNauticalTwilightDeg) return Band::Nautical;
        if (v.altitude >= report::kAstronomicalTwilightDeg) return Band::Astronomical;
        return Band::Night;
      },
      d.bands);
  auto within = [&](double low, double high, Band band) {
    return [&, low, high, band](double jd) -> std::optional<Band> {
      const double a = astro::SunSearchValues(searchJd0, jd, searchPlace).altitude;
      if (a >= low && a <= high) return band;
      return std::nullopt;
    };
  };
  edges.clear();
  AddCrossings(sun.altitudes[kBlueLow], edges);
  AddCrossings(sun.altitudes[kBlueHigh], edges);
  AddBands(edges, d.startJd, d.endJd,
           within(report::kBlueHourLowDeg, report::kBlueHourHighDeg, Band::BlueHour), d.bands);
  edges.clear();
  AddCrossings(sun.altitudes[kBlueHigh], edges);
  AddCrossings(sun.altitudes[kGoldenHigh], edges);
  AddBands(edges, d.startJd, d.endJd,
           within(report::kGoldenHourLowDeg, report::kGoldenHourHighDeg, Band::GoldenHour), d.bands);

  for (BandSpan& b : d.bands) {
    b.fromText = ClockText(clock, b.fromJd);
    b.toText = ClockText(clock, b.toJd);
  }

  // The marks, in order of time, with the bodies' positions there.
  AddMarks(Body::Sun, sun.horizon, sun.transits, d.marks);
  AddMarks(Body::Moon, moon.horizon, moon.transits, d.marks);
  std::stable_sort(d.marks.begin(), d.marks.end(),
                   [](const ChartMark& a, const ChartMark& b) { return a.jd < b.jd; });
  const double jd0 = DayJd0(d.startJd);
  for (ChartMark& m : d.marks) {
    const BothPositions p = Read(jd0, m.jd, obs).seen;
    m.position = m.body == Body::Sun ? p.sun : p.moon;
    m.clockText = ClockText(clock, m.jd);
  }

  // The samples: the grid, and the marks' instants where they fall.
  const double step = kSampleStepMinutes / kMinutesPerDay;
  const int steps = static_cast<int>(std::ceil((d.endJd - d.startJd) / step - 1e-9));
  d.samples.reserve(static_cast<std::size_t>(steps) + 1 + d.marks.size());
  std::size_t mi = 0;
  for (int k = 0; k <= steps; ++k) {
    const double jd = k == steps ? d.endJd : d.startJd + k * step;
    for (; mi < d.marks.size() && d.marks[mi].jd < jd - kSameInstantDays; ++mi) {
      if (!d.samples.empty() && d.samples.back().jd >= d.marks[mi].jd - kSameInstantDays) continue;
      const BothPositions p = Read(jd0, d.marks[mi].jd, obs).seen;
      d.samples.push_back({d.marks[mi].jd, p.sun, p.moon, true});
    }
    const BothPositions p = Read(jd0, jd, obs).seen;
    d.samples.push_back({jd, p.sun, p.moon, false});
  }

  const double faceJd = d.shownJd ? *d.shownJd : 0.5 * (d.startJd + d.endJd);
  d.moon = MoonFaceAt(faceJd, place);
  d.shown = Read(jd0, faceJd, obs).seen;
  if (d.shownJd) d.shownClockText = ClockText(clock, *d.shownJd);
  for (int k = 0;; ++k) {
    const double jd = d.startJd + k / 24.0;
    if (jd > d.endJd + kSameInstantDays) break;
    d.hours.push_back({jd, report::ReadClockAt(clock, jd, true).hour});
  }
  d.clockName = ClockName(d.offsetAtStart);
  if (d.offsetAtEnd.utcOffsetSeconds != d.offsetAtStart.utcOffsetSeconds)
    d.clockName += " to " + ClockName(d.offsetAtEnd);
  d.lunarDayEdges = LunarDayEdges(clock, place, d.startJd, d.endJd, moon.horizon);
  return d;
}

const char* MarkKey(Body body, MarkKind kind) {
  static const char* const keys[2][3] = {{"sunrise", "sun-transit", "sunset"},
                                         {"moonrise", "moon-transit", "moonset"}};
  return keys[body == Body::Moon][static_cast<int>(kind)];
}

const char* MarkName(Body body, MarkKind kind) {
  static const char* const names[2][3] = {{"Sunrise", "Sun transit", "Sunset"},
                                          {"Moonrise", "Moon transit", "Moonset"}};
  return names[body == Body::Moon][static_cast<int>(kind)];
}

const char* BandKey(Band band) {
  static const char* const keys[kBandCount] = {"night",    "astronomical", "nautical",   "civil",
                                               "daylight", "blue-hour",    "golden-hour"};
  return keys[static_cast<int>(band)];
}

const char* BandName(Band band) {
  static const char* const names[kBandCount] = {"Night",
                                                "Astronomical twilight",
                                                "Nautical twilight",
                                                "Civil twilight",
                                                "Daylight",
                                                "Blue hour",
                                                "Golden hour"};
  return names[static_cast<int>(band)];
}

}  // namespace chart
