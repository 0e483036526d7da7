#pragma once
// Corrections of a first or last quarter's mean time, in summation order.

#include <array>

#include "astro/PhaseTerm.h"

namespace astro {

inline constexpr std::array<PhaseTerm, 15> kQuarterMoonTerms{{
    // days, days/century, M, M', F
    {0.1721, -0.0004, 1, 0, 0},
    {0.0021, 0.0, 2, 0, 0},
    {-0.6280, 0.0, 0, 1, 0},
    {0.0089, 0.0, 0, 2, 0},
    {-0.0004, 0.0, 0, 3, 0},
    {0.0079, 0.0, 0, 0, 2},
    {-0.0119, 0.0, 1, 1, 0},
    {-0.0047, 0.0, 1, -1, 0},
    {0.0003, 0.0, 1, 0, 2},
    {-0.0004, 0.0, -1, 0, 2},
    {-0.0006, 0.0, 0, 1, 2},
    {0.0021, 0.0, 0, -1, 2},
    {0.0003, 0.0, 1, 2, 0},
    {0.0004, 0.0, 1, -2, 0},
    {-0.0003, 0.0, 2, 1, 0},
}};

}  // namespace astro
