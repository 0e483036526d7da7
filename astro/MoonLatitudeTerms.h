#pragma once
// Periodic terms of the Moon's ecliptic latitude in the low-precision
// series, in summation order; the columns as in the longitude terms.

#include <array>

#include "astro/MoonLongitudeTerms.h"

namespace astro {

inline constexpr std::array<LowPrecisionMoonTerm, 8> kMoonLatitudeTerms{{
    {1010.0, 1, 1, 0, 0},
    {1000.0, 1, -1, 0, 0},
    {18461.0, 0, 1, 0, 0},
    {-624.0, 0, 1, -2, 0},
    {-199.0, 1, -1, -2, 0},
    {-167.0, 1, 1, -2, 0},
    {62.0, 2, 1, 0, 0},
    {117.0, 0, 1, 2, 0},
}};

}  // namespace astro
