#pragma once
// The almanac in the terminal: the days table (text, CSV, JSON), the next
// event (text, JSON) and the calendar export, formatted from the core's
// almanac (almanac/Almanac.h, almanac/ICalendar.h).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/Almanac.h"
#include "cli/Options.h"
#include "cli/SkyEvents.h"
#include "location/ObserverLocation.h"
#include "report/PlaceClock.h"

namespace cli {

// The "version" of the almanac's JSON documents (--days, --next); it grows
// when a field changes meaning or goes, not when one is added.
inline constexpr int kAlmanacJsonVersion = 1;

// The header lines: the place, its coordinates (N/S, E/W) and its zone
// with every abbreviation and offset the days show.
std::string AlmanacHeader(const location::ObserverLocation& place, const report::PlaceClock& clock,
                          const std::vector<report::AlmanacDay>& days);

// The widest line of the days table: it fits an 80-column terminal.
inline constexpr std::size_t kAlmanacColumns = 80;

// The aligned table with its header and the legend under it, every line of
// at most kAlmanacColumns characters (a date's events on lines of their own
// under it); in the window's colours when `colour`.
// `sky`, when given, adds the sky events of each date the day marks: the
// eclipses seen from the place and the supermoons (from the precise model).
std::string DaysText(const location::ObserverLocation& place, const report::PlaceClock& clock,
                     const std::vector<report::AlmanacDay>& days, bool colour,
                     const std::vector<SkyEntry>* sky = nullptr);
// The views of --twilight (dawn and dusk of the three twilights, the hours
// of dark) and --sun-hours (the morning and evening blue and golden hours),
// one line a date within kAlmanacColumns, from days computed with their Sun
// hours.
std::string TwilightText(const location::ObserverLocation& place, const report::PlaceClock& clock,
                         const std::vector<report::AlmanacDay>& days, bool colour);
std::string SunHoursText(const location::ObserverLocation& place, const report::PlaceClock& clock,
                         const std::vector<report::AlmanacDay>& days, bool colour);
// A header row, then one row per day; times ISO 8601 with the offset. The
// twilights' and hours' fields of days computed with their Sun hours
// (ComputeAlmanacDays(..., true)), empty for others.
std::string DaysCsv(const report::PlaceClock& clock, const std::vector<report::AlmanacDay>& days,
                    const std::vector<SkyEntry>* sky = nullptr);
// An array of day objects; times ISO 8601 with the offset, and the UT instants.
// {version, place, zoneName, days: [...]} (docs/schema/days.schema.json).
// Each day also has "skyEvents": the entries of --events it marks, and the
// twilights and hours when computed with its Sun hours.
std::string DaysJson(const location::ObserverLocation& place, const report::PlaceClock& clock,
                     const std::vector<report::AlmanacDay>& days,
                     const std::vector<SkyEntry>* sky = nullptr);

// One answer of --next: the name asked for and the event found (none when
// there is none within the search).
struct NextAnswer {
  std::string asked;  // "full", "phase", "sunrise"
  std::optional<report::AlmanacEvent> event;
  bool sky = false;  // a name of the precise model's events
  std::optional<SkyEntry> skyEvent;
  bool sunHours = false;  // a twilight's dawn or dusk, a blue or golden hour
  std::optional<report::SunHoursEvent> sunHoursEvent;
};

// How far --next looks for a twilight or an hour, local days.
inline constexpr int kNextSunHoursDays = 400;

// The events --next NAME stands for ("phase": all four phases).
std::vector<report::AlmanacEventKind> KindsOfNextName(const std::string& name);

// The earliest event of the kinds a name stands for after `afterJd`.
NextAnswer FindNext(const std::string& name, double afterJd, const report::PlaceClock& clock,
                    const location::ObserverLocation& place);

std::string NextText(const location::ObserverLocation& place, const report::PlaceClock& clock,
                     double afterJd, const std::vector<NextAnswer>& answers);
std::string NextJson(const location::ObserverLocation& place, const report::PlaceClock& clock,
                     double afterJd, const std::vector<NextAnswer>& answers);

// Runs the almanac the options ask for (--ics, --days, --next) at the
// display instant `nowJd` and writes it to standard output or --output;
// `stampJd`: the real time now, for the calendar's DTSTAMP. Returns the
// exit status (1 when the file cannot be written).
int RunAlmanac(const Options& options, const location::ObserverLocation& place,
               const report::PlaceClock& clock, double nowJd, double stampJd, bool colour,
               std::string_view version);

}  // namespace cli
