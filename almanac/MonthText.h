#pragma once
// The Moon's month as text, laid out as cal prints a month: a title with
// the place and its clock, the weekday heads, one line per week (each date
// "22" with its phase glyph), a legend and the month's events with their
// local times (ShownReading, as --events lists them), at most 80 columns.
// The terminal prints it in colour (--month); the windows' Copy can put
// it on the clipboard plain.

#include <functional>
#include <string>

#include "almanac/MonthDrawing.h"
#include "almanac/MoonMonth.h"

namespace report {

// The phase glyph of a date: one of the eight moon phase symbols U+1F311
// ... U+1F318 (UTF-8, two columns wide), or with `ascii` a letter (one
// column): N new moon, c waxing crescent, q first quarter, g waxing
// gibbous, F full moon, G waning gibbous, Q last quarter, C waning
// crescent (small letters while the Moon waxes).
const char* PhaseGlyph(DayPhase phase, bool ascii);

// Wraps a text in the look of a role (the terminal: its colour escapes;
// Role::Today: reverse video).
using MonthPaint = std::function<std::string(const std::string& text, drawing::Role role)>;

// The month as text. With `paint`, each date is painted in the role of its
// chief mark (an eclipse seen here, a blue moon, a supermoon or micromoon,
// a phase, a season, an apsis) and today as Role::Today, each event line in
// its mark's role, and a key of the roles follows the legend; without it
// the text is plain (today named on the last line either way).
std::string MonthText(const MoonMonth& month, bool ascii, const MonthPaint& paint = {});

}  // namespace report
