#include "shell/MoonCalendar.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "report/SafeText.h"
#include "shell/SettingsValues.h"

namespace shell {
namespace {

inline constexpr int kLargestSide = 100000;  // layout units; larger is no size of a window
inline constexpr int kFirstYear = 1, kLastYear = 9999;

double NoonJd(const astro::CalendarDate& d) {
  return astro::CalendarToJulian(d.year, d.month - 1, d.day, 12, 0, 0);
}

astro::CalendarDate DaysOn(const astro::CalendarDate& d, int days) {
  return astro::JulianToCalendar(NoonJd(d) + days);
}

int DaysIn(int year, int month) {
  const astro::CalendarDate next = month == 12 ? astro::CalendarDate{year + 1, 1, 1}
                                               : astro::CalendarDate{year, month + 1, 1};
  return astro::JulianToCalendar(NoonJd(next) - 1).day;
}

}  // namespace

std::string PosterFileName(int year) { return "moon-" + report::IsoYear(year) + ".svg"; }

report::WeekStart ReadWeekStart(platform::SettingsStore& store) {
  if (!store.OpenKey(false)) return report::WeekStart::Monday;
  const std::optional<platform::SettingsBytes> b = store.QueryValue(kValueWeekStart, 16);
  store.CloseKey();
  return b && b->size() == 1 && (*b)[0] == 1 ? report::WeekStart::Sunday : report::WeekStart::Monday;
}

bool WriteWeekStart(platform::SettingsStore& store, report::WeekStart w) {
  return CommitValues(store, {{std::string(kValueWeekStart),
                               {static_cast<std::uint8_t>(w == report::WeekStart::Sunday ? 1 : 0)}}});
}

std::optional<WindowFrame> ReadCalendarFrame(platform::SettingsStore& store) {
  if (!store.OpenKey(false)) return std::nullopt;
  const std::optional<platform::SettingsBytes> b = store.QueryValue(kValueCalendarFrame, 32);
  store.CloseKey();
  if (!b || b->size() != 16) return std::nullopt;
  const auto at = [&](std::size_t i) { return static_cast<std::int32_t>(GetUint32(*b, i * 4)); };
  const WindowFrame f{at(0), at(1), at(2), at(3)};
  if (f.width < 1 || f.height < 1 || f.width > kLargestSide || f.height > kLargestSide)
    return std::nullopt;
  return f;
}

bool WriteCalendarFrame(platform::SettingsStore& store, const WindowFrame& f) {
  platform::SettingsBytes b;
  for (const int v : {f.x, f.y, f.width, f.height}) PutUint32(b, static_cast<std::uint32_t>(v));
  return CommitValues(store, {{std::string(kValueCalendarFrame), b}});
}

std::vector<CalendarKeyName> CalendarKeys() {
  return {{"PgUp", CalendarKey::PreviousMonth}, {"PgDown", CalendarKey::NextMonth},
          {"Left", CalendarKey::PreviousDay},   {"Right", CalendarKey::NextDay},
          {"Up", CalendarKey::PreviousWeek},    {"Down", CalendarKey::NextWeek},
          {"Home", CalendarKey::Today},         {"Enter", CalendarKey::GoToDay}};
}

MoonCalendar::MoonCalendar(report::PlaceClock clock, location::ObserverLocation place,
                           report::WeekStart weekStart, double shownJd, double todayJd)
    : clock_(std::move(clock)), place_(std::move(place)), todayJd_(todayJd) {
  month_.weekStart = weekStart;
  Build(report::ReadClockAt(clock_, shownJd).date);
}

void MoonCalendar::Build(const astro::CalendarDate& want) {
  astro::CalendarDate d = want;
  d.year = std::clamp(d.year, kFirstYear, kLastYear);
  d.month = std::clamp(d.month, 1, 12);
  d.day = std::clamp(d.day, 1, DaysIn(d.year, d.month));
  if (month_.days.empty() || month_.year != d.year || month_.month != d.month)
    month_ = report::BuildMoonMonth(clock_, place_, d.year, d.month, month_.weekStart, todayJd_);
  chosen_ = d;
}

void MoonCalendar::SetPlace(report::PlaceClock clock, location::ObserverLocation place) {
  clock_ = std::move(clock);
  place_ = std::move(place);
  month_.days.clear();
  Build(chosen_);
}

void MoonCalendar::SetWeekStart(report::WeekStart w) {
  if (w == month_.weekStart) return;
  month_.weekStart = w;
  month_.days.clear();
  Build(chosen_);
}

void MoonCalendar::SetToday(double todayJd) {
  if (todayJd == todayJd_) return;
  todayJd_ = todayJd;
  month_.days.clear();
  Build(chosen_);
}

const report::MonthDay& MoonCalendar::chosenDay() const {
  return month_.days[static_cast<std::size_t>(chosen_.day - 1)];
}

bool MoonCalendar::Press(CalendarKey key) {
  const astro::CalendarDate before = chosen_;
  switch (key) {
    case CalendarKey::PreviousMonth: StepMonths(-1); break;
    case CalendarKey::NextMonth: StepMonths(1); break;
    case CalendarKey::PreviousDay: Build(DaysOn(chosen_, -1)); break;
    case CalendarKey::NextDay: Build(DaysOn(chosen_, 1)); break;
    case CalendarKey::PreviousWeek: Build(DaysOn(chosen_, -7)); break;
    case CalendarKey::NextWeek: Build(DaysOn(chosen_, 7)); break;
    case CalendarKey::Today: Build(report::ReadClockAt(clock_, todayJd_).date); break;
    case CalendarKey::GoToDay: return false;
  }
  return chosen_.year != before.year || chosen_.month != before.month || chosen_.day != before.day;
}

void MoonCalendar::StepMonths(int delta) {
  const int index = chosen_.year * 12 + (chosen_.month - 1) + delta;
  const int year = index >= 0 ? index / 12 : (index - 11) / 12;
  ShowMonth(year, index - year * 12 + 1);
}

void MoonCalendar::ShowMonth(int year, int month) { Build({year, month, chosen_.day}); }

void MoonCalendar::Choose(int day) { Build({chosen_.year, chosen_.month, day}); }

std::string MoonCalendar::Text() const {
  const report::MoonMonth& m = month_;
  std::string out =
      std::string("The Moon in ") + report::MonthName(m.month) + " " + report::IsoYear(m.year) + "\n";
  out += report::TerminalSafe(m.placeName) + " \xC2\xB7 " + m.clockText + "\n\n";
  for (int c = 0; c < 7; ++c) {
    if (c > 0) out += ' ';
    out += report::WeekdayShortName(report::WeekdayOfColumn(m.weekStart, c));
  }
  out += '\n';
  int row = 0;
  std::string line;
  for (const report::MonthDay& d : m.days) {
    if (d.row != row) {
      out += line + "\n";
      line.clear();
      row = d.row;
    }
    while (static_cast<int>(line.size()) < d.column * 3) line += ' ';
    char cell[8];
    std::snprintf(cell, sizeof cell, "%2d", d.date.day);
    line += cell;
  }
  out += line + "\n\n";
  for (const report::MonthDay& d : m.days)
    out += report::DayName(d) + ": " + report::DayDescription(d) + "\n";
  return out;
}

std::vector<DayCell> DayCells(const report::drawing::Drawing& drawing, const report::MoonMonth& month) {
  namespace d = report::drawing;
  std::vector<const d::Rect*> boxes;
  std::vector<DayCell> cells;
  for (const d::Item& item : drawing.items) {
    if (const auto* r = std::get_if<d::Rect>(&item); r && !r->filled && r->role == d::Role::Muted) {
      boxes.push_back(r);
      continue;
    }
    const auto* disc = std::get_if<d::Disc>(&item);
    if (disc == nullptr || disc->date.size() < 10) continue;
    const int day = std::atoi(disc->date.c_str() + disc->date.size() - 2);
    if (day < 1 || day > static_cast<int>(month.days.size())) continue;
    // The cell its Moon lies in: the last grid box drawn around the centre.
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
      const d::Rect& b = **it;
      if (disc->cx >= b.x && disc->cx < b.x + b.width && disc->cy >= b.y && disc->cy < b.y + b.height) {
        cells.push_back({day, b.x, b.y, b.width, b.height});
        break;
      }
    }
  }
  return cells;
}

