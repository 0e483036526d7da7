#include "shell/DayChartView.h"

#include <cctype>
#include <cstdio>
#include <utility>

#include "chart/DayChartDrawing.h"
#include "drawing/SvgWriter.h"
#include "report/PlaceClock.h"
#include "shell/SettingsValues.h"

namespace shell {
namespace {

inline constexpr int kLargestSide = 100000;  // layout units; larger is no size of a window

bool EndsWith(std::string_view s, std::string_view end) {
  if (s.size() < end.size()) return false;
  for (std::size_t i = 0; i < end.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - end.size() + i])) != end[i]) return false;
  return true;
}

}  // namespace

std::optional<WindowFrame> ReadChartFrame(platform::SettingsStore& store) {
  if (!store.OpenKey(false)) return std::nullopt;
  const std::optional<platform::SettingsBytes> b = store.QueryValue(kValueChartFrame, 32);
  store.CloseKey();
  if (!b || b->size() != 16) return std::nullopt;
  const auto at = [&](std::size_t i) { return static_cast<std::int32_t>(GetUint32(*b, i * 4)); };
  const WindowFrame f{at(0), at(1), at(2), at(3)};
  if (f.width < 1 || f.height < 1 || f.width > kLargestSide || f.height > kLargestSide)
    return std::nullopt;
  return f;
}

bool WriteChartFrame(platform::SettingsStore& store, const WindowFrame& f) {
  platform::SettingsBytes b;
  for (const int v : {f.x, f.y, f.width, f.height}) PutUint32(b, static_cast<std::uint32_t>(v));
  return CommitValues(store, {{std::string(kValueChartFrame), b}});
}

std::vector<ChartKeyName> ChartKeys() {
  return {{"Left", ChartKey::PreviousDay}, {"Right", ChartKey::NextDay}, {"Home", ChartKey::Home}};
}

std::optional<ChartFileKind> ChartFileKindOf(std::string_view path) {
  if (EndsWith(path, ".png")) return ChartFileKind::Png;
  if (EndsWith(path, ".svg")) return ChartFileKind::Svg;
  return std::nullopt;
}

std::string ChartFileName(const astro::CalendarDate& d) {
  char b[48];
  std::snprintf(b, sizeof b, "day-chart-%s-%02d-%02d.png", report::IsoYear(d.year).c_str(), d.month,
                d.day);
  return b;
}

DayChartView::DayChartView(report::PlaceClock clock, location::ObserverLocation place, double mainJd,
                           bool live)
    : clock_(std::move(clock)), place_(std::move(place)), mainJd_(mainJd), live_(live) {
  Build();
}

void DayChartView::Follow(report::PlaceClock clock, location::ObserverLocation place, double mainJd,
                          bool live) {
  clock_ = std::move(clock);
  place_ = std::move(place);
  mainJd_ = mainJd;
  live_ = live;
  Build();
}

bool DayChartView::Press(ChartKey key) {
  const int before = daysAway_;
  switch (key) {
    case ChartKey::PreviousDay: --daysAway_; break;
    case ChartKey::NextDay: ++daysAway_; break;
    case ChartKey::Home: daysAway_ = 0; break;
  }
  if (daysAway_ == before) return false;
  Build();
  return true;
}

void DayChartView::Build() {
  // The main window's local date, then whole days on from its middle (a
  // 23- or 25-hour day moves the middle by an hour, never a date).
  const astro::CalendarDate mainDate = report::ReadClockAt(clock_, mainJd_).date;
  const double start = report::LocalDayStart(clock_, mainDate);
  const double middle = (start + report::LocalDayStart(clock_, report::NextDate(mainDate))) / 2;
  const astro::CalendarDate date = report::ReadClockAt(clock_, middle + daysAway_).date;
  day_ = chart::ComputeDayChart(clock_, place_, date, mainJd_);
}

drawing::Drawing DayChartView::Draw(int width, int height, double scale, bool highContrast) const {
  return chart::BuildDayChartDrawing(day_, chart::PixelChartOptions(width, height, scale, highContrast));
}

std::string DayChartView::Svg(int width, int height, bool highContrast) const {
  return drawing::WriteSvg(Draw(width, height, 1.0, highContrast));
}

std::string DayChartView::Text() const { return Name() + "\n" + chart::DayChartText(day_); }

std::string DayChartView::Name() const { return chart::DayChartTitle(day_); }

std::vector<std::string> DayChartView::Events() const {
  const std::string text = chart::DayChartText(day_);
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace shell
