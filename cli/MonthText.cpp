#include "cli/MonthText.h"

#include <cstdio>
#include <cstring>

#include "almanac/MonthDrawing.h"
#include "cli/Almanac.h"
#include "cli/JsonReport.h"
#include "report/SafeText.h"

namespace cli {
namespace {

using report::MonthMarkKind;
using report::drawing::Role;

std::string Ansi(const std::string& text, Role role) {
  if (role == Role::Today) return "\x1b[7m" + text + "\x1b[0m";
  const report::drawing::Colour c = report::drawing::ColourOf(report::drawing::ScreenPalette(), role);
  return "\x1b[38;2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" + std::to_string(c.b) +
         "m" + text + "\x1b[0m";
}

std::string IsoDate(const astro::CalendarDate& d) {
  char b[24];
  std::snprintf(b, sizeof b, "%s-%02d-%02d", report::IsoYear(d.year).c_str(), d.month, d.day);
  return b;
}

}  // namespace

bool LocaleTakesUnicode(const char* lcAll, const char* lcCtype, const char* lang) {
#ifdef _WIN32
  (void)lcAll;
  (void)lcCtype;
  (void)lang;
  return true;
#else
  const char* v = lcAll && *lcAll ? lcAll : lcCtype && *lcCtype ? lcCtype : lang && *lang ? lang : "";
  std::string s;
  for (const char* p = v; *p; ++p) s += static_cast<char>(*p >= 'A' && *p <= 'Z' ? *p - 'A' + 'a' : *p);
  return s.find("utf-8") != std::string::npos || s.find("utf8") != std::string::npos;
#endif
}

std::string MonthText(const report::MoonMonth& m, bool colour, bool ascii) {
  return report::MonthText(m, ascii, colour ? report::MonthPaint(Ansi) : report::MonthPaint());
}

std::string MonthJson(const report::MoonMonth& m, const report::PlaceClock& clock) {
  JsonWriter w;
  w.BeginObject();
  w.Key("version");
  w.Integer(kAlmanacJsonVersion);
  w.Key("place");
  w.String(m.placeName);
  w.Key("zoneName");
  w.String(clock.zoneName);
  w.Key("clock");
  w.String(m.clockText);
  w.Key("year");
  w.Integer(m.year);
  w.Key("month");
  w.Integer(m.month);
  w.Key("weekStart");
  w.String(report::WeekStartKey(m.weekStart));
  w.Key("weeks");
  w.Integer(m.weeks);
  w.Key("lighting");
  w.String("local-noon");
  w.Key("days");
  w.BeginArray();
  for (const report::MonthDay& d : m.days) {
    w.BeginObject();
    w.Key("date");
    w.String(IsoDate(d.date));
    w.Key("weekday");
    w.String(report::WeekdayName(d.weekday));
    w.Key("row");
    w.Integer(d.row);
    w.Key("column");
    w.Integer(d.column);
    w.Key("lightingAt");
    w.String(report::IsoLocalTime(clock, d.lightingJd));
    w.Key("illuminatedFraction");
    w.Fixed(d.illuminatedFraction, 6);
    w.Key("illuminatedPercent");
    w.Integer(d.illuminatedPercent);
    w.Key("phaseAngleDeg");
    w.Fixed(d.phaseAngleDeg, 3);
    w.Key("ageDays");
    w.Fixed(d.ageDays, 4);
    w.Key("waxing");
    w.Bool(d.waxing);
    w.Key("phase");
    w.String(report::DayPhaseKey(d.phase));
    w.Key("today");
    w.Bool(d.today);
    w.Key("name");
    w.String(report::DayName(d));
    w.Key("description");
    w.String(report::DayDescription(d));
    w.Key("marks");
    w.BeginArray();
    for (const report::MonthMark& mk : d.marks) {
      w.BeginObject();
      w.Key("mark");
      w.String(report::MonthMarkKey(mk.kind));
      w.Key("local");
      w.String(report::IsoLocalTime(clock, mk.jd));
      w.Key("ut");
      w.String(report::IsoUniversalTime(mk.jd));
      w.Key("time");
      w.String(mk.time);
      w.Key("zone");
      w.String(report::ZoneText(mk.reading));
      if (mk.distanceKm > 0.0) {
        w.Key("distanceKm");
        w.Integer(report::ShownDistanceKm(mk.distanceKm, d.Has(MonthMarkKind::Supermoon),
                                          d.Has(MonthMarkKind::Micromoon)));
      }
      if (!mk.eclipseType.empty()) {
        w.Key("eclipseType");
        w.String(mk.eclipseType);
        w.Key("eclipseTypeHere");
        w.String(mk.eclipseTypeHere);
      }
      w.EndObject();
    }
    w.EndArray();
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  return w.str() + "\n";
}

}  // namespace cli
