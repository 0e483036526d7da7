#include "astro/Calendar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace astro {
namespace {

struct CalendarCase {
  int year, month0, day, hour, minute, second;
  double jd;
};

TEST(CalendarToJulian, KnownInstantsAndCarries) {
  const CalendarCase cases[] = {
      {2000, 0, 1, 12, 0, 0, 2451545.0},
      {-4712, 0, 1, 12, 0, 0, 0.0},
      {1899, 11, 31, 12, 0, 0, 2415020.0},
      {1980, 0, 0, 0, 0, 0, 2444238.5},  // day 0 is the last day of the previous month
      {1979, 11, 31, 0, 0, 0, 2444238.5},
      {1582, 9, 4, 0, 0, 0, 2299159.5},   // last Julian day
      {1582, 9, 15, 0, 0, 0, 2299160.5},  // first Gregorian day
      {1582, 9, 5, 0, 0, 0, 2299150.5},   // the missing days fall on the Gregorian side
      {2001, 1, 31, 0, 0, 0, 2451971.5},  // 31 February 2001 is 3 March
      {2000, 0, 1, 24, 0, 0, 2451545.5},  // hour 24 is the next midnight
  };
  for (const CalendarCase& c : cases) {
    EXPECT_DOUBLE_EQ(CalendarToJulian(c.year, c.month0, c.day, c.hour, c.minute, c.second), c.jd)
        << c.year << "-" << c.month0 << "-" << c.day;
  }
}

TEST(CalendarToJulian, RefusesWhatWouldOverflow32Bits) {
  EXPECT_TRUE(TryCalendarToJulian(2000, 0, 1, 596522, 0, 0).has_value());
  EXPECT_FALSE(TryCalendarToJulian(2000, 0, 1, 596524, 0, 0).has_value());
  EXPECT_FALSE(TryCalendarToJulian(2000, 0, 1, 0, 1, 2147483647).has_value());
  EXPECT_FALSE(TryCalendarToJulian(2147483647, 0, 1, 0, 0, 0).has_value());
  EXPECT_FALSE(TryCalendarToJulian(2000, 0, 2147483647, 0, 0, 0).has_value());
  EXPECT_DOUBLE_EQ(*TryCalendarToJulian(2000, 0, 1, 12, 0, 0), 2451545.0);
}

TEST(JulianToCalendar, KnownDates) {
  const struct {
    double jd;
    int year, month, day;
  } cases[] = {
      {2451545.0, 2000, 1, 1}, {2299159.5, 1582, 10, 4},  {2299160.5, 1582, 10, 15},
      {0.0, -4712, 1, 1},      {2444238.5, 1979, 12, 31},
  };
  for (const auto& c : cases) {
    const CalendarDate d = JulianToCalendar(c.jd);
    EXPECT_EQ(d.year, c.year) << c.jd;
    EXPECT_EQ(d.month, c.month) << c.jd;
    EXPECT_EQ(d.day, c.day) << c.jd;
  }
}

TEST(JulianToCalendar, RoundTripsEveryDayOfFourCenturies) {
  for (double jd = 2305447.5; jd < 2451545.0 + 146097.0; jd += 1.0) {  // 1600 ... 2400
    const CalendarDate d = JulianToCalendar(jd);
    ASSERT_DOUBLE_EQ(CalendarToJulian(d.year, d.month - 1, d.day, 0, 0, 0), jd);
    ASSERT_DOUBLE_EQ(CalendarToJ2000Days(d.year, d.month, d.day, 0, 0, 0), jd - kJ2000);
  }
}

TEST(JulianToTimeOfDay, RoundsToTheSecondWithoutCarry) {
  TimeOfDay t = JulianToTimeOfDay(2451545.0);
  EXPECT_EQ(t.hour, 12);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 0);
  t = JulianToTimeOfDay(2451545.4999999);
  EXPECT_EQ(t.hour, 24);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 0);
  t = JulianToTimeOfDay(2451550.260386);  // 18:14:57
  EXPECT_EQ(t.hour, 18);
  EXPECT_EQ(t.minute, 14);
  EXPECT_EQ(t.second, 57);
}

TEST(JulianToWeekday, KnownDays) {
  EXPECT_EQ(JulianToWeekday(2451545.0), 6);  // Saturday
  EXPECT_EQ(JulianToWeekday(2415020.0), 0);  // Sunday
  EXPECT_EQ(JulianToWeekday(2460668.5), 2);  // 2024-12-24, a Tuesday
}

