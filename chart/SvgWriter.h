#pragma once
// The SVG canvas: a Drawing (Drawing.h) as one SVG 1.1 document, written
// with the standard library. Every item keeps its data for a reader: its
// role as the class, and, where the item has them, data-key, data-jd,
// data-to-jd (JD, UT), and for the curves data-jd and data-alt, the instant
// and the altitude (degrees) of each point, space-separated, in the order
// of the points. The drawing's own data (the axis mapping) are attributes
// of the root element. The picture's title and text alternative are its
// <title> and <desc>.
//
// Texts are placed on their baseline from the anchor (the writer does not
// rely on dominant-baseline): a Top anchor is 0.78 em above the baseline,
// Middle 0.36 em, Bottom 0.22 em below it.

#include <string>

#include "chart/Drawing.h"

namespace chart {

std::string WriteSvg(const Drawing& drawing);

// Text for XML: bytes that are not UTF-8 made U+FFFD, &, <, >, " and '
// escaped, and every control character but tab and newline left out.
std::string SvgEscaped(std::string_view text);

}  // namespace chart
