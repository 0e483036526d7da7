#include "astro/MoonPhase.h"
#include <gtest/gtest.h>
TEST(MoonPhase, Epoch) { EXPECT_NEAR(astro::MOONPHASE(2444238.5).age, 12.3984, 1e-4); }
