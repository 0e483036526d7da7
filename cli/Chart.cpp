#include "cli/Chart.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "drawing/SvgWriter.h"
#include "cli/ChartCells.h"
#include "cli/JsonReport.h"
#include "platform/WholeFile.h"
#include "report/SafeText.h"

namespace cli {

namespace {

void Instant(JsonWriter& w, const report::PlaceClock& clock, double jd) {
  w.Key("time");
  w.String(report::IsoLocalTime(clock, jd));
  w.Key("ut");
  w.String(report::IsoUniversalTime(jd));
  w.Key("jd");
  w.Fixed(jd, 6);
}

// An azimuth to three decimals in [0, 360): 359.9996 is written 0.000.
double Azimuth3(double a) { return a >= 359.9995 ? 0.0 : a; }

void Position(JsonWriter& w, const char* key, const chart::BodyPosition& p) {
  w.Key(key);
  w.BeginObject();
  w.Key("altitude");
  w.Fixed(p.altitudeDeg, 3);
  w.Key("azimuth");
  w.Fixed(Azimuth3(p.azimuthDeg), 3);
  w.EndObject();
}

}  // namespace

std::string ChartJson(const chart::DayChartData& d, const report::PlaceClock& clock) {
  JsonWriter w;
  w.BeginObject();
  w.Key("version");
  w.Integer(kChartJsonVersion);
  w.Key("place");
  w.String(d.placeName);
  w.Key("latitude");
  w.Number(d.latitudeDeg);
  w.Key("longitude");
  w.Number(d.longitudeWestDeg);
  w.Key("zoneName");
  w.String(clock.zoneName);
  w.Key("date");
  char date[32];
  std::snprintf(date, sizeof date, "%s-%02d-%02d", report::IsoYear(d.date.year).c_str(), d.date.month,
                d.date.day);
  w.String(date);
  w.Key("start");
  w.String(report::IsoLocalTime(clock, d.startJd));
  w.Key("startUt");
  w.String(report::IsoUniversalTime(d.startJd));
  w.Key("end");
  w.String(report::IsoLocalTime(clock, d.endJd));
  w.Key("endUt");
  w.String(report::IsoUniversalTime(d.endJd));
  w.Key("hours");
  w.Number(d.Hours());
  w.Key("clock");
  w.String(d.clockName);
  w.Key("axis");
  w.BeginObject();
  w.Key("lowDeg");
  w.Number(chart::kAxisLowDeg);
  w.Key("highDeg");
  w.Number(chart::kAxisHighDeg);
  w.EndObject();
  w.Key("sampleStepMinutes");
  w.Integer(chart::kSampleStepMinutes);
  w.Key("shown");
  if (d.shownJd) {
    w.BeginObject();
    Instant(w, clock, *d.shownJd);
    Position(w, "sun", d.shown.sun);
    Position(w, "moon", d.shown.moon);
    w.EndObject();
  } else {
    w.Null();
  }
  w.Key("samples");
  w.BeginArray();
  for (const chart::ChartSample& s : d.samples) {
    w.BeginObject();
    Instant(w, clock, s.jd);
    w.Key("event");
    w.Bool(s.event);
    Position(w, "sun", s.sun);
    Position(w, "moon", s.moon);
    w.EndObject();
  }
  w.EndArray();
  w.Key("marks");
  w.BeginArray();
  static const char* const kinds[] = {"rise", "transit", "set"};
  for (const chart::ChartMark& m : d.marks) {
    w.BeginObject();
    w.Key("event");
    w.String(chart::MarkKey(m.body, m.kind));
    w.Key("body");
    w.String(m.body == chart::Body::Sun ? "sun" : "moon");
    w.Key("kind");
    w.String(kinds[static_cast<int>(m.kind)]);
    Instant(w, clock, m.jd);
    w.Key("altitude");
    w.Fixed(m.position.altitudeDeg, 3);
    w.Key("azimuth");
    w.Fixed(Azimuth3(m.position.azimuthDeg), 3);
    w.EndObject();
  }
  w.EndArray();
  w.Key("bands");
  w.BeginArray();
  for (const chart::BandSpan& b : d.bands) {
    w.BeginObject();
    w.Key("band");
    w.String(chart::BandKey(b.band));
    w.Key("from");
    w.String(report::IsoLocalTime(clock, b.fromJd));
    w.Key("fromUt");
    w.String(report::IsoUniversalTime(b.fromJd));
    w.Key("to");
    w.String(report::IsoLocalTime(clock, b.toJd));
    w.Key("toUt");
    w.String(report::IsoUniversalTime(b.toJd));
    w.EndObject();
  }
  w.EndArray();
  w.Key("moon");
  w.BeginObject();
  Instant(w, clock, d.moon.jd);
  w.Key("altitude");
  w.Fixed(d.moon.position.altitudeDeg, 3);
  w.Key("azimuth");
  w.Fixed(Azimuth3(d.moon.position.azimuthDeg), 3);
  w.Key("illuminatedFraction");
  w.Fixed(d.moon.illuminatedFraction, 4);
  w.Key("waxing");
  w.Bool(d.moon.waxing);
  w.Key("brightLimbAngle");
  w.Fixed(d.moon.brightLimbDeg, 2);
  w.Key("parallacticAngle");
  w.Fixed(d.moon.parallacticDeg, 2);
  w.Key("tilt");
  w.Fixed(d.moon.tiltDeg, 2);
  w.EndObject();
  w.Key("lunarDayEdges");
  w.BeginArray();
  for (const chart::LunarDayEdge& e : d.lunarDayEdges) {
    w.BeginObject();
    w.Key("number");
    w.Integer(e.number);
    Instant(w, clock, e.jd);
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  return w.str() + "\n";
}

astro::CalendarDate ChartDate(const Options& o, const report::PlaceClock& clock, double nowJd) {
  astro::CalendarDate date = report::ReadClockAt(clock, nowJd).date;
  if (o.from && o.from->kind == FromDate::Kind::Tomorrow) date = report::NextDate(date);
  if (o.from && o.from->kind == FromDate::Kind::Date) date = o.from->date;
  return date;
}

chart::ChartOptions SvgChartOptions(int width, int height, bool highContrast) {
  const double scale = std::clamp(std::min(width / double(chart::kDefaultChartWidth),
                                           height / double(chart::kDefaultChartHeight)),
                                  0.75, 4.0);
  return chart::PixelChartOptions(width, height, scale, highContrast);
}

int RunChart(const Options& o, const location::ObserverLocation& place, const report::PlaceClock& clock,
             double nowJd, bool colour, int columns, int rows, bool highContrast) {
  const chart::DayChartData day =
      chart::ComputeDayChart(clock, place, ChartDate(o, clock, nowJd), nowJd);
  std::string out;
  if (o.json) {
    out = ChartJson(day, clock);
  } else if (o.output) {
    const int width = o.size ? o.size->width : chart::kDefaultChartWidth;
    const int height = o.size ? o.size->height : chart::kDefaultChartHeight;
    out = drawing::WriteSvg(
        chart::BuildDayChartDrawing(day, SvgChartOptions(width, height, highContrast)));
    if (*o.output != "-") {
      const std::string reason = platform::WriteWholeFile(*o.output, out, {},
                                                          o.force ? platform::ReadOnlyTarget::Replace
                                                                  : platform::ReadOnlyTarget::Refuse);
      if (!reason.empty()) {
        std::fprintf(stderr, "quillet-report: cannot write '%s': %s%s\n",
                     report::EchoedValue(*o.output).c_str(), report::TerminalSafe(reason).c_str(),
                     reason == platform::kReadOnlyReason ? " (--force replaces it)" : "");
        return 1;
      }
      return 0;
    }
  } else {
    out =
        DrawCells(chart::BuildDayChartDrawing(day, TerminalChartOptionsFor(columns, rows, highContrast)),
                  colour);
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

}  // namespace cli
