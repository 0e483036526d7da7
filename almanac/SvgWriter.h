#pragma once
// A display list (almanac/Drawing.h) as an SVG 1.1 document, standard
// library only. The document's size is the drawing's in its units
// (width="297mm"), its viewBox the drawing's coordinates. Every Moon is a
// <g class="moon"> carrying data-date, data-lit (the lit fraction, four
// decimals) and data-phase, so a test or another program reads the
// picture back; texts are escaped for XML.

#include <string>

#include "almanac/Drawing.h"

namespace report::drawing {

std::string WriteSvg(const Drawing& drawing);

}  // namespace report::drawing
