#pragma once
// The Moon's calendar in the terminal (--month, --year-calendar): the month
// as cal prints one, each date with its phase glyph and its marks in
// colour, a legend and the month's events; its JSON; and the year poster
// written as SVG. All from the almanac's month (almanac/MoonMonth.h).

#include <string>

#include "almanac/MoonMonth.h"
#include "almanac/MonthText.h"
#include "location/ObserverLocation.h"
#include "report/PlaceClock.h"

namespace cli {

// Whether the terminal takes the moon phase symbols: POSIX, by the locale
// the environment names (LC_ALL, else LC_CTYPE, else LANG: a UTF-8 one);
// a Windows console always (the report sets its UTF-8 code page).
bool LocaleTakesUnicode(const char* lcAll, const char* lcCtype, const char* lang);

using report::PhaseGlyph;

// The month as text (report::MonthText); `colour`: in the window's colours
// (24-bit escapes of the drawing's screen palette), today in reverse video.
std::string MonthText(const report::MoonMonth& month, bool colour, bool ascii);

// {"version", "place", "zoneName", "clock", "year", "month", "weekStart",
//  "weeks", "lighting", "days": [...], "events": [...]} (docs/schema/month.schema.json).
std::string MonthJson(const report::MoonMonth& month, const report::PlaceClock& clock);

}  // namespace cli