TEST(CalendarToJ2000Days, MatchesJulianDatesAndTheReform) {
  EXPECT_DOUBLE_EQ(CalendarToJ2000Days(2000, 1, 1, 12, 0, 0), 0.0);
  EXPECT_NEAR(CalendarToJ2000Days(2007, 6, 15, 18, 30, 15),
              CalendarToJulian(2007, 5, 15, 18, 30, 15) - kJ2000, 1e-9);
  EXPECT_NEAR(CalendarToJ2000Days(2007, 6, 15, 18, 30, 15), 2722.2710069, 1e-7);
  EXPECT_DOUBLE_EQ(CalendarToJ2000Days(1582, 10, 16, 0, 0, 0), 2299161.5 - kJ2000);
  EXPECT_DOUBLE_EQ(CalendarToJ2000Days(1582, 10, 15, 0, 0, 0), 2299170.5 - kJ2000);

  std::tm t{};
  t.tm_year = 107;
  t.tm_mon = 5;
  t.tm_mday = 15;
  t.tm_hour = 18;
  t.tm_min = 30;
  t.tm_sec = 15;
  EXPECT_NEAR(TmToJ2000Days(t), CalendarToJ2000Days(2007, 6, 15, 18, 30, 15), 1e-12);
  EXPECT_DOUBLE_EQ(TmToJulian(t), CalendarToJulian(2007, 5, 15, 18, 30, 15));
}

TEST(DayNumberToCalendar, KnownDaysAndTheMissingYearZero) {
  DayNumberMemo memo;
  const struct {
    double x;
    int year, month;
    double day;
  } cases[] = {
      {0.0, 1899, 12, 31.5},
      {36525.0, 2000, 1, 1.5},
      {-115860.0, 1582, 10, 4.5},
      {-115859.0, 1582, 10, 15.5},
  };
  for (const auto& c : cases) {
    const DayNumberDate d = DayNumberToCalendar(c.x, memo);
    EXPECT_EQ(d.year, c.year) << c.x;
    EXPECT_EQ(d.month, c.month) << c.x;
    EXPECT_DOUBLE_EQ(d.day, c.day) << c.x;
  }
  EXPECT_EQ(DayNumberToCalendar(1721059.0 - kJ1900, memo).year, -1);
}

TEST(DayNumberToCalendar, AnswersARepeatedArgumentFromTheMemo) {
  DayNumberMemo memo;
  const DayNumberDate first = DayNumberToCalendar(12345.25, memo);
  EXPECT_EQ(memo.lastInput, 12345.25);
  // A planted memo entry proves the second call does no arithmetic.
  memo.last.year = 1;
  const DayNumberDate second = DayNumberToCalendar(12345.25, memo);
  EXPECT_EQ(second.year, 1);
  EXPECT_EQ(second.month, first.month);
  EXPECT_DOUBLE_EQ(second.day, first.day);
  // The zero day number never touches the memo.
  DayNumberToCalendar(0.0, memo);
  EXPECT_EQ(memo.lastInput, 12345.25);
}

TEST(J2000DaysToTm, NoonOf2000AndTheHourTwentyFour) {
  std::tm t{};
  t.tm_wday = 5;
  J2000DaysToTm(0.0, t);
  EXPECT_EQ(t.tm_year, 100);
  EXPECT_EQ(t.tm_mon, 0);
  EXPECT_EQ(t.tm_mday, 1);
  EXPECT_EQ(t.tm_hour, 12);
  EXPECT_EQ(t.tm_min, 0);
  EXPECT_EQ(t.tm_sec, 0);
  EXPECT_EQ(t.tm_wday, 5);  // left as it was

  J2000DaysToTm(0.5 - 0.2 / 86400.0, t);  // 0.2 s before midnight
  EXPECT_EQ(t.tm_mday, 1);
  EXPECT_EQ(t.tm_hour, 24);
  NormalizeTmHour(t);
  EXPECT_EQ(t.tm_mday, 2);
  EXPECT_EQ(t.tm_hour, 0);

  std::tm last{};
  last.tm_year = 99;
  last.tm_mon = 11;
  last.tm_mday = 31;
  last.tm_hour = 24;
  NormalizeTmHour(last);
  EXPECT_EQ(last.tm_year, 100);
  EXPECT_EQ(last.tm_mon, 0);
  EXPECT_EQ(last.tm_mday, 1);
}

}  // namespace
}  // namespace astro

namespace {

// The supported range as Julian dates agrees with the calendar's years.
TEST(SupportedRange, JulianEndsAreTheYearsEnds) {
  EXPECT_EQ(astro::kFirstSupportedJulian,
            astro::CalendarToJulian(astro::kFirstSupportedYear, 0, 1, 0, 0, 0));
  EXPECT_EQ(astro::kEndSupportedJulian,
            astro::CalendarToJulian(astro::kLastSupportedYear + 1, 0, 1, 0, 0, 0));
  EXPECT_TRUE(astro::InSupportedRange(astro::kFirstSupportedJulian));
  EXPECT_FALSE(astro::InSupportedRange(astro::kFirstSupportedJulian - 1e-6));
  EXPECT_TRUE(astro::InSupportedRange(astro::kEndSupportedJulian - 1e-6));
  EXPECT_FALSE(astro::InSupportedRange(astro::kEndSupportedJulian));
  EXPECT_EQ(astro::JulianToCalendar(astro::kEndSupportedJulian - 0.5).year, astro::kLastSupportedYear);
  EXPECT_EQ(astro::JulianToCalendar(astro::kFirstSupportedJulian).year, astro::kFirstSupportedYear);
}

}  // namespace
