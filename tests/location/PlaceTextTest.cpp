// Angles with hemispheres and zone offsets as a person reads them.

#include <gtest/gtest.h>

#include "location/PlaceText.h"

namespace {

TEST(PlaceText, HemisphereAnglesFollowTheProgramsSigns) {
  struct Case {
    double degrees;
    bool latitude;
    const char* text;
  };
  const Case cases[] = {
      {52.516667, true, "52.5167N"},
      {-33.86882, true, "33.8688S"},
      {-13.405, false, "13.4050E"},
      {74.006, false, "74.0060W"},  // longitude west positive
      {0.0, true, "0.0000N"},
      {0.0, false, "0.0000E"},
      {-0.00001, true, "0.0000S"},
      {180.0, false, "180.0000W"},
      {-107.4377777, false, "107.4378E"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(location::FormatHemisphereAngle(c.degrees, c.latitude), c.text) << c.degrees;
}

TEST(PlaceText, OffsetsAreLocalMinusUniversal) {
  struct Case {
    double zoneHours;
    const char* text;
  };
  const Case cases[] = {{-1.0, "UTC+1"},   {5.0, "UTC-5"},     {0.0, "UTC+0"},    {-5.75, "UTC+5:45"},
                        {3.5, "UTC-3:30"}, {-9.5, "UTC+9:30"}, {-13.0, "UTC+13"}, {12.0, "UTC-12"}};
  for (const Case& c : cases) EXPECT_EQ(location::FormatUtcOffset(c.zoneHours), c.text) << c.zoneHours;
}

}  // namespace
