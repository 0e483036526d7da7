#include "report/Layout.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/Messages.h"
#include "report/MoonPicture.h"
#include "report/PlaceClock.h"
#include "report/StringTable.h"

namespace report {
namespace {

inline constexpr int kReportLabelRows = 31;
inline constexpr int kMonthTextId = 48;  // January; December is 59
inline constexpr int kLunationColumnChars = 26;
inline constexpr int kSecondSeasonInset = 50;  // the second season value stands 50 px before column 2
inline constexpr int kYearDigits = 5;          // 10000, the last supported year (and -4000 no wider)

// The season value texts as the report writes them (universal in simulated
// mode, local in live mode), every digit the font's widest.
std::string SeasonText(bool universal, std::string_view month, char digit) {
  const std::string d2(2, digit), d4(kYearDigits, digit);
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, universal ? "%s:%s UTC %s %.*s %s" : "%s:%s  %s %.*s %s",
                d2.c_str(), d2.c_str(), d2.c_str(), static_cast<int>(month.size()), month.data(),
                d4.c_str());
  return buffer;
}

int Width(platform::Canvas& canvas, std::string_view text) { return canvas.GetTextExtent(text).width; }

// The widest of `chars` on the canvas.
char Widest(platform::Canvas& canvas, std::string_view chars) {
  char widest = chars.front();
  for (const char c : chars)
    if (Width(canvas, std::string_view(&c, 1)) > Width(canvas, std::string_view(&widest, 1))) widest = c;
  return widest;
}

}  // namespace

ReportLayout MeasureLayout(platform::Canvas& canvas, bool clockLabel) {
  ReportLayout layout;
  layout.charW = canvas.GetFontMetrics().maxCharWidth;
  const int blank = Width(canvas, " ");

  // The labels and month names as the pass loads them (translated, when a
  // catalogue is in use: a longer label moves the value column).
  TextRing ring;
  auto entry = [&ring](int id) { return std::string(ring.LoadText(id)); };
  int labelEnd = 0;
  for (int i = 0; i < kReportLabelRows; ++i) {
    const std::string label = entry(text::kFirstLabel + i);
    if (!label.empty()) labelEnd = std::max(labelEnd, kLabelX + Width(canvas, label));
  }
  // A gap one pixel short of a blank still reads as a blank (the glyphs'
  // side bearings); closer than that the label seems to run into its value.
  const int room = blank - kBlankSlack;
  const int column = kValueColumnChars * layout.charW;
  layout.valueX = labelEnd + room > column ? labelEnd + blank : column;

  const char widestDigit = Widest(canvas, "0123456789");
  auto widest = [&](std::initializer_list<int> monthIds) {
    int w = 0;
    for (const bool universal : {true, false})
      for (const int id : monthIds)
        w = std::max(w, Width(canvas, SeasonText(universal, entry(id), widestDigit)));
    return w;
  };
  // March and June first, September and December second; the second value
  // stands where LunationGroup puts it.
  const int first = widest({kMonthTextId + 2, kMonthTextId + 5});
  const int second = widest({kMonthTextId + 8, kMonthTextId + 11});
  const int secondX =
      std::max(kLunationColumnChars * layout.charW - kSecondSeasonInset, layout.valueX + first + blank);
  const int grid = kReportWidthChars * layout.charW;
  const int rowEnd = secondX + second;
  layout.width = rowEnd + room > grid ? rowEnd + blank : grid;

  // Rows 1 and 2 as FormatClockRow writes them, the widest digits.
  const std::string d2(2, widestDigit), year(kYearDigits, widestDigit);
  // September, or the longest month name in another language.
  std::string september = entry(kMonthTextId + 8);
  if (i18n::InstalledCatalogue() != nullptr)
    for (int m = 0; m < 12; ++m)
      if (const std::string name = entry(kMonthTextId + m);
          Width(canvas, name) > Width(canvas, september))
        september = name;
  std::vector<std::string> labels{""};
  if (clockLabel) {
    labels.push_back("UTC" + std::string(1, Widest(canvas, "+-")) + d2 + ":" + d2);
    labels.emplace_back(kMaxClockLabelAbbreviation,
                        Widest(canvas,
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-"));
  }
  int clockEnd = 0;
  for (const std::string& label : labels) {
    const std::string row = d2 + ":" + d2 + ":" + d2 + " " + (label.empty() ? "" : label + " ") + d2 +
                            " " + september + " " + year;
    clockEnd = std::max(clockEnd, layout.valueX + Width(canvas, row));
  }
  const int gridPicture = kReportPictureColumn * layout.charW;
  layout.pictureX = clockEnd + room > gridPicture ? clockEnd + blank : gridPicture;
  layout.width = std::max(layout.width, layout.pictureX + kMoonPictureSide + blank);
  return layout;
}

}  // namespace report
