#pragma once
// The Moon's calendar: one month of a place as a grid of weeks, each local
// date with its Moon and its marks. The marks are the sky events of the
// month as --events lists them (SkyEventsBetween: the almanac's phases and
// seasons, the precise model's apsides, supermoons, micromoons and
// eclipses), each put on the local date of its instant; the blue moon is
// the second full moon of the place's calendar month. Each date's Moon is
// MOONPHASE at the place's local noon, as --days shows it, so the
// calendar, the days table and the report's percentage row agree.
//
// The windows, the terminal and the year poster all read this record; the
// drawing description (almanac/MonthDrawing.h) turns it into a picture.
// Instants are Julian dates in universal time.

#include <optional>
#include <string>
#include <vector>

#include "almanac/SkyEvents.h"
#include "astro/Calendar.h"
#include "location/ObserverLocation.h"
#include "report/PlaceClock.h"

namespace report {

// The first column of the grid.
enum class WeekStart { Monday, Sunday };

// "monday", "sunday"; nullopt for any other text.
std::optional<WeekStart> ParseWeekStart(const std::string& text);
const char* WeekStartKey(WeekStart w);

// What a mark on a date stands for.
enum class MonthMarkKind {
  NewMoon,
  FirstQuarter,
  FullMoon,
  LastQuarter,
  Supermoon,  // with the full moon: nearer than 360,000 km (SkyEntry::supermoon)
  Micromoon,  // with the full moon: farther than 405,000 km
  BlueMoon,   // with the full moon: the second of the place's calendar month
  Perigee,
  Apogee,
  LunarEclipse,  // seen from the place only (SeenHere)
  SolarEclipse,  // seen from the place only
  MarchEquinox,
  JuneSolstice,
  SeptemberEquinox,
  DecemberSolstice,
};
inline constexpr int kMonthMarkKinds = 15;

// "new-moon", "first-quarter", "full-moon", "last-quarter", "supermoon",
// "micromoon", "blue-moon", "perigee", "apogee", "lunar-eclipse",
// "solar-eclipse", "march-equinox", "june-solstice", "september-equinox",
// "december-solstice": the key in JSON and in the drawing's data.
const char* MonthMarkKey(MonthMarkKind k);
// "New moon", ..., "Blue moon", "Perigee", ..., "December solstice".
const char* MonthMarkName(MonthMarkKind k);

struct MonthMark {
  MonthMarkKind kind = MonthMarkKind::NewMoon;
  double jd = 0.0;          // UT: the event's instant (an eclipse's greatest, a mark's full moon)
  LocalReading reading;     // the place's clock as the event lists show it (ShownReading)
  std::string time;         // "13:17" of that reading
  double distanceKm = 0;    // the full moon's and the apsides' (precise model), else 0
  std::string eclipseType;  // "total", "partial", ... for an eclipse, else ""
  std::string
      eclipseTypeHere;  // a solar eclipse as seen from the place ("partial"), else as eclipseType
};

// The eight phases a date's Moon is drawn and named as: a date holding a
// new moon, quarter or full moon is that phase; between them the crescent
// or gibbous by the lit fraction at local noon.
enum class DayPhase {
  NewMoon,
  WaxingCrescent,
  FirstQuarter,
  WaxingGibbous,
  FullMoon,
  WaningGibbous,
  LastQuarter,
  WaningCrescent,
};
// "new-moon", "waxing-crescent", ..., "waning-crescent".
const char* DayPhaseKey(DayPhase p);
// "New moon", "Waxing crescent", ..., "Waning crescent".
const char* DayPhaseName(DayPhase p);

struct MonthDay {
  astro::CalendarDate date;
  int weekday = 0;                    // 0 = Sunday
  int row = 0;                        // the week of the grid, 0 ... weeks - 1
  int column = 0;                     // 0 ... 6 from the week's first day
  double startJd = 0.0, endJd = 0.0;  // the local date's first instant and the next's
  double lightingJd = 0.0;            // local noon: the instant the Moon is lit as
  double illuminatedFraction = 0.0;   // 0 ... 1 (MOONPHASE at lightingJd)
  int illuminatedPercent = 0;         // rounded, as the report's row prints it
  double phaseAngleDeg = 0.0;         // Sun-Moon-Earth angle: 0 full, 180 new
  double ageDays = 0.0;               // days since the new moon (MOONPHASE)
  bool waxing = true;                 // the lit side is the one the Sun sets on (west)
  DayPhase phase = DayPhase::NewMoon;
  bool today = false;
  std::vector<MonthMark> marks;  // in time order; several on one date are all kept
  bool Has(MonthMarkKind k) const;
};

struct MoonMonth {
  int year = 0;
  int month = 0;  // 1 ... 12
  WeekStart weekStart = WeekStart::Monday;
  int weeks = 0;          // rows of the grid, 4 ... 6 (3 in October 1582: 21 dates)
  std::string placeName;  // the place's name as stored (outside text: make it safe to print)
  double latitude = 0.0;  // degrees, north positive: south of the equator the Moon is drawn turned
  std::string clockText;  // "CET, UTC+1" or "CET, UTC+1 / CEST, UTC+2" (every offset of the month)
  std::string zoneName;   // the clock's zone ("Europe/Berlin")
  double fromJd = 0.0, toJd = 0.0;  // the month's first instant and the next month's
  std::vector<MonthDay> days;       // every date of the month, in order
  // The sky events of [fromJd, toJd) as SkyEventsBetween gives them (every
  // eclipse, seen here or not): what the marks came from.
  std::vector<SkyEntry> events;
};

// The month `month` (1 ... 12) of `year` at the place, on its own clock;
// `todayJd` (UT) marks the local date it falls on when in the month.
MoonMonth BuildMoonMonth(const PlaceClock& clock, const location::ObserverLocation& place, int year,
                         int month, WeekStart weekStart = WeekStart::Monday,
                         std::optional<double> todayJd = std::nullopt);

// The twelve months of a year (for the poster), each as BuildMoonMonth.
std::vector<MoonMonth> BuildMoonYear(const PlaceClock& clock, const location::ObserverLocation& place,
                                     int year, WeekStart weekStart = WeekStart::Monday,
                                     std::optional<double> todayJd = std::nullopt);

// "January" ... "December"; "Monday" ... "Sunday" of 0 = Sunday ... 6;
// "Mo" ... "Su".
const char* MonthName(int month);
const char* WeekdayName(int weekday);
const char* WeekdayShortName(int weekday);
// The weekday (0 = Sunday) of column 0 ... 6 of a grid.
int WeekdayOfColumn(WeekStart w, int column);

// A date's name for a screen reader: "Friday 22 January 2027".
std::string DayName(const MonthDay& d);
// Its value: the phase, every mark with its time, the lit percentage:
// "full moon 13:17, supermoon, 100% lit"; "waxing crescent, 23% lit".
std::string DayDescription(const MonthDay& d);

}  // namespace report
