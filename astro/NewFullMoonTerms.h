#pragma once
// Corrections of a new or full moon's mean time, in summation order.

#include <array>

#include "astro/PhaseTerm.h"

namespace astro {

inline constexpr std::array<PhaseTerm, 13> kNewFullMoonTerms{{
    // days, days/century, M, M', F
    {0.1734, -0.000393, 1, 0, 0},
    {0.0021, 0.0, 2, 0, 0},
    {-0.4068, 0.0, 0, 1, 0},
    {0.0161, 0.0, 0, 2, 0},
    {-0.0004, 0.0, 0, 3, 0},
    {0.0104, 0.0, 0, 0, 2},
    {-0.0051, 0.0, 1, 1, 0},
    {-0.0074, 0.0, 1, -1, 0},
    {0.0004, 0.0, 1, 0, 2},
    {-0.0004, 0.0, -1, 0, 2},
    {-0.0006, 0.0, 0, 1, 2},
    {0.0010, 0.0, 0, -1, 2},
    {0.0005, 0.0, 1, 2, 0},
}};

}  // namespace astro
