#pragma once
// The moon picture in a terminal: the block the report pass copies (the
// window's shaded photograph) at half its resolution, as lines of text.

#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace cli {

// `picture` averaged over 2 x 2 pixel squares, each square one terminal
// pixel; with `colour` two of them a character, as the upper half block
// U+2580 in the upper pixel's colour on the lower one's (24-bit ANSI
// colours, reset at the end of every line); without, one character per two
// terminal pixels, from the ASCII ramp " .:-=+*#%@" by their brightness.
// `turned`: rotated by 180 degrees (the Moon as seen south of the equator).
// A 58 x 58 picture gives 15 lines of 29 characters; an empty one none.
std::vector<std::string> MoonPictureLines(const platform::Bitmap& picture, bool colour, bool turned);

}  // namespace cli
