#pragma once
// The Moon's calendar in the terminal (--month, --year-calendar): the month
// as cal prints one, each date with its phase glyph and its marks in
// colour, a legend and the month's events; its JSON; and the year poster
// written as SVG. All from the almanac's month (almanac/MoonMonth.h).

#include <string>

#include "almanac/MoonMonth.h"
#include "location/ObserverLocation.h"
#include "report/PlaceClock.h"

namespace cli {

// Whether the terminal takes the moon phase symbols: POSIX, by the locale
// the environment names (LC_ALL, else LC_CTYPE, else LANG: a UTF-8 one);
// a Windows console always (the report sets its UTF-8 code page).
bool LocaleTakesUnicode(const char* lcAll, const char* lcCtype, const char* lang);

// The phase glyph of a date: one of the eight symbols U+1F311 ... U+1F318
// (two columns wide), or with `ascii` a letter (one column): N new moon,
// c waxing crescent, q first quarter, g waxing gibbous, F full moon,
// G waning gibbous, Q last quarter, C waning crescent (small letters while
// the Moon waxes).
const char* PhaseGlyph(report::DayPhase phase, bool ascii);

// The month: a title with the place and its clock, the weekday heads, one
// line per week (each date "22" with its glyph), the legend and the
// month's events with their local times (ShownReading, as --events), at
// most 80 columns. `colour`: each date in the colour of its chief mark
// (an eclipse, a blue moon, a supermoon or micromoon, a phase, a season,
// an apsis), today in reverse video.
std::string MonthText(const report::MoonMonth& month, bool colour, bool ascii);

// {"version", "place", "zoneName", "clock", "year", "month", "weekStart",
//  "weeks", "lighting", "days": [...], "events": [...]} (docs/schema/month.schema.json).
std::string MonthJson(const report::MoonMonth& month, const report::PlaceClock& clock);

}  // namespace cli
