#include "almanac/MonthDrawing.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "report/SafeText.h"

namespace report::drawing {
namespace {

Colour C(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return Colour{r, g, b}; }

}  // namespace

Role MarkRole(MonthMarkKind k) {
  switch (k) {
    case MonthMarkKind::NewMoon:
    case MonthMarkKind::FirstQuarter:
    case MonthMarkKind::FullMoon:
    case MonthMarkKind::LastQuarter: return Role::Phase;
    case MonthMarkKind::Supermoon:
    case MonthMarkKind::Micromoon: return Role::Super;
    case MonthMarkKind::BlueMoon: return Role::Blue;
    case MonthMarkKind::Perigee:
    case MonthMarkKind::Apogee: return Role::Apsis;
    case MonthMarkKind::LunarEclipse:
    case MonthMarkKind::SolarEclipse: return Role::Eclipse;
    default: return Role::Season;
  }
}

namespace {

Role RoleOf(MonthMarkKind k) { return MarkRole(k); }

// A mark's short word in a cell.

const char* ShortWord(MonthMarkKind k) {
  switch (k) {
    case MonthMarkKind::NewMoon: return "New";
    case MonthMarkKind::FirstQuarter: return "1st Q";
    case MonthMarkKind::FullMoon: return "Full";
    case MonthMarkKind::LastQuarter: return "Last Q";
    case MonthMarkKind::Supermoon: return "Super";
    case MonthMarkKind::Micromoon: return "Micro";
    case MonthMarkKind::BlueMoon: return "Blue";
    case MonthMarkKind::Perigee: return "Perigee";
    case MonthMarkKind::Apogee: return "Apogee";
    case MonthMarkKind::LunarEclipse:
    case MonthMarkKind::SolarEclipse: return "Eclipse";
    case MonthMarkKind::MarchEquinox:
    case MonthMarkKind::SeptemberEquinox: return "Equinox";
    default: return "Solstice";
  }
}

bool Timed(MonthMarkKind k) {
  return k != MonthMarkKind::Supermoon && k != MonthMarkKind::Micromoon && k != MonthMarkKind::BlueMoon;
}

std::string IsoDate(const astro::CalendarDate& d) {
  char b[24];
  std::snprintf(b, sizeof b, "%s-%02d-%02d", IsoYear(d.year).c_str(), d.month, d.day);
  return b;
}

Disc MoonOf(const MonthDay& d, double cx, double cy, double r, double latitude, const Palette& p,
            double rimWidth) {
  Disc disc;
  disc.cx = cx;
  disc.cy = cy;
  disc.r = r;
  disc.litFraction = d.illuminatedFraction;
  disc.litAngleDeg = ::drawing::LitAngleOf(d.waxing, latitude < 0.0 ? 180.0 : 0.0);
  disc.lit = p.moonLit;
  disc.dark = p.moonDark;
  disc.rim = p.moonRim;
  disc.rimWidth = rimWidth;
  disc.date = IsoDate(d.date);
  disc.phase = DayPhaseKey(d.phase);
  return disc;
}

Text TextAt(double x, double y, std::string s, double size, Anchor a, Role role, const Palette& p,
            bool bold = false) {
  Text t;
  t.x = x;
  t.y = y;
  t.text = std::move(s);
  t.size = size;
  t.anchor = a;
  t.bold = bold;
  t.role = role;
  t.colour = ColourOf(p, role);
  return t;
}

std::string HeaderPlace(const MoonMonth& m) {
  return TerminalSafe(m.placeName) + " \xC2\xB7 " + m.clockText;
}

// "7 Jan 21:24" of a mark.
std::string DayAndTime(const MonthMark& mk) {
  char b[48];
  std::snprintf(b, sizeof b, "%d %.3s %s", mk.reading.date.day, MonthName(mk.reading.date.month),
                mk.time.c_str());
  return b;
}

}  // namespace

Palette ScreenPalette() {
  Palette p;
  p.paper = C(0, 0, 0);
  p.ink = C(255, 255, 255);
  p.muted = C(128, 128, 128);
  p.today = C(255, 255, 0);
  p.accent = C(10, 122, 205);
  p.moonLit = C(245, 240, 215);
  p.moonDark = C(48, 48, 48);
  p.moonRim = C(110, 110, 110);
  p.phase = C(255, 255, 0);
  p.season = C(0, 255, 0);
  p.apsis = C(10, 122, 205);
  p.super = C(255, 153, 0);
  p.blue = C(100, 149, 237);
  p.eclipse = C(255, 99, 71);
  return p;
}

Palette PrintPalette() {
  Palette p;
  p.paper = C(255, 255, 255);
  p.ink = C(0, 0, 0);
  p.muted = C(110, 110, 110);
  p.today = C(0, 0, 0);
  p.accent = C(10, 90, 160);
  p.moonLit = C(255, 251, 230);
  p.moonDark = C(96, 96, 96);
  p.moonRim = C(0, 0, 0);
  p.phase = C(0, 0, 0);
  p.season = C(0, 110, 0);
  p.apsis = C(10, 90, 160);
  p.super = C(190, 80, 0);
  p.blue = C(0, 0, 200);
  p.eclipse = C(180, 0, 0);
  return p;
}

Colour ColourOf(const Palette& p, Role role) {
  switch (role) {
    case Role::Paper: return p.paper;
    case Role::Ink: return p.ink;
    case Role::Muted: return p.muted;
    case Role::Today: return p.today;
    case Role::Accent: return p.accent;
    case Role::MoonLit: return p.moonLit;
    case Role::MoonDark: return p.moonDark;
    case Role::Phase: return p.phase;
    case Role::Season: return p.season;
    case Role::Apsis: return p.apsis;
    case Role::Super: return p.super;
    case Role::Blue: return p.blue;
    case Role::Eclipse: return p.eclipse;
    default: return p.ink;  // the day chart's roles: not the calendar's
  }
}

PaperSize PaperSizeOf(Paper p) {
  return p == Paper::A4 ? PaperSize{297.0, 210.0} : PaperSize{279.4, 215.9};
}

MonthGrid MonthGridOf(const MoonMonth& m, double width, double height) {
  MonthGrid g;
  g.margin = std::max(4.0, std::min(width, height) * 0.02);
  g.titleSize = std::clamp(height * 0.055, 12.0, 40.0);
  g.smallSize = std::clamp(height * 0.026, 9.0, 18.0);
  bool others = false;  // timed marks other than the phases: a second line below
  for (const MonthDay& day : m.days)
    for (const MonthMark& mk : day.marks)
      others = others || (RoleOf(mk.kind) != Role::Phase && Timed(mk.kind));
  g.listHeight = (others ? 2 : 1) * g.smallSize * 1.5 + g.margin * 0.5;
  g.left = g.margin;
  g.top = g.margin + g.titleSize + g.smallSize * 2.2;
  g.cellWidth = (width - 2 * g.margin) / 7.0;
  g.cellHeight = (height - g.margin - g.listHeight - g.top) / std::max(1, m.weeks);
  return g;
}

std::optional<std::size_t> DayAt(const MoonMonth& m, const MonthGrid& g, double x, double y) {
  if (x < g.left || y < g.top || g.cellWidth <= 0 || g.cellHeight <= 0) return std::nullopt;
  const int column = static_cast<int>((x - g.left) / g.cellWidth);
  const int row = static_cast<int>((y - g.top) / g.cellHeight);
  for (std::size_t i = 0; i < m.days.size(); ++i)
    if (m.days[i].row == row && m.days[i].column == column) return i;
  return std::nullopt;
}

Drawing DrawMoonMonth(const MoonMonth& m, double width, double height, const Palette& p) {
  Drawing d;
  d.width = width;
  d.height = height;
  d.units = "px";
  d.title = std::string("The Moon in ") + MonthName(m.month) + " " + std::to_string(m.year);
  d.items.reserve(16 + m.days.size() * 8);
  d.items.push_back(Rect{0, 0, width, height, true, p.paper, 0, {}, Role::Paper, {}});

  const MonthGrid g = MonthGridOf(m, width, height);
  const double margin = g.margin, titleSize = g.titleSize, smallSize = g.smallSize;
  double y = margin + titleSize;
  d.items.push_back(TextAt(margin, y, std::string(MonthName(m.month)) + " " + std::to_string(m.year),
                           titleSize, Anchor::Start, Role::Ink, p, true));
  d.items.push_back(TextAt(width - margin, y, HeaderPlace(m), smallSize, Anchor::End, Role::Accent, p));
  y += smallSize * 1.6;
  const double gridLeft = g.left, gridWidth = 7 * g.cellWidth;
  const double cellW = g.cellWidth, cellH = g.cellHeight, gridTop = g.top;
  for (int c = 0; c < 7; ++c)
    d.items.push_back(TextAt(gridLeft + (c + 0.5) * cellW, y,
                             WeekdayShortName(WeekdayOfColumn(m.weekStart, c)), smallSize,
                             Anchor::Middle, Role::Muted, p, true));
  // Below the grid: the phases, and the other marks, with their local times.
  std::vector<const MonthMark*> phases, others;
  for (const MonthDay& day : m.days)
    for (const MonthMark& mk : day.marks) {
      if (RoleOf(mk.kind) == Role::Phase) phases.push_back(&mk);
      else if (Timed(mk.kind)) others.push_back(&mk);
    }
  const double listHeight = g.listHeight;

  const double pad = std::max(2.0, std::min(cellW, cellH) * 0.06);
  const double numberSize = std::clamp(cellH * 0.2, 8.0, 28.0);
  const double r = std::max(2.0, std::min(cellH * 0.26, cellW * 0.2));
  // The widest mark line ("Perigee 13:17", 13 characters) fits beside the
  // Moon, at about 0.6 em a character.
  const double markSize =
      std::clamp(std::min(cellH * 0.14, (cellW - 2 * r - 3 * pad) / (13 * 0.6)), 6.0, 16.0);
  for (const MonthDay& day : m.days) {
    const double x = gridLeft + day.column * cellW, top = gridTop + day.row * cellH;
    d.items.push_back(Rect{x, top, cellW, cellH, false, {}, 1.0, p.muted, Role::Muted, {}});
    d.items.push_back(TextAt(x + pad, top + pad + numberSize * 0.8, std::to_string(day.date.day),
                             numberSize, Anchor::Start, Role::Ink, p, true));
    d.items.push_back(TextAt(x + cellW - pad, top + pad + markSize * 0.8,
                             std::to_string(day.illuminatedPercent) + "%", markSize, Anchor::End,
                             Role::Muted, p));
    const double cx = x + pad + r, cy = top + cellH - pad - r;
    d.items.push_back(MoonOf(day, cx, cy, r, m.latitude, p, 1.0));
    if (day.Has(MonthMarkKind::LunarEclipse) || day.Has(MonthMarkKind::SolarEclipse)) {
      Circle ring{cx, cy, r + 2.5, false, {}, 1.5, p.eclipse, true, Role::Eclipse, {}};
      d.items.push_back(ring);
    }
    // The marks, one a line to the right of the Moon, from the bottom up;
    // what does not fit is joined on the top line.
    std::vector<std::pair<std::string, Role>> lines;
    for (const MonthMark& mk : day.marks) {
      std::string word = ShortWord(mk.kind);
      if (Timed(mk.kind)) word += " " + mk.time;
      lines.emplace_back(word, RoleOf(mk.kind));
    }
    const double textLeft = cx + r + pad;
    const int fit =
        std::max(1, static_cast<int>((cellH - 2 * pad - numberSize * 0.4) / (markSize * 1.15)) - 1);
    while (static_cast<int>(lines.size()) > fit) {
      lines[lines.size() - 2].first += ", " + lines.back().first;
      lines.pop_back();
    }
    double ly =
        top + cellH - pad - markSize * 0.2 - (static_cast<double>(lines.size()) - 1) * markSize * 1.15;
    for (const auto& [text, role] : lines) {
      d.items.push_back(
          TextAt(textLeft, ly, text, markSize, Anchor::Start, role, p, role == Role::Phase));
      ly += markSize * 1.15;
    }
    if (day.today) {
      d.items.push_back(
          Rect{x + 1.5, top + 1.5, cellW - 3, cellH - 3, false, {}, 3.0, p.today, Role::Today, {}});
    }
  }
  double ly = height - margin - listHeight + smallSize * 1.2 + margin * 0.5;
  auto list = [&](const std::vector<const MonthMark*>& marks) {
    const double step = gridWidth / std::max<std::size_t>(4, marks.size());
    std::vector<std::string> texts;
    std::size_t longest = 1;
    for (const MonthMark* mk : marks) {
      texts.push_back(std::string(MonthMarkName(mk->kind)) + " " + DayAndTime(*mk));
      longest = std::max(longest, texts.back().size());
    }
    // Each in its column, at about 0.6 em a character.
    const double size = std::min(smallSize, (step - pad) / (0.6 * static_cast<double>(longest)));
    for (std::size_t i = 0; i < marks.size(); ++i) {
      const MonthMark& mk = *marks[i];
      d.items.push_back(TextAt(gridLeft + i * step, ly, texts[i], size, Anchor::Start,
                               RoleOf(mk.kind) == Role::Phase ? Role::Ink : RoleOf(mk.kind), p));
    }
    ly += smallSize * 1.5;
  };
  list(phases);
  if (!others.empty()) list(others);
  return d;
}

Drawing DrawYearPoster(const std::vector<MoonMonth>& months, Paper paper, const Palette& p) {
  const PaperSize size = PaperSizeOf(paper);
  Drawing d;
  d.width = size.widthMm;
  d.height = size.heightMm;
  d.units = "mm";
  const int year = months.empty() ? 0 : months.front().year;
  d.title = "The Moon in " + IsoYear(year);
  d.items.reserve(64 + months.size() * 31 * 4);
  d.items.push_back(Rect{0, 0, d.width, d.height, true, p.paper, 0, {}, Role::Paper, {}});
  const double margin = 10.0;
  d.items.push_back(TextAt(margin, margin + 6.0, d.title, 8.0, Anchor::Start, Role::Ink, p, true));
  if (!months.empty()) {
    std::vector<std::string> labels;
    for (const MoonMonth& m : months) {
      std::size_t a = 0;
      while (a <= m.clockText.size()) {
        const std::size_t b = std::min(m.clockText.find(" / ", a), m.clockText.size());
        const std::string label = m.clockText.substr(a, b - a);
        if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
        a = b + 3;
      }
    }
    std::string clock;
    for (const std::string& l : labels) clock += (clock.empty() ? "" : " / ") + l;
    d.items.push_back(TextAt(d.width - margin, margin + 6.0, TerminalSafe(months.front().placeName), 4.5,
                             Anchor::End, Role::Accent, p, true));
    d.items.push_back(TextAt(d.width - margin, margin + 11.0,
                             "Local times: " + clock + " \xC2\xB7 each Moon as at local noon", 3.0,
                             Anchor::End, Role::Muted, p));
  }
  const double labelWidth = 25.0;
  const double left = margin + labelWidth;
  const double colW = (d.width - margin - left) / 31.0;
  const double headY = margin + 17.0;
  for (int day = 1; day <= 31; ++day)
    d.items.push_back(TextAt(left + (day - 0.5) * colW, headY, std::to_string(day), 2.6, Anchor::Middle,
                             Role::Muted, p, true));
  const double top = headY + 2.0, legendHeight = 13.0;
  const double rowH = (d.height - margin - legendHeight - top) / 12.0;
  const double r = std::min(colW * 0.4, rowH * 0.3);
  const double timeSize = std::min(1.9, colW * 0.26);
  for (std::size_t mi = 0; mi < months.size() && mi < 12; ++mi) {
    const MoonMonth& m = months[mi];
    const double rowTop = top + mi * rowH;
    if (mi > 0)
      d.items.push_back(
          Rect{margin, rowTop, d.width - 2 * margin, 0.15, true, p.muted, 0, {}, Role::Muted, {}});
    const double cy = rowTop + rowH * 0.42;
    d.items.push_back(
        TextAt(margin, cy + 1.2, MonthName(m.month), 3.4, Anchor::Start, Role::Ink, p, true));
    for (const MonthDay& day : m.days) {
      const double cx = left + (day.date.day - 0.5) * colW;
      d.items.push_back(MoonOf(day, cx, cy, r, m.latitude, p, 0.18));
      const bool eclipse = day.Has(MonthMarkKind::LunarEclipse) || day.Has(MonthMarkKind::SolarEclipse);
      if (eclipse)
        d.items.push_back(Circle{cx, cy, r + 0.7, false, {}, 0.35, p.eclipse, true, Role::Eclipse, {}});
      if (day.Has(MonthMarkKind::Supermoon) || day.Has(MonthMarkKind::Micromoon))
        d.items.push_back(
            Circle{cx, cy, r + (eclipse ? 1.3 : 0.6), false, {}, 0.3, p.super, false, Role::Super, {}});
      // Under the Moon: a phase's local time; then the letters of the other marks.
      double ty = cy + r + timeSize + 0.5;
      std::string letters;
      Role lettersRole = Role::Ink;
      for (const MonthMark& mk : day.marks) {
        const Role role = RoleOf(mk.kind);
        if (role == Role::Phase) {
          d.items.push_back(TextAt(cx, ty, mk.time, timeSize, Anchor::Middle, Role::Phase, p, true));
          continue;
        }
        const char* letter = mk.kind == MonthMarkKind::Supermoon   ? "S"
                             : mk.kind == MonthMarkKind::Micromoon ? "M"
                             : mk.kind == MonthMarkKind::BlueMoon  ? "B"
                             : role == Role::Eclipse               ? "E"
                             : role == Role::Season                ? "*"
                                                                   : "";
        if (*letter == '\0') continue;
        if (letters.empty()) lettersRole = role;
        letters += letter;
      }
      if (!letters.empty()) {
        const bool timed = std::any_of(day.marks.begin(), day.marks.end(), [](const MonthMark& mk) {
          return RoleOf(mk.kind) == Role::Phase;
        });
        if (timed) ty += timeSize * 1.1;
        d.items.push_back(TextAt(cx, ty, letters, timeSize, Anchor::Middle, lettersRole, p, true));
      }
    }
  }
  const double legendY = d.height - margin - legendHeight + 6.0;
  d.items.push_back(TextAt(margin, legendY,
                           "Under a Moon: the local time of a new moon, quarter or full moon. "
                           "S supermoon (ring), M micromoon (ring), B blue moon, "
                           "E eclipse seen from the place (dashed ring), * equinox or solstice.",
                           2.8, Anchor::Start, Role::Ink, p));
  d.items.push_back(TextAt(margin, legendY + 4.5,
                           "Phases and seasons: the report's model; distances, supermoons and eclipses: "
                           "the precise model. Made by quillet-report --year-calendar.",
                           2.4, Anchor::Start, Role::Muted, p));
  return d;
}

}  // namespace report::drawing
