#include "report/ReportText.h"

#include <algorithm>
#include <array>

#include "i18n/Messages.h"
#include "i18n/TextWidth.h"

namespace report {

std::string FormatRowLine(std::string_view label, std::string_view value, std::string_view value2,
                          std::string_view shownValue, std::string_view shownValue2) {
  const std::size_t start = label.find_first_not_of(' ');
  label = start == std::string_view::npos ? std::string_view() : label.substr(start);
  std::string line;
  // Columns, not bytes: a translated label or value may hold wider characters.
  const std::size_t labelWidth = i18n::DisplayWidth(label);
  if (labelWidth < kTextLabelWidth) line.assign(kTextLabelWidth - labelWidth, ' ');
  line += label;
  if (value.empty() && value2.empty()) return label.empty() ? std::string() : line;
  line += ' ';
  line += shownValue;
  if (!value2.empty()) {
    const std::size_t valueWidth = i18n::DisplayWidth(value);
    std::size_t gap = valueWidth < kTextValueWidth ? kTextValueWidth - valueWidth : 0;
    // In another language the second value moves left, down to one blank,
    // to keep the line in 80 columns (the English keeps its columns).
    const std::size_t used =
        std::max(labelWidth, kTextLabelWidth) + 1 + valueWidth + gap + 1 + i18n::DisplayWidth(value2);
    if (i18n::InstalledCatalogue() != nullptr && used > kTextLineWidth)
      gap -= std::min(gap, used - kTextLineWidth);
    line.append(gap, ' ');
    line += ' ';
    line += shownValue2;
  }
  return line;
}

RowText ReportRow(ReportEngine& engine, int row) {
  RowText out;
  if (row < 1 || row > kReportRows) return out;
  const std::string label = engine.text.LoadText(text::kFirstLabel + row - 1, 38);
  const std::string& value = engine.column1.rows[static_cast<std::size_t>(row)].text;
  const std::string& value2 = engine.column2.rows[static_cast<std::size_t>(row)].text;
  out.line = FormatRowLine(label, value, value2);
  out.any = !label.empty() || !value.empty() || !value2.empty();
  const std::size_t start = out.line.find_first_not_of(' ');
  if (start == std::string::npos) return out;
  // The label ends where the line's label field does (it is never shorter
  // than the label); the value follows after one blank.
  const std::size_t labelStart = label.find_first_not_of(' ');
  const std::size_t labelLength = labelStart == std::string::npos ? 0 : label.size() - labelStart;
  const std::size_t labelWidth = i18n::DisplayWidth(
      std::string_view(label).substr(labelStart == std::string::npos ? label.size() : labelStart));
  const std::size_t labelEnd =
      (labelWidth < kTextLabelWidth ? kTextLabelWidth - labelWidth : 0) + labelLength;
  if (labelLength > 0) out.label = out.line.substr(labelEnd - labelLength, labelLength);
  if (out.line.size() > labelEnd + 1) {
    out.value = out.line.substr(labelEnd + 1);
    out.value.erase(out.value.find_last_not_of(' ') + 1);
  }
  return out;
}

namespace {

// The rows under the Moon's and the Sun's rise, transit and set, and the
// body each belongs to.
struct PositionRow {
  int row;
  std::string_view body;
};
inline constexpr std::array<PositionRow, 2> kPositionRows{{{11, "Moon"}, {15, "Sun"}}};

}  // namespace

AccessibleRowText AccessibleRow(const RowText& text, int row) {
  AccessibleRowText out;
  if (text.label.empty() && text.value.empty()) {
    out.separator = true;
    return out;
  }
  if (!text.label.empty()) {
    out.name = text.label;
    out.value = text.value;
    return out;
  }
  for (const PositionRow& p : kPositionRows) {
    if (p.row != row) continue;
    // "Azimuth 298.2493, ..." -> "Moon azimuth", "298.2493, ...".
    const std::size_t blank = text.value.find(' ');
    std::string word = text.value.substr(0, blank);
    for (char& c : word)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    out.name = std::string(p.body) + " " + word;
    if (blank != std::string::npos) out.value = text.value.substr(blank + 1);
    return out;
  }
  out.name = text.value;
  return out;
}

std::string ReportText(ReportEngine& engine) {
  std::string lines[kReportRows + 1];
  int last = 0;
  for (int row = 1; row <= kReportRows; ++row) {
    RowText r = ReportRow(engine, row);
    lines[row] = std::move(r.line);
    if (r.any) last = row;
  }
  std::string out;
  for (int row = 1; row <= last; ++row) out += lines[row] + '\n';
  return out;
}

}  // namespace report
