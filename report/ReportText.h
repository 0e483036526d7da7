#pragma once
// The report as plain text, one line per row: what the terminal report
// prints and what the window's "Copy T&ext" puts on the clipboard.

#include <string>
#include <string_view>

#include "report/ReportEngine.h"

namespace report {

inline constexpr std::size_t kTextLabelWidth = 20;  // characters the labels are right-aligned in
inline constexpr std::size_t kTextValueWidth = 30;  // characters of the value when a second follows
inline constexpr std::size_t kTextLineWidth = 80;   // columns a translated line keeps to where it can

// One row as a line (no newline): the label without its leading blanks,
// right-aligned in 20 characters; when there is a value, a blank and the
// value; when there is a second value, the value padded to 30 characters, a
// blank and the second value. A row with neither label nor value is "".
// `shownValue` and `shownValue2` are what is written for the two values
// (the terminal wraps them in colours); the padding follows `value`.
std::string FormatRowLine(std::string_view label, std::string_view value, std::string_view value2,
                          std::string_view shownValue, std::string_view shownValue2);
inline std::string FormatRowLine(std::string_view label, std::string_view value,
                                 std::string_view value2) {
  return FormatRowLine(label, value, value2, value, value2);
}

// One row of the last pass as assistive technology reads it, cut from the
// row's line: the label without its blanks, the value text after it (the
// second value after the padding the line gives it), and the line itself.
struct RowText {
  std::string label;
  std::string value;
  std::string line;
  bool any = false;  // the row has a label (blanks too) or a value
};
RowText ReportRow(ReportEngine& engine, int row);

// Row `row` (1 ... 31) as assistive technology names it, from its RowText:
// the label is the name and the value text the value (the value is the name
// where there is no label); the Moon's and the Sun's position rows, which
// have no label of their own and read alike ("Azimuth ..."), are named by
// their body and the value's first word, "Moon azimuth" and "Sun azimuth",
// with the rest as the value ("298.2493, Altitude -50.0042, SD ..."); a row
// with no text at all is a separator. The drawn and copied texts keep the
// row's own words.
struct AccessibleRowText {
  std::string name;
  std::string value;
  bool separator = false;
};
AccessibleRowText AccessibleRow(const RowText& text, int row);

// The rows the last pass painted (labels from the string table, values from
// the line caches), from row 1 to the last row with any text, each line
// ending in a newline.
std::string ReportText(ReportEngine& engine);

}  // namespace report
