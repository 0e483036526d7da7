#include "report/ReportText.h"

namespace report {

std::string FormatRowLine(std::string_view label, std::string_view value, std::string_view value2,
                          std::string_view shownValue, std::string_view shownValue2) {
  const std::size_t start = label.find_first_not_of(' ');
  label = start == std::string_view::npos ? std::string_view() : label.substr(start);
  std::string line;
  if (label.size() < kTextLabelWidth) line.assign(kTextLabelWidth - label.size(), ' ');
  line += label;
  if (value.empty() && value2.empty()) return label.empty() ? std::string() : line;
  line += ' ';
  line += shownValue;
  if (!value2.empty()) {
    if (value.size() < kTextValueWidth) line.append(kTextValueWidth - value.size(), ' ');
    line += ' ';
    line += shownValue2;
  }
  return line;
}

std::string ReportText(ReportEngine& engine) {
  std::string lines[kReportRows + 1];
  int last = 0;
  for (int row = 1; row <= kReportRows; ++row) {
    const std::string label = engine.text.LoadText(text::kFirstLabel + row - 1, 38);
    const std::string& value = engine.column1.rows[static_cast<std::size_t>(row)].text;
    const std::string& value2 = engine.column2.rows[static_cast<std::size_t>(row)].text;
    lines[row] = FormatRowLine(label, value, value2);
    if (!label.empty() || !value.empty() || !value2.empty()) last = row;
  }
  std::string out;
  for (int row = 1; row <= last; ++row) out += lines[row] + '\n';
  return out;
}

}  // namespace report
