#pragma once
// Angle texts of the city table: [blanks][+][-]degrees:minutes[:seconds].

#include <string_view>

namespace location {

// The angle text to signed degrees: sign x (|degrees| + minutes/60 +
// seconds/3600), fields read as by the scan format "%3d:%2d:%2lf" (degrees up
// to 3 characters, minutes and seconds up to 2). 0.0 when degrees and
// minutes cannot both be read. A "-" before the degrees survives a zero
// degree field ("-0:30" is -0.5).
double ParseAngle(std::string_view text);

}  // namespace location
