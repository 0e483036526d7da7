#pragma once
// Where the report's columns stand and how wide the report is, for the font
// of a canvas. The grid is in widest characters (charW); a font whose labels
// or longest season row would come closer than one blank to the next text
// or to the right edge moves the value column or widens the report by just
// enough, so no label touches its value in any font at any resolution.

#include "platform/Canvas.h"

namespace report {

inline constexpr int kLabelX = 3;             // labels are painted from here
inline constexpr int kValueColumnChars = 10;  // the value column, widest characters
inline constexpr int kReportWidthChars = 38;  // the report's width, widest characters
inline constexpr int kBlankSlack = 1;         // pixels a gap may fall short of a blank

struct ReportLayout {
  int charW = 0;     // the widest letter or digit, pixels
  int valueX = 0;    // the column-1 values
  int width = 0;     // the report (the client area) across
  int pictureX = 0;  // the moon picture's left edge (28 x charW, or right of rows 1 and 2)
};

// The layout for the canvas's font: valueX is 10 x charW, or the widest
// label's end plus a blank when the label would end closer to the column
// than a blank (less kBlankSlack); width is 38 x charW, or the widest
// equinox / solstice row (both seasons' values with the longest month
// names, universal and local texts, the widest digits, five-digit years as
// in 10000 and -4000) plus a blank when that row would end closer to the
// edge than that.
// Rows 1 and 2 lie beside the moon picture: pictureX is 28 x charW, or a
// blank right of the widest of them (the widest digits, "September", a
// five-digit year; with `clockLabel`, the place's own clock shown, row 2
// with the widest label it can carry: an offset "UTC+10:30" or six of the
// widest letters) when that would end closer to it than a blank; the
// report widens only when the picture would then come closer than a blank
// to the right edge.
ReportLayout MeasureLayout(platform::Canvas& canvas, bool clockLabel = false);

}  // namespace report
