#pragma once
// The moon picture beside the report: the full-Moon photograph with the unlit
// part of the disc blackened row by row for the phase, and the small badge.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Canvas.h"

namespace report {

inline constexpr double kMoonPictureNewLimit = 0.01;  // phase fractions below: nothing drawn
inline constexpr double kMoonPictureOldLimit = 0.99;  // phase fractions above: nothing drawn
inline constexpr int kMoonPhotoCropWidth = 64;        // a photograph this wide is cropped to 58 x 58
inline constexpr int kMoonPictureSide = 58;           // pixels drawn from a 64-wide photograph
inline constexpr int kMoonPictureSourceX = 2;         // first source column of that block
inline constexpr int kReportPictureColumn = 28;       // the report draws it at x = 28 x charW
inline constexpr int kReportPictureY = 10;            // and y = 10 pixels
inline constexpr int kLandingMonth = 7;               // 20 July: a red mark on the photograph
inline constexpr int kLandingDay = 20;
inline constexpr int kLandingColumn = 41;  // bitmap column of the mark
inline constexpr int kLandingRow = 29;     // bitmap row of the mark
inline constexpr std::uint32_t kLandingColour = 0xff0000;

// The lit columns [left, right) of the rows cy - i and cy + i (i = 0 ...
// R - 1) of the shading below: all it depends on besides the date.
struct LitSpan {
  int left = 0, right = 0;
  friend bool operator==(LitSpan, LitSpan) = default;
};
std::vector<LitSpan> LitSpans(int cx, int R, double p);

// What the window's picture square shows, kept from pass to pass.
struct PictureLayer {
  bool valid = false;     // the square has been painted
  bool photo = false;     // it shows the shaded photograph (else black)
  platform::Bitmap last;  // the shaded photograph painted last
  // What that shading was made of: the lit spans, the 20 July mark, the scale.
  std::vector<LitSpan> spans;
  bool mark = false;
  int scale = 0;
  bool turned = false;      // it was turned by 180 degrees (PictureTurned)
  double turnDeg = 0.0;     // or by this many degrees counterclockwise (the sky's tilt)
  bool badgeDrawn = false;  // the badge has been painted
};

// Shades `picture` (a copy of the photograph named bitmapName) in place.
// W: the photograph's width; (cx, cy): column and row of the disc centre;
// R: the disc radius in pixels; p: the phase as a fraction of the synodic
// cycle (0 new, 0.5 full); month 1-12 and day: the universal date.
// On 20 July the photograph "COLOR" gets a red pixel at column 41, row 29.
// Rows cy - (R - 1) ... cy + (R - 1) are cleared to pure black outside the
// lit part [left, right): from the terminator to the right limb while the
// Moon waxes (p < 0.5), from the left limb to the terminator while it wanes;
// bounds are truncated toward zero. Returns false, leaving the shading
// undone, when p < 0.01 or p > 0.99: then nothing is to be drawn.
// Fills are clipped to the bitmap. `scale` 2: the picture is drawn at twice
// the resolution (the caller passes the geometry in its pixels); the mark
// is then a 2 x 2 block at column 82, row 58.
bool ShadeMoonPicture(platform::Bitmap& picture, std::string_view bitmapName, int W, int cx, int R,
                      int cy, double p, int month, int day, int scale = 1);

// Shades a copy of `photo` (see ShadeMoonPicture) and copies it to
// (destX, destY): when W = 64 the 58 x 58 block from source (2, 0), else the
// W x W block from (0, 0). Near new moon (p < 0.01 or p > 0.99) it copies
// nothing, so the canvas keeps what was there.
void DrawMoonPicture(platform::Canvas& canvas, const platform::Bitmap& photo,
                     std::string_view bitmapName, int W, int cx, int R, int cy, int destX, int destY,
                     double p, int month, int day);

// `picture` turned by 180 degrees about the point (sumX / 2, sumY / 2):
// pixel (x, y) of the result is pixel (sumX - x, sumY - y) of `picture`,
// black where that lies outside it. The report turns the shaded photograph
// about its disc's centre (columns 5 ... 58 and rows 2 ... 54 stay where
// they are: sumX = 63, sumY = 56; at scale 2, 127 and 113).
platform::Bitmap TurnPicture(const platform::Bitmap& picture, int sumX, int sumY);

// `picture` turned by `degrees` counterclockwise (as seen on the screen)
// about the point (sumX / 2, sumY / 2), nearest-pixel sampling, black where
// the source lies outside it. 180 degrees gives TurnPicture's pixels.
platform::Bitmap RotatePicture(const platform::Bitmap& picture, int sumX, int sumY, double degrees);

// The picture turned by the sky's tilt is drawn again only when the angle
// moved by more than this since its last drawing, degrees.
inline constexpr double kTiltRedrawDeg = 3.0;
// True when `now` lies more than kTiltRedrawDeg from `last` (the shorter way
// round the circle).
bool TiltMoved(double lastDeg, double nowDeg);

// Copies the width x height block of `bitmap` from its top-left corner,
// unchanged, to (destX, destY).
void DrawBitmap(platform::Canvas& canvas, const platform::Bitmap& bitmap, int width, int height,
                int destX, int destY);

}  // namespace report
