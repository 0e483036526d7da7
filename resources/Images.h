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
const platform::Bitmap& MoonPhotograph();

// "IF": the small badge, 18 x 16.
const platform::Bitmap& BadgeBitmap();

// Phase icon 134 + index (index 0 ... 29) drawn at size x size pixels.
IconImage PhaseIcon(int index, int size);

// Icon 131 (window) and 171 (program, About box) at size x size pixels.
IconImage WindowIcon(int size);
IconImage ProgramIcon(int size);

}  // namespace resources
