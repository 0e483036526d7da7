#pragma once
// What the steps of one pass share. Made afresh by every pass.

#include <algorithm>
#include <ctime>
#include <string>
#include <string_view>

#include "astro/Calendar.h"
#include "report/Contrast.h"
#include "report/ReportEngine.h"

namespace report {

namespace colour {
inline constexpr platform::Rgb kWhite{255, 255, 255};
inline constexpr platform::Rgb kYellow{255, 255, 0};
inline constexpr platform::Rgb kBlue{0, 0, 255};
inline constexpr platform::Rgb kSteelBlue{10, 122, 205};
inline constexpr platform::Rgb kOrange{255, 153, 0};
inline constexpr platform::Rgb kGreen{0, 255, 0};
}  // namespace colour

// Local minus universal time in hours, exact to the minute, plus 24 when the
// local date is later than the universal date and minus 24 when earlier.
double LocalOffsetHours(int localYear, int localMonth, int localDay, int localSecondsOfDay, int utYear,
                        int utMonth, int utDay, int utSecondsOfDay);

// The pass's view of the canvas: everything is handed on; the colour
// selected last is remembered for the line caches.
class ColourTrackingCanvas final : public platform::Canvas {
 public:
  explicit ColourTrackingCanvas(platform::Canvas& inner) : inner_(inner) {}
  void SetTextColor(platform::Rgb c) override {
    colour = c;
    inner_.SetTextColor(highContrast ? HighContrastColour(c) : c);
  }
  void TextOut(int x, int y, std::string_view t) override { inner_.TextOut(x, y, t); }
  platform::TextExtent GetTextExtent(std::string_view t) override { return inner_.GetTextExtent(t); }
  void ReplaceText(int x, int y, platform::TextExtent previous, std::string_view t) override {
    inner_.ReplaceText(x, y, previous, t);
  }
  void FillRect(int x, int y, int w, int h) override { inner_.FillRect(x, y, w, h); }
  void CopyBitmap(const platform::Bitmap& b, int sx, int sy, int w, int h, int dx, int dy) override {
    inner_.CopyBitmap(b, sx, sy, w, h, dx, dy);
  }
  platform::FontMetrics GetFontMetrics() override { return inner_.GetFontMetrics(); }
  int PictureScale() override { return inner_.PictureScale(); }
  void SetClip(int x, int y, int w, int h) override { inner_.SetClip(x, y, w, h); }
  void ClearClip() override { inner_.ClearClip(); }
  void TextOverlay(int x, int y, std::string_view t) override { inner_.TextOverlay(x, y, t); }

  platform::Rgb colour{255, 255, 255};  // what the paint entry selects first
  bool highContrast = false;            // the canvas gets the lifted colours

 private:
  platform::Canvas& inner_;
};

// The square of the moon picture in the window, pixels.
struct PictureSquare {
  int x = 0, y = 0, side = 0;
  bool Meets(int rx, int ry, int width, int height) const {
    return width > 0 && height > 0 && rx < x + side && rx + width > x && ry < y + side &&
           ry + height > y;
  }
};

struct Pass {
  Pass(ReportEngine& e, platform::Canvas& c) : engine(e), tracked(c), canvas(tracked) {
    tracked.highContrast = e.display.highContrast;
  }

  ReportEngine& engine;
  ColourTrackingCanvas tracked;
  platform::Canvas& canvas;
  bool forceAll = false;
  bool live = true;
  int lineHeight = 0;
  int charW = 0;
  int valueX = 0;               // the value column (10 x charW, or past the widest label)
  int pictureX = 0;             // the moon picture's left edge (28 x charW, or right of rows 1 and 2)
  std::tm localClock{};         // local clock reading of step 2
  std::tm localClockRow{};      // the reading shown in row 2 (live mode, step 9)
  double localJulian = 0.0;     // localClock read as if it were UT
  astro::CalendarDate utDate;   // universal date of the display instant
  astro::TimeOfDay utTime;      // universal clock time of the display instant
  bool sunGroupRan = false;     // the Sun group ran in this pass
  PictureSquare picture;        // where the moon picture goes
  platform::Bitmap shaded;      // the photograph shaded for this pass
  bool textMetPicture = false;  // a line painted in this pass reached into the picture
  // The place's own clock (engine.placeClock; null: the computer's clock
  // and the zone row), its reading at the display instant and its label.
  const PlaceClock* placeClock = nullptr;
  LocalReading placeNow;
  std::string clockLabel;
  // The rise/transit/set search of this pass: the date searched and its 0h UT.
  astro::CalendarDate searchDay;
  double searchJd0 = 0.0;

  int column1X() const { return valueX; }
  int column2X() const { return 26 * charW; }
  int secondSeasonX() const { return 26 * charW - 50; }
  int rowY(int row) const { return (row - 1) * lineHeight; }

  // Paints a column-1 value, repainting when forced or changed.
  void Value(int row, std::string_view text, bool force = false) {
    Line(engine.column1, row, column1X(), text, force);
  }
  // Paints a column-2 value at x.
  void Value2(int row, int x, std::string_view text, bool force = false) {
    Line(engine.column2, row, x, text, force);
  }
  // Before a row's column-2 value moves to x: both of the row's values are
  // erased where they were painted and forgotten, so both are painted anew
  // and neither erase reaches into the other's new place.
  void MoveValue2(int row, int x) {
    if (row < 1 || row > kReportRows) return;
    const auto index = static_cast<std::size_t>(row);
    CachedLine& second = engine.column2.rows[index];
    if (second.x == x || (second.extent.width == 0 && second.extent.height == 0)) return;
    for (CachedLine* line : {&engine.column1.rows[index], &second}) {
      if (line->extent.width != 0 || line->extent.height != 0)
        canvas.FillRect(line->x, rowY(row), line->extent.width, line->extent.height);
      *line = CachedLine{};
    }
  }

 private:
  void Line(LineCache& cache, int row, int x, std::string_view text, bool force) {
    if (row < 1 || row > kReportRows) return;
    CachedLine& line = cache.rows[static_cast<std::size_t>(row)];
    const int erased = line.extent.width;
    if (!DrawLine(cache, row, lineHeight, x, force || forceAll, canvas, text)) return;
    line.colour = tracked.colour;
    if (picture.Meets(x, rowY(row), std::max(erased, line.extent.width), lineHeight))
      textMetPicture = true;
  }
};

}  // namespace report
