#pragma once
// The report rows as terminal lines: labels right-aligned, then the value and
// the second value in their own columns, optionally in the window's colours.

#include <string>
#include <vector>

#include "cli/TextCanvas.h"
#include "report/ReportEngine.h"

namespace cli {

inline constexpr int kLabelWidth = 20;  // characters (report::kTextLabelWidth)
inline constexpr int kValueWidth = 30;  // characters, when a second value follows

// One row as a line of text (no newline).
std::string RenderRow(const TextRow& row, bool colour);

// Rows 1 ... the last non-empty one, each followed by a newline.
std::string RenderReport(const TextCanvas& canvas, bool colour);

// Two lines naming the place the report is for, as the label column does:
// the name and latitude and longitude with N/S and E/W, then the zone
// (standard offset, the IANA zone of a city or the row of a defined place)
// and the offset the rise, transit and set rows are in. Each ends in a newline.
std::string PlaceHeader(const report::ReportEngine& engine);

// The moon picture as the terminal shows it (see MoonPictureLines), each
// line indented to the value column; turned for a place south of the equator.
std::vector<std::string> PictureLines(const report::ReportEngine& engine, const TextCanvas& canvas,
                                      bool colour);

// The one-shot text report: the place header, a blank line, with `picture`
// the moon picture and a blank line, then the rows.
std::string RenderTextReport(const report::ReportEngine& engine, const TextCanvas& canvas, bool colour,
                             bool picture = false);

// The last row that has any text.
int LastUsedRow(const TextCanvas& canvas);

}  // namespace cli
