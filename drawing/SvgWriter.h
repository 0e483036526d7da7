#pragma once
// The SVG canvas: a Drawing (Drawing.h) as one SVG 1.1 document, written
// with the standard library. The document's size is the drawing's in its
// units ("800" for px, "297mm" for mm), its viewBox the drawing's
// coordinates. Every item keeps its data for a reader: its role as the
// class (RoleKey), and, where the item has them, data-key, data-jd,
// data-to-jd (JD, UT), and for the curves data-jd and data-alt, the
// instant and the altitude (degrees) of each point, space-separated, in
// the order of the points. Every disc is a <g> of its role's class
// carrying data-lit (the lit fraction, four decimals) and, where it has
// them, data-date and data-phase. The drawing's own data (the axis
// mapping) are attributes of the root element; its title and text
// alternative are its <title> and <desc>.
//
// Texts are placed on their baseline from the anchor (the writer does not
// rely on dominant-baseline): a Top anchor is 0.78 em above the baseline,
// Middle 0.36 em, Bottom 0.22 em below it.

#include <string>
#include <string_view>

#include "drawing/Drawing.h"

namespace drawing {

std::string WriteSvg(const Drawing& drawing);

// Text for XML: bytes that are not UTF-8 made U+FFFD, &, <, >, " and '
// escaped, and every control character but tab and newline left out.
std::string SvgEscaped(std::string_view text);

}  // namespace drawing
