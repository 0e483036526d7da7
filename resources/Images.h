#pragma once
// The program's pictures as plain pixel arrays: the full-Moon photograph and
// the badge the report copies, the phase icons, the window and program icons.

#include <cstdint>
#include <vector>

#include "platform/Canvas.h"

namespace resources {

inline constexpr int kMoonPhotoWidth = 64;   // pixels
inline constexpr int kMoonPhotoHeight = 67;  // pixels
inline constexpr int kBadgeWidth = 18;       // pixels
inline constexpr int kBadgeHeight = 16;      // pixels
inline constexpr int kPhaseIconCount = 30;   // icons 134 ... 163
inline constexpr int kWindowIconId = 131;
inline constexpr int kProgramIconId = 171;

// A square picture with transparency, pixels 0xAARRGGBB, row 0 at the top.
struct IconImage {
  int size = 0;
  std::vector<std::uint32_t> argb;  // size x size
};

// "COLOR": the full Moon on a dark sky; the disc spans columns 5-58, rows 2-54.
// `scale` 2: the same picture drawn at twice the resolution (128 x 134, the
// disc on the same pixels, each a 2 x 2 block), for screens with two device
// pixels per pixel; Bitmap::scale says which.
const platform::Bitmap& MoonPhotograph(int scale = 1);

// "IF": the small badge, 18 x 16 (at `scale` 2: 36 x 32).
const platform::Bitmap& BadgeBitmap(int scale = 1);

// The two drawn afresh (the functions above return stored copies of these).
platform::Bitmap DrawMoonPhotograph(int scale);
platform::Bitmap DrawBadge(int scale);

// Phase icon 134 + index (index 0 ... 29) drawn at size x size pixels: the
// lit part waxes on the right from index 0 to the full Moon at 14, then
// wanes on the left; 29 is dark. The dark part is a dim disc with a grey rim,
// so even icon 163 shows on a dark or a light panel. Transparent around the
// disc. A size of 0 or less gives an empty image. Drawn afresh on every call
// (about half a millisecond at 16 x 16, more at larger sizes): keep the ones
// in use rather than drawing them every pass.
IconImage PhaseIcon(int index, int size);
// The same, turned by 180 degrees about the disc's centre when `turned` (the
// Moon as seen south of the equator): pixel (x, y) of the turned icon is
// pixel (size - 1 - x, size - 1 - y) of the upright one.
IconImage PhaseIcon(int index, int size, bool turned);

// The phase (fraction of the synodic cycle, 0 new, 0.5 full) icon 134 + index
// shows: the middle of the ages the report gives that icon (index n: age
// day n; index 0: 18 to 24 hours), the full Moon for 14, 0 for the dark 29.
double PhaseIconFraction(int index);

// Icon 131 (window) and 171 (program, About box) at size x size pixels: both
// the program's own picture, also installed as its desktop icon.
IconImage WindowIcon(int size);
IconImage ProgramIcon(int size);

}  // namespace resources
