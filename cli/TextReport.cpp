#include "cli/TextReport.h"

namespace cli {
namespace {

std::string Coloured(const TextCell& cell, bool colour) {
  const bool plain = cell.colour == platform::Rgb{255, 255, 255};
  if (!colour || plain || cell.text.empty()) return cell.text;
  return "\x1b[38;2;" + std::to_string(cell.colour.r) + ";" + std::to_string(cell.colour.g) + ";" +
         std::to_string(cell.colour.b) + "m" + cell.text + "\x1b[0m";
}

std::string Trimmed(const std::string& s) {
  const std::size_t start = s.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : s.substr(start);
}

}  // namespace

std::string RenderRow(const TextRow& row, bool colour) {
  std::string label = Trimmed(row.label.text);
  std::string line;
  if (label.size() < kLabelWidth) line.assign(kLabelWidth - label.size(), ' ');
  line += label;
  if (row.value.text.empty() && row.value2.text.empty()) {
    return label.empty() ? std::string() : line;
  }
  line += ' ';
  line += Coloured(row.value, colour);
  if (!row.value2.text.empty()) {
    if (row.value.text.size() < kValueWidth) line.append(kValueWidth - row.value.text.size(), ' ');
    line += ' ';
    line += Coloured(row.value2, colour);
  }
  return line;
}

int LastUsedRow(const TextCanvas& canvas) {
  int last = 0;
  for (int r = 1; r <= 31; ++r) {
    const TextRow& row = canvas.rows()[static_cast<std::size_t>(r)];
    if (!row.label.text.empty() || !row.value.text.empty() || !row.value2.text.empty()) last = r;
  }
  return last;
}

std::string RenderReport(const TextCanvas& canvas, bool colour) {
  std::string out;
  const int last = LastUsedRow(canvas);
  for (int r = 1; r <= last; ++r) {
    out += RenderRow(canvas.rows()[static_cast<std::size_t>(r)], colour);
    out += '\n';
  }
  return out;
}

}  // namespace cli
