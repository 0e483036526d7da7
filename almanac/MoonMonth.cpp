#include "almanac/MoonMonth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "almanac/Almanac.h"
#include "astro/MoonPhase.h"

namespace report {
namespace {

using Kind = SkyEntry::Kind;

constexpr const char* kMarkKeys[kMonthMarkKinds] = {
    "new-moon",      "first-quarter",     "full-moon",        "last-quarter",
    "supermoon",     "micromoon",         "blue-moon",        "perigee",
    "apogee",        "lunar-eclipse",     "solar-eclipse",    "march-equinox",
    "june-solstice", "september-equinox", "december-solstice"};
constexpr const char* kMarkNames[kMonthMarkKinds] = {
    "New moon",      "First quarter",     "Full moon",        "Last quarter",
    "Supermoon",     "Micromoon",         "Blue moon",        "Perigee",
    "Apogee",        "Lunar eclipse",     "Solar eclipse",    "March equinox",
    "June solstice", "September equinox", "December solstice"};
constexpr const char* kPhaseKeys[8] = {"new-moon",       "waxing-crescent", "first-quarter",
                                       "waxing-gibbous", "full-moon",       "waning-gibbous",
                                       "last-quarter",   "waning-crescent"};
constexpr const char* kPhaseNames[8] = {"New moon",       "Waxing crescent", "First quarter",
                                        "Waxing gibbous", "Full moon",       "Waning gibbous",
                                        "Last quarter",   "Waning crescent"};
constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
constexpr const char* kWeekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
constexpr const char* kWeekdayShort[7] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};

MonthMark MarkOf(const PlaceClock& clock, const SkyEntry& e, MonthMarkKind kind) {
  MonthMark m;
  m.kind = kind;
  m.jd = e.jd;
  m.reading = ShownReading(clock, e);
  char t[16];
  std::snprintf(t, sizeof t, "%02d:%02d", m.reading.hour, m.reading.minute);
  m.time = t;
  m.distanceKm = e.distanceKm;
  if (e.lunar) m.eclipseType = LunarEclipseTypeKey(e.lunar->type);
  if (e.solar) m.eclipseType = SolarEclipseTypeKey(e.solar->type);
  m.eclipseTypeHere = e.solar && e.solar->here ? SolarEclipseTypeKey(e.solar->here->type)
                                               : m.eclipseType;
  return m;
}

// The marks an entry of the sky events gives a date (none for an eclipse
// not seen from the place).
void AddMarks(const PlaceClock& clock, const SkyEntry& e, bool blueMoon, std::vector<MonthMark>& out) {
  switch (e.kind) {
    case Kind::Phase:
      out.push_back(MarkOf(clock, e, static_cast<MonthMarkKind>(e.index & 3)));
      if (e.index == 2) {
        if (e.supermoon) out.push_back(MarkOf(clock, e, MonthMarkKind::Supermoon));
        if (e.micromoon) out.push_back(MarkOf(clock, e, MonthMarkKind::Micromoon));
        if (blueMoon) out.push_back(MarkOf(clock, e, MonthMarkKind::BlueMoon));
      }
      return;
    case Kind::Season:
      out.push_back(MarkOf(clock, e,
                           static_cast<MonthMarkKind>(static_cast<int>(MonthMarkKind::MarchEquinox) +
                                                      (e.index & 3))));
      return;
    case Kind::Perigee: out.push_back(MarkOf(clock, e, MonthMarkKind::Perigee)); return;
    case Kind::Apogee: out.push_back(MarkOf(clock, e, MonthMarkKind::Apogee)); return;
    case Kind::LunarEclipse:
      if (SeenHere(e)) out.push_back(MarkOf(clock, e, MonthMarkKind::LunarEclipse));
      return;
    case Kind::SolarEclipse:
      if (SeenHere(e)) out.push_back(MarkOf(clock, e, MonthMarkKind::SolarEclipse));
      return;
  }
}

// The local year and month of an instant on the clock.
std::pair<int, int> LocalMonthOf(const PlaceClock& clock, double jd) {
  const LocalReading r = ReadClockAt(clock, jd);
  return {r.date.year, r.date.month};
}

// The second full moon of the place's calendar month: the full moon before
// it fell in the same local month.
bool SecondFullMoonOfMonth(const PlaceClock& clock, double fullJd) {
  double previous = 0.0;
  bool found = false;
  for (const AlmanacEvent& a : PhaseEvents(fullJd - 35.0, fullJd))
    if (a.kind == AlmanacEventKind::FullMoon) {
      previous = a.jd;
      found = true;
    }
  return found && LocalMonthOf(clock, previous) == LocalMonthOf(clock, fullJd);
}

DayPhase PhaseOfDay(const MonthDay& d) {
  if (d.Has(MonthMarkKind::NewMoon)) return DayPhase::NewMoon;
  if (d.Has(MonthMarkKind::FirstQuarter)) return DayPhase::FirstQuarter;
  if (d.Has(MonthMarkKind::FullMoon)) return DayPhase::FullMoon;
  if (d.Has(MonthMarkKind::LastQuarter)) return DayPhase::LastQuarter;
  if (d.waxing) return d.illuminatedFraction < 0.5 ? DayPhase::WaxingCrescent : DayPhase::WaxingGibbous;
  return d.illuminatedFraction < 0.5 ? DayPhase::WaningCrescent : DayPhase::WaningGibbous;
}

}  // namespace

