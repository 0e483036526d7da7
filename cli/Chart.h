#pragma once
// The day chart in the terminal front end: --chart draws it in the
// terminal, --chart --output FILE writes it as SVG, --chart --json gives
// its samples and marks (docs/schema/chart.schema.json).

#include <string>

#include "chart/DayChart.h"
#include "chart/DayChartDrawing.h"
#include "cli/Options.h"
#include "cli/TerminalSize.h"
#include "location/ObserverLocation.h"
#include "report/PlaceClock.h"

namespace cli {

// The local date the chart shows: --from's (today and tomorrow counted on
// the place's clock at `nowJd`), else the date of `nowJd` there.
astro::CalendarDate ChartDate(const Options& options, const report::PlaceClock& clock, double nowJd);

// The SVG's options for a picture of width x height pixels: the default
// layout grown or shrunk with the size (min(width / 800, height / 480),
// within 0.75 and 4).
chart::ChartOptions SvgChartOptions(int width, int height, bool highContrast);

// The "version" of --chart --json; it grows when a field changes meaning or
// goes, not when one is added.
inline constexpr int kChartJsonVersion = 1;

// {version, place, latitude, longitude (west positive), zoneName, date,
// start, end, hours, clock, axis, sampleStepMinutes, shown, samples, marks,
// bands, moon, lunarDayEdges}: docs/schema/chart.schema.json. Times on the
// place's clock (ISO 8601 with the offset), in UT and as Julian dates.
std::string ChartJson(const chart::DayChartData& day, const report::PlaceClock& clock);

// Runs --chart at the display instant `nowJd` (live: now; simulated: --at):
// writes the terminal's chart (`colour`: in colour; `columns` x `rows`
// the terminal's size), the SVG to --output, or the JSON; in the high
// contrast palette when `highContrast`. Returns the exit status (1 when the
// file cannot be written).
int RunChart(const Options& options, const location::ObserverLocation& place,
             const report::PlaceClock& clock, double nowJd, bool colour, int columns, int rows,
             bool highContrast);

}  // namespace cli
