#pragma once
// The report as plain text, one line per row: what the terminal report
// prints and what the window's "Copy T&ext" puts on the clipboard.

#include <string>
#include <string_view>

#include "report/ReportEngine.h"

namespace report {

inline constexpr std::size_t kTextLabelWidth = 20;  // characters the labels are right-aligned in
inline constexpr std::size_t kTextValueWidth = 30;  // characters of the value when a second follows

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

// The rows the last pass painted (labels from the string table, values from
// the line caches), from row 1 to the last row with any text, each line
// ending in a newline.
std::string ReportText(ReportEngine& engine);

}  // namespace report