std::optional<WeekStart> ParseWeekStart(const std::string& text) {
  if (text == "monday") return WeekStart::Monday;
  if (text == "sunday") return WeekStart::Sunday;
  return std::nullopt;
}

const char* WeekStartKey(WeekStart w) { return w == WeekStart::Monday ? "monday" : "sunday"; }

const char* MonthMarkKey(MonthMarkKind k) { return kMarkKeys[static_cast<int>(k)]; }
const char* MonthMarkName(MonthMarkKind k) { return kMarkNames[static_cast<int>(k)]; }
const char* DayPhaseKey(DayPhase p) { return kPhaseKeys[static_cast<int>(p)]; }
const char* DayPhaseName(DayPhase p) { return kPhaseNames[static_cast<int>(p)]; }
const char* MonthName(int month) { return month >= 1 && month <= 12 ? kMonthNames[month - 1] : ""; }
const char* WeekdayName(int weekday) { return kWeekdayNames[((weekday % 7) + 7) % 7]; }
const char* WeekdayShortName(int weekday) { return kWeekdayShort[((weekday % 7) + 7) % 7]; }

int WeekdayOfColumn(WeekStart w, int column) { return (column + (w == WeekStart::Monday ? 1 : 0)) % 7; }

bool MonthDay::Has(MonthMarkKind k) const {
  return std::any_of(marks.begin(), marks.end(), [k](const MonthMark& m) { return m.kind == k; });
}

