#include "almanac/MonthText.h"

#include <cstdio>
#include <optional>

#include "report/SafeText.h"

namespace report {
namespace {

using drawing::Role;

// The role that colours a date: its chief mark.
std::optional<Role> ChiefRole(const MonthDay& d) {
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

}  // namespace

const char* PhaseGlyph(DayPhase p, bool ascii) {
  static const char* const kSymbols[8] = {"\xF0\x9F\x8C\x91", "\xF0\x9F\x8C\x92", "\xF0\x9F\x8C\x93",
                                          "\xF0\x9F\x8C\x94", "\xF0\x9F\x8C\x95", "\xF0\x9F\x8C\x96",
                                          "\xF0\x9F\x8C\x97", "\xF0\x9F\x8C\x98"};
  static const char* const kLetters[8] = {"N", "c", "q", "g", "F", "G", "Q", "C"};
  return (ascii ? kLetters : kSymbols)[static_cast<int>(p)];
}

std::string MonthText(const MoonMonth& m, bool ascii, const MonthPaint& paint) {
  const bool colour = static_cast<bool>(paint);
  auto Paint = [&](const std::string& text, Role role) { return paint(text, role); };
  // A cell: the date in two columns, the glyph in two, two spaces between cells.
  constexpr std::size_t kCell = 4, kGap = 2, kWidth = 7 * kCell + 6 * kGap;
  std::string out;
  out += Centred(std::string(MonthName(m.month)) + " " + std::to_string(m.year), kWidth) + "\n";
  out += Centred(TerminalSafe(m.placeName), kWidth) + "\n";
  out += Centred(m.clockText, kWidth) + "\n";
  for (int c = 0; c < 7; ++c) {
    out += c ? std::string(kGap, ' ') : std::string();
    out += WeekdayShortName(WeekdayOfColumn(m.weekStart, c));
    out += "  ";
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  out += "\n";
  std::string line;
  for (const MonthDay& d : m.days) {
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
      if (d.today) cell = Paint(cell, Role::Today);
    }
    line += cell + (ascii ? " " : "");  // a letter is one column, a symbol two
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  if (!line.empty()) out += line + "\n";

  // The legend: the glyphs, then what the colours stand for.
  out += "\n";
  std::string glyphs;
  for (int p = 0; p < 8; ++p) {
    const DayPhase phase = static_cast<DayPhase>(p);
    glyphs += std::string(p % 4 ? "  " : "") + PhaseGlyph(phase, ascii) + " " + DayPhaseName(phase);
    if (p == 3) glyphs += "\n";
  }
  out += glyphs + "\n";
  out += "Each Moon as at local noon.\n";
  if (colour) {
    out += "Colours: " + Paint("phase", Role::Phase) + " " + Paint("season", Role::Season) + " " +
           Paint("perigee/apogee", Role::Apsis) + " " + Paint("super/micromoon", Role::Super) + " " +
           Paint("blue moon", Role::Blue) + " " + Paint("eclipse", Role::Eclipse) + " " +
           Paint("today", Role::Today) + "\n";
  }
  out += "\n";
  // The month's events in time order.
  for (const MonthDay& d : m.days) {
    for (const MonthMark& mk : d.marks) {
      if (!Timed(mk.kind)) continue;
      char head[96];
      std::snprintf(head, sizeof head, "%s %2d %.3s %s %-5s %s", WeekdayShortName(d.weekday), d.date.day,
                    MonthName(d.date.month), mk.time.c_str(), ZoneText(mk.reading).c_str(),
                    MonthMarkName(mk.kind));
      std::string text = head;
      if (mk.kind == MonthMarkKind::FullMoon) {
        for (const MonthMarkKind extra :
             {MonthMarkKind::Supermoon, MonthMarkKind::Micromoon, MonthMarkKind::BlueMoon})
          if (d.Has(extra)) {
            std::string name = MonthMarkName(extra);
            name[0] = static_cast<char>(name[0] - 'A' + 'a');
            text += ", " + name;
          }
      }
      if (!mk.eclipseType.empty())
        text += " (" + mk.eclipseType +
                (mk.eclipseTypeHere != mk.eclipseType ? "; " + mk.eclipseTypeHere + " here" : "") + ")";
      if (mk.distanceKm > 0.0 &&
          (mk.kind == MonthMarkKind::Perigee || mk.kind == MonthMarkKind::Apogee)) {
        char km[32];
        std::snprintf(km, sizeof km, ", %.0f km", mk.distanceKm);
        text += km;
      }
      // A full moon in the colour of its blue moon or supermoon mark, not its eclipse's.
      Role role = drawing::MarkRole(mk.kind);
      if (mk.kind == MonthMarkKind::FullMoon && d.Has(MonthMarkKind::BlueMoon)) role = Role::Blue;
      else if (mk.kind == MonthMarkKind::FullMoon &&
               (d.Has(MonthMarkKind::Supermoon) || d.Has(MonthMarkKind::Micromoon)))
        role = Role::Super;
      out += (colour ? Paint(text, role) : text) + "\n";
    }
  }
  for (const MonthDay& d : m.days)
    if (d.today) out += "Today: " + DayName(d) + "\n";
  return out;
}

}  // namespace report
