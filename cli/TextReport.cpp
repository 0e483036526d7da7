#include "cli/TextReport.h"

#include "cli/MoonPictureText.h"
#include "location/CityTable.h"
#include "location/PlaceText.h"
#include "location/ZoneTable.h"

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

// A label right-aligned in the label column, a blank, the text.
std::string LabelledLine(std::string_view label, const std::string& text) {
  std::string line;
  if (label.size() < kLabelWidth) line.assign(kLabelWidth - label.size(), ' ');
  return line.append(label).append(" ").append(text).append("\n");
}

// Control characters of a stored or typed name shown as '?'.
std::string Printable(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7f) {
      out += '?';
    } else if (c == 0xc2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xa0 &&
               static_cast<unsigned char>(s[i + 1]) >= 0x80) {
      out += '?';  // C1 controls
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

std::string PlaceHeader(const report::ReportEngine& engine) {
  const location::ObserverLocation& p = engine.observer;
  std::string zone;
  if (p.cityIndex >= 0 && p.cityIndex < static_cast<int>(location::kCityTable.size())) {
    const location::CityRecord& c = location::kCityTable[static_cast<std::size_t>(p.cityIndex)];
    zone = location::FormatUtcOffset(c.zone);
    if (c.zoneName != nullptr && c.zoneName[0] != '\0') zone += std::string(" (") + c.zoneName + ")";
  } else if (p.zoneIndex >= 0 && p.zoneIndex < static_cast<int>(location::kTimeZoneTable.size())) {
    const std::string_view label = location::kTimeZoneTable[static_cast<std::size_t>(p.zoneIndex)].label;
    zone = "row " + std::to_string(p.zoneIndex) + ",";
    zone += label;
  }
  zone += "; rise, transit and set below in " + location::FormatUtcOffset(p.zoneHours);
  return LabelledLine("Place:", Printable(p.name) + ", " +
                                    location::FormatHemisphereAngle(p.latitude, true) + " " +
                                    location::FormatHemisphereAngle(p.longitude, false)) +
         LabelledLine("Zone:", zone);
}

std::vector<std::string> PictureLines(const report::ReportEngine& engine, const TextCanvas& canvas,
                                      bool colour) {
  std::vector<std::string> lines =
      MoonPictureLines(canvas.picture(), colour, engine.observer.latitude < 0.0);
  for (std::string& line : lines) line.insert(0, kLabelWidth + 1, ' ');
  return lines;
}

int DrawPictureLines(const report::ReportEngine& engine, const TextCanvas& canvas, bool colour,
                     bool all, std::vector<std::string>& shown, std::string& out) {
  std::vector<std::string> lines = PictureLines(engine, canvas, colour);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (all || i >= shown.size() || lines[i] != shown[i])
      out += "\x1b[" + std::to_string(i + 1) + ";1H\x1b[2K" + lines[i];
  const int top = static_cast<int>(lines.size()) + 1;
  shown = std::move(lines);
  return top;
}

std::string RenderTextReport(const report::ReportEngine& engine, const TextCanvas& canvas,
                             bool colour, bool picture) {
  std::string out = PlaceHeader(engine) + "\n";
  if (picture) {
    for (const std::string& line : PictureLines(engine, canvas, colour)) out += line + "\n";
    out += "\n";
  }
  return out + RenderReport(canvas, colour);
}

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
