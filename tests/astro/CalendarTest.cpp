#include "astro/Calendar.h"
#include <gtest/gtest.h>
TEST(Calendar, J2000) { EXPECT_DOUBLE_EQ(astro::CalendarToJulian(2000, 0, 1, 12, 0, 0), 2451545.0); }
