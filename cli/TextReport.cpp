#include "cli/TextReport.h"

#include "cli/MoonPictureText.h"
#include "i18n/Messages.h"
#include "i18n/TextWidth.h"
#include "location/CityTable.h"
#include "location/PlaceText.h"
#include "location/ZoneTable.h"
#include "report/ReportText.h"
#include "report/SafeText.h"

namespace cli {
namespace {

// The cell's text, its control characters shown as '?' (a place name can
// hold any bytes), in the cell's colour.
std::string Coloured(const TextCell& cell, bool colour) {
  const std::string text = report::TerminalSafe(cell.text);
  const bool plain = cell.colour == platform::Rgb{255, 255, 255};
  if (!colour || plain || text.empty()) return text;
  return "\x1b[38;2;" + std::to_string(cell.colour.r) + ";" + std::to_string(cell.colour.g) + ";" +
         std::to_string(cell.colour.b) + "m" + text + "\x1b[0m";
}

// A label right-aligned in the label column, a blank, the text.
std::string LabelledLine(std::string_view label, const std::string& text) {
  std::string line;
  const std::size_t width = i18n::DisplayWidth(label);
  if (width < kLabelWidth) line.assign(kLabelWidth - width, ' ');
  line.append(label).append(" ");
  // In another language a line past 80 columns goes on under its text after
  // its "; " (the English keeps one line).
  const std::size_t semicolon = text.find("; ");
  if (i18n::InstalledCatalogue() != nullptr && semicolon != std::string::npos &&
      i18n::DisplayWidth(line) + i18n::DisplayWidth(text) > 80)
    return line.append(text, 0, semicolon + 1)
        .append("\n")
        .append(kLabelWidth + 1, ' ')
        .append(text, semicolon + 2)
        .append("\n");
  return line.append(text).append("\n");
}

// `format` with its one %s replaced by `value` (a translation may move it).
std::string Format(std::string_view format, const std::string& value) {
  std::string out(format);
  const std::size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, value);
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
  // On the place's own clock (--tz place) each time has the offset of its
  // own instant; else the rise, transit and set rows keep the zone hours.
  if (engine.placeClock != nullptr) zone += i18n::Tr("; every local time below on its own clock");
  // TRANSLATORS: %s is the zone's offset from UTC ("UTC+8").
  else
    zone +=
        Format(i18n::Tr("; rise, transit and set below in %s"), location::FormatUtcOffset(p.zoneHours));
  // TRANSLATORS: the text report's first two labels (right-aligned like the rows' labels).
  return LabelledLine(i18n::TrC("row label", "Place:"),
                      report::TerminalSafe(p.name) + ", " +
                          location::FormatHemisphereAngle(p.latitude, true) + " " +
                          location::FormatHemisphereAngle(p.longitude, false)) +
         LabelledLine(i18n::TrC("row label", "Zone:"), zone);
}

std::vector<std::string> PictureLines(const report::ReportEngine& engine, const TextCanvas& canvas,
                                      bool colour) {
  std::vector<std::string> lines =
      MoonPictureLines(canvas.picture(), colour, engine.observer.latitude < 0.0);
  for (std::string& line : lines) line.insert(0, kLabelWidth + 1, ' ');
  return lines;
}

std::string RenderTextReport(const report::ReportEngine& engine, const TextCanvas& canvas, bool colour,
                             bool picture) {
  std::string out = PlaceHeader(engine) + "\n";
  if (picture) {
    for (const std::string& line : PictureLines(engine, canvas, colour)) out += line + "\n";
    out += "\n";
  }
  return out + RenderReport(canvas, colour);
}

std::string RenderRow(const TextRow& row, bool colour) {
  // Control characters of any cell (a place name can hold any bytes) show as '?'.
  return report::FormatRowLine(report::TerminalSafe(row.label.text), row.value.text, row.value2.text,
                               Coloured(row.value, colour), Coloured(row.value2, colour));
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
