#include "report/Formats.h"

#include <gtest/gtest.h>

#include "report/Presentation.h"

namespace report {
namespace {

TEST(FormatClockHours, MarkersRoundingAndSigns) {
  const struct {
    double hours, zone;
    const char* text;
  } cases[] = {
      {6.0 - 0.4 / 60.0, 0.0, "6:00"},  // less than half a minute under six
      {6.0 + 5.0 / 60.0, 0.0, "6:05"},
      {25.1666, 0.0, "25:10"},  // not reduced modulo 24
      {-0.5, 0.0, "-0:30"},
      {9999.0, 0.0, "****"},
      {-9999.0, 0.0, "-----"},
      {150.0, 0.0, "-"},
      {999.0, 7.0, "-"},
      {12.0, 7.0, "5:00"},  // shown on the place's zone clock
      {2.0, 7.0, "-5:00"},
      {10.0 + 59.9 / 60.0, 0.0, "11:00"},  // the minute carries into the hour
  };
  for (const auto& c : cases) EXPECT_EQ(FormatClockHours(c.hours, c.zone), c.text) << c.hours;
}

TEST(PhaseRow, NamesDecimalsAndTheBlueMoon) {
  EXPECT_EQ(FormatPhaseRow(0.999, 14, false), "99.900%  : : Full moon : :");
  EXPECT_EQ(FormatPhaseRow(0.999, 14, true), "99.900%  : : Full moon : : BLUE MOON!!!");
  EXPECT_EQ(FormatPhaseRow(0.99, 13, false), "99.0000%  : : Waxing Gibbous : :");
  const struct {
    int days;
    const char* name;
  } names[] = {{0, " : : Waxing Crescent : :"},  {6, " : : Waxing Crescent : :"},
               {7, " : : First quarter : :"},    {8, " : : Waxing Gibbous : :"},
               {15, " : : Waning Gibbous : :"},  {21, " : : Third quarter : :"},
               {22, " : : Waning Crescent : :"}, {28, " : : Waning Crescent : :"},
               {29, " : : New moon : :"}};
  for (const auto& n : names) EXPECT_STREQ(PhaseName(n.days, false), n.name) << n.days;
}

TEST(RowTexts, AgeDistanceAndClock) {
  TextRing ring;
  EXPECT_EQ(FormatAgeRow(ring, 1, 1, 1), "01 day, 01 hour , 01 minute ");
  EXPECT_EQ(FormatAgeRow(ring, 24, 19, 57), "24 days, 19 hours, 57 minutes");
  EXPECT_EQ(FormatDistanceRow(384400.7), "384400 kilometers, 60.3 Earth radii.");
  EXPECT_EQ(FormatSolunarRow(0.5), "180.00000 degrees.");
  EXPECT_EQ(FormatClockRow(ring, 8, 5, 3, 1, 7, 2007), "08:05:03  1 July 2007");
}

TEST(Presentation, TitleTipAndIcon) {
  TextRing ring;
  EXPECT_EQ(FormatTitle(ring, {12, 9, 33}), "Moon: 12 days 9 hours");
  EXPECT_EQ(FormatTitle(ring, {1, 1, 0}), "Moon: 1 day 1 hour ");
  EXPECT_EQ(FormatTitle(ring, {0, 17, 1}), "Moon: 17 hours 1 minute ");
  EXPECT_EQ(FormatTip(ring, {3, 2, 0}, "Dublin, Ireland"),
            "Moon: 3 days 2 hours. \nLocation: Dublin, Ireland");
  const std::string longName(49, 'x');
  EXPECT_EQ(FormatTip(ring, {14, 23, 0}, longName).size(), 63u);

  EXPECT_EQ(TrayIconIndex({0, 17, 59}), 29);  // icon 163, dark
  EXPECT_EQ(TrayIconIndex({0, 18, 0}), 0);    // icon 134
  EXPECT_EQ(TrayIconIndex({14, 5, 0}), 14);   // icon 148, full
  EXPECT_EQ(TrayIconIndex({29, 0, 0}), 29);
}

TEST(Presentation, AgeSplitTruncates) {
  const AgeSplit s = SplitAge(1.0 + 1.0 / 24.0 + 1.5 / 1440.0);
  EXPECT_EQ(s.days, 1);
  EXPECT_EQ(s.hours, 1);
  EXPECT_EQ(s.minutes, 1);
}

}  // namespace
}  // namespace report