int DayAt(const std::vector<DayCell>& cells, double x, double y) {
  for (const DayCell& c : cells)
    if (x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height) return c.day;
  return 0;
}

report::drawing::Drawing DrawCalendarWindow(const MoonCalendar& calendar, double width, double height,
                                            const report::drawing::Palette& palette) {
  namespace d = report::drawing;
  d::Drawing drawing = report::drawing::DrawMoonMonth(calendar.month(), width, height, palette);
  for (const DayCell& c : DayCells(drawing, calendar.month())) {
    if (c.day != calendar.chosen().day) continue;
    const double in = std::max(4.0, std::min(c.width, c.height) * 0.05);
    d::Rect frame;
    frame.x = c.x + in;
    frame.y = c.y + in;
    frame.width = c.width - 2 * in;
    frame.height = c.height - 2 * in;
    frame.filled = false;
    frame.strokeWidth = 2.0;
    frame.stroke = palette.accent;
    frame.role = d::Role::Accent;
    // Just after the cell's box, so the cell's number, Moon and marks stand over it.
    auto at = std::find_if(drawing.items.begin(), drawing.items.end(), [&](const d::Item& item) {
      const auto* r = std::get_if<d::Rect>(&item);
      return r != nullptr && !r->filled && r->role == d::Role::Muted && r->x == c.x && r->y == c.y;
    });
    drawing.items.emplace(at == drawing.items.end() ? at : at + 1, std::in_place_type<d::Rect>, frame);
  }
  return drawing;
}

}  // namespace shell
