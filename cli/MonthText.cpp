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

// The role that colours a date: its chief mark.
std::optional<Role> ChiefRole(const report::MonthDay& d) {
  static const std::pair<MonthMarkKind, Role> kOrder[] = {{MonthMarkKind::LunarEclipse, Role::Eclipse},
                                                          {MonthMarkKind::SolarEclipse, Role::Eclipse},
                                                          {MonthMarkKind::BlueMoon, Role::Blue},
                                                          {MonthMarkKind::Supermoon, Role::Super},
                                                          {MonthMarkKind::Micromoon, Role::Super},
                                                          {MonthMarkKind::NewMoon, Role::Phase},
                                                          {MonthMarkKind::FirstQuarter, Role::Phase},
                                                          {MonthMarkKind::FullMoon, Role::Phase},
                                                          {MonthMarkKind::LastQuarter, Role::Phase},
                                                          {MonthMarkKind::MarchEquinox, Role::Season},
                                                          {MonthMarkKind::JuneSolstice, Role::Season},
                                                          {MonthMarkKind::SeptemberEquinox,
                                                           Role::Season},
                                                          {MonthMarkKind::DecemberSolstice,
                                                           Role::Season},
                                                          {MonthMarkKind::Perigee, Role::Apsis},
                                                          {MonthMarkKind::Apogee, Role::Apsis}};
  for (const auto& [kind, role] : kOrder)
    if (d.Has(kind)) return role;
  return std::nullopt;
}

std::string Paint(const std::string& text, Role role) {
  const report::drawing::Colour c = report::drawing::ColourOf(report::drawing::ScreenPalette(), role);
  return "\x1b[38;2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" + std::to_string(c.b) +
         "m" + text + "\x1b[0m";
}

// Centred in `width` columns (the text's characters counted, not its bytes).
std::string Centred(const std::string& text, std::size_t width) {
  std::size_t chars = 0;
  for (const char c : text) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  if (chars >= width) return text;
  return std::string((width - chars) / 2, ' ') + text;
}

bool Timed(MonthMarkKind k) {
  return k != MonthMarkKind::Supermoon && k != MonthMarkKind::Micromoon && k != MonthMarkKind::BlueMoon;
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

const char* PhaseGlyph(report::DayPhase p, bool ascii) {
  static const char* const kSymbols[8] = {"\xF0\x9F\x8C\x91", "\xF0\x9F\x8C\x92", "\xF0\x9F\x8C\x93",
                                          "\xF0\x9F\x8C\x94", "\xF0\x9F\x8C\x95", "\xF0\x9F\x8C\x96",
                                          "\xF0\x9F\x8C\x97", "\xF0\x9F\x8C\x98"};
  static const char* const kLetters[8] = {"N", "c", "q", "g", "F", "G", "Q", "C"};
  return (ascii ? kLetters : kSymbols)[static_cast<int>(p)];
}

std::string MonthText(const report::MoonMonth& m, bool colour, bool ascii) {
  // A cell: the date in two columns, the glyph in two, two spaces between cells.
  constexpr std::size_t kCell = 4, kGap = 2, kWidth = 7 * kCell + 6 * kGap;
  std::string out;
  out += Centred(std::string(report::MonthName(m.month)) + " " + std::to_string(m.year), kWidth) + "\n";
  out += Centred(report::TerminalSafe(m.placeName), kWidth) + "\n";
  out += Centred(m.clockText, kWidth) + "\n";
  for (int c = 0; c < 7; ++c) {
    out += c ? std::string(kGap, ' ') : std::string();
    out += report::WeekdayShortName(report::WeekdayOfColumn(m.weekStart, c));
    out += "  ";
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  out += "\n";
  std::string line;
  for (const report::MonthDay& d : m.days) {
    if (d.column == 0 && !line.empty()) {
      while (line.back() == ' ') line.pop_back();
      out += line + "\n";
      line.clear();
    }
    if (line.empty()) line.append(static_cast<std::size_t>(d.column) * (kCell + kGap), ' ');
    else line.append(kGap, ' ');
    char num[8];
    std::snprintf(num, sizeof num, "%2d", d.date.day);
    std::string cell = std::string(num) + PhaseGlyph(d.phase, ascii);
    if (colour) {
      if (const std::optional<Role> role = ChiefRole(d)) cell = Paint(cell, *role);
      if (d.today) cell = "\x1b[7m" + cell + "\x1b[0m";
    }
    line += cell + (ascii ? " " : "");  // a letter is one column, a symbol two
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  if (!line.empty()) out += line + "\n";

  // The legend: the glyphs, then what the colours stand for.
  out += "\n";
  std::string glyphs;
  for (int p = 0; p < 8; ++p) {
    const report::DayPhase phase = static_cast<report::DayPhase>(p);
    glyphs +=
        std::string(p % 4 ? "  " : "") + PhaseGlyph(phase, ascii) + " " + report::DayPhaseName(phase);
    if (p == 3) glyphs += "\n";
  }
  out += glyphs + "\n";
  out += "Each Moon as at local noon.\n";
  if (colour) {
    out += "Colours: " + Paint("phase", Role::Phase) + " " + Paint("season", Role::Season) + " " +
           Paint("perigee/apogee", Role::Apsis) + " " + Paint("super/micromoon", Role::Super) + " " +
           Paint("blue moon", Role::Blue) + " " + Paint("eclipse", Role::Eclipse) +
           " \x1b[7mtoday\x1b[0m\n";
  }
  out += "\n";
  // The month's events in time order.
  for (const report::MonthDay& d : m.days) {
    for (const report::MonthMark& mk : d.marks) {
      if (!Timed(mk.kind)) continue;
      char head[96];
      std::snprintf(head, sizeof head, "%s %2d %.3s %s %-5s %s", report::WeekdayShortName(d.weekday),
                    d.date.day, report::MonthName(d.date.month), mk.time.c_str(),
                    report::ZoneText(mk.reading).c_str(), report::MonthMarkName(mk.kind));
      std::string text = head;
      if (mk.kind == MonthMarkKind::FullMoon) {
        for (const MonthMarkKind extra :
             {MonthMarkKind::Supermoon, MonthMarkKind::Micromoon, MonthMarkKind::BlueMoon})
          if (d.Has(extra)) {
            std::string name = report::MonthMarkName(extra);
            name[0] = static_cast<char>(name[0] - 'A' + 'a');
            text += ", " + name;
          }
      }
      if (!mk.eclipseType.empty()) text += " (" + mk.eclipseType + ")";
      if (mk.distanceKm > 0.0 &&
          (mk.kind == MonthMarkKind::Perigee || mk.kind == MonthMarkKind::Apogee)) {
        char km[32];
        std::snprintf(km, sizeof km, ", %.0f km", mk.distanceKm);
        text += km;
      }
      // A full moon in the colour of its chief mark (a blue moon, a supermoon).
      const Role role = mk.kind == MonthMarkKind::FullMoon ? ChiefRole(d).value_or(Role::Phase)
                                                           : report::drawing::MarkRole(mk.kind);
      out += (colour ? Paint(text, role) : text) + "\n";
    }
  }
  for (const report::MonthDay& d : m.days)
    if (d.today) out += "Today: " + report::DayName(d) + "\n";
  return out;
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