MoonMonth BuildMoonMonth(const PlaceClock& clock, const location::ObserverLocation& place, int year,
                         int month, WeekStart weekStart, std::optional<double> todayJd) {
  MoonMonth m;
  m.year = year;
  m.month = month;
  m.weekStart = weekStart;
  m.placeName = place.name;
  m.latitude = place.latitude;
  m.zoneName = clock.zoneName;
  const int firstWeekday = weekStart == WeekStart::Monday ? 1 : 0;
  astro::CalendarDate date{year, month, 1};
  double start = LocalDayStart(clock, date);
  m.fromJd = start;
  std::vector<std::string> labels;
  int lead = 0;
  while (date.month == month && date.year == year) {
    MonthDay d;
    d.date = date;
    const astro::CalendarDate next = NextDate(date);
    d.startJd = start;
    d.endJd = LocalDayStart(clock, next);
    const LocalReading r = ReadClockAt(clock, d.startJd);
    d.weekday = r.weekday;
    if (m.days.empty()) lead = (d.weekday - firstWeekday + 7) % 7;
    const int cell = lead + static_cast<int>(m.days.size());
    d.row = cell / 7;
    d.column = cell % 7;
    const std::string label = ZoneLabel(r.offset);
    if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
    // Local noon: the first instant the clock reads 12:00 that day (as --days).
    const double localNoon = astro::CalendarToJulian(date.year, date.month - 1, date.day, 12, 0, 0);
    d.lightingJd =
        UnixSecondsToJulian(clock.history.FirstInstantAtOrAfterLocal(JulianToUnixSeconds(localNoon)));
    const astro::PhaseReport p = astro::MOONPHASE(d.lightingJd);
    d.illuminatedFraction = p.illuminatedFraction;
    d.illuminatedPercent = static_cast<int>(std::lround(p.illuminatedFraction * 100.0));
    d.phaseAngleDeg =
        std::acos(std::clamp(2.0 * p.illuminatedFraction - 1.0, -1.0, 1.0)) * astro::kRadToDeg;
    d.ageDays = p.age;
    d.waxing = p.phaseFraction < 0.5;
    if (todayJd) d.today = *todayJd >= d.startJd && *todayJd < d.endJd;
    m.days.push_back(std::move(d));
    date = next;
    start = m.days.back().endJd;
  }
  m.toJd = start;
  m.weeks = (lead + static_cast<int>(m.days.size()) + 6) / 7;
  for (std::size_t i = 0; i < labels.size(); ++i) m.clockText += (i ? " / " : "") + labels[i];

  m.events = SkyEventsBetween(m.fromJd, m.toJd, place);
  std::size_t di = 0;
  for (const SkyEntry& e : m.events) {
    while (di < m.days.size() && e.jd >= m.days[di].endJd) ++di;
    if (di == m.days.size()) break;
    const bool blue = e.kind == Kind::Phase && e.index == 2 && SecondFullMoonOfMonth(clock, e.jd);
    AddMarks(clock, e, blue, m.days[di].marks);
  }
  for (MonthDay& d : m.days) d.phase = PhaseOfDay(d);
  return m;
}

std::vector<MoonMonth> BuildMoonYear(const PlaceClock& clock, const location::ObserverLocation& place,
                                     int year, WeekStart weekStart, std::optional<double> todayJd) {
  std::vector<MoonMonth> months;
  months.reserve(12);
  for (int month = 1; month <= 12; ++month)
    months.push_back(BuildMoonMonth(clock, place, year, month, weekStart, todayJd));
  return months;
}

std::string DayName(const MonthDay& d) {
  char s[64];
  std::snprintf(s, sizeof s, "%s %d %s %d", WeekdayName(d.weekday), d.date.day, MonthName(d.date.month),
                d.date.year);
  return s;
}

std::string DayDescription(const MonthDay& d) {
  auto lower = [](std::string s) {
    // Only the first letter of our own names is a capital.
    if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
    return s;
  };
  std::string out;
  const bool phaseMarked = d.Has(MonthMarkKind::NewMoon) || d.Has(MonthMarkKind::FirstQuarter) ||
                           d.Has(MonthMarkKind::FullMoon) || d.Has(MonthMarkKind::LastQuarter);
  if (!phaseMarked) out = lower(DayPhaseName(d.phase));
  for (const MonthMark& mk : d.marks) {
    out += out.empty() ? "" : ", ";
    out += lower(MonthMarkName(mk.kind));
    const bool timed = mk.kind != MonthMarkKind::Supermoon && mk.kind != MonthMarkKind::Micromoon &&
                       mk.kind != MonthMarkKind::BlueMoon;
    if (timed) out += " " + mk.time;
  }
  char pct[32];
  std::snprintf(pct, sizeof pct, ", %d%% lit", d.illuminatedPercent);
  out += pct;
  if (d.today) out += ", today";
  return out;
}

}  // namespace report
