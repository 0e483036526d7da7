#include "platform/FileTime.h"

#include <gtest/gtest.h>

namespace {

using platform::FILETIME;
using platform::SYSTEMTIME;

SYSTEMTIME Make(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  SYSTEMTIME st;
  st.wYear = static_cast<std::uint16_t>(y);
  st.wMonth = static_cast<std::uint16_t>(mo);
  st.wDay = static_cast<std::uint16_t>(d);
  st.wHour = static_cast<std::uint16_t>(h);
  st.wMinute = static_cast<std::uint16_t>(mi);
  st.wSecond = static_cast<std::uint16_t>(s);
  st.wMilliseconds = static_cast<std::uint16_t>(ms);
  return st;
}

TEST(FileTime, KnownInstants) {
  struct Case {
    SYSTEMTIME st;
    std::uint64_t ticks;
    int weekday;
  };
  const Case cases[] = {
      {Make(1601, 1, 1), 0, 1},                                   // the epoch, a Monday
      {Make(1970, 1, 1), 116444736000000000ull, 4},               // the POSIX epoch, a Thursday
      {Make(2000, 2, 29, 12, 34, 56, 789), 125963012967890000ull, 2},  // leap day, a Tuesday
      {Make(30827, 12, 31, 23, 59, 59, 999), 9223149887999990000ull, 5},  // the last, a Friday
  };
  for (const Case& c : cases) {
    FILETIME ft;
    ASSERT_TRUE(platform::SystemTimeToFileTime(c.st, ft)) << c.st.wYear;
    EXPECT_EQ(platform::FileTimeTicks(ft), c.ticks) << c.st.wYear;
    SYSTEMTIME back;
    ASSERT_TRUE(platform::FileTimeToSystemTime(ft, back));
    EXPECT_EQ(back.wYear, c.st.wYear);
    EXPECT_EQ(back.wMonth, c.st.wMonth);
    EXPECT_EQ(back.wDay, c.st.wDay);
    EXPECT_EQ(back.wHour, c.st.wHour);
    EXPECT_EQ(back.wMinute, c.st.wMinute);
    EXPECT_EQ(back.wSecond, c.st.wSecond);
    EXPECT_EQ(back.wMilliseconds, c.st.wMilliseconds);
    EXPECT_EQ(back.wDayOfWeek, c.weekday) << c.st.wYear;
  }
}

TEST(FileTime, RefusesFieldsOutOfRange) {
  const SYSTEMTIME bad[] = {Make(1600, 12, 31, 23, 59, 59), Make(30828, 1, 1), Make(2007, 0, 1),
                            Make(2007, 13, 1),             Make(2007, 2, 29), Make(2007, 4, 31),
                            Make(2007, 1, 0),              Make(2007, 1, 1, 24), Make(2007, 1, 1, 0, 60),
                            Make(2007, 1, 1, 0, 0, 60),    Make(2007, 1, 1, 0, 0, 0, 1000)};
  for (const SYSTEMTIME& st : bad) {
    FILETIME ft = platform::FileTimeFromTicks(42);
    EXPECT_FALSE(platform::SystemTimeToFileTime(st, ft)) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
    EXPECT_EQ(platform::FileTimeTicks(ft), 42u);
  }
  SYSTEMTIME st;
  EXPECT_FALSE(platform::FileTimeToSystemTime(platform::FileTimeFromTicks(1ull << 63), st));
}

TEST(FileTime, ConsecutiveDaysAndOrder) {
  // Every day boundary of a leap year and of a century year, step by step.
  for (int year : {1700, 2000, 2007}) {
    FILETIME prev;
    ASSERT_TRUE(platform::SystemTimeToFileTime(Make(year, 1, 1), prev));
    for (std::uint64_t day = 1; day < 400; ++day) {
      const FILETIME ft = platform::FileTimeFromTicks(platform::FileTimeTicks(prev) +
                                                      static_cast<std::uint64_t>(platform::kTicksPerDay));
      SYSTEMTIME st;
      ASSERT_TRUE(platform::FileTimeToSystemTime(ft, st));
      FILETIME again;
      ASSERT_TRUE(platform::SystemTimeToFileTime(st, again));
      EXPECT_EQ(platform::FileTimeTicks(again), platform::FileTimeTicks(ft));
      EXPECT_EQ(platform::CompareFileTime(prev, ft), -1);
      EXPECT_EQ(platform::CompareFileTime(ft, prev), 1);
      EXPECT_EQ(platform::CompareFileTime(ft, again), 0);
      prev = ft;
    }
  }
  // The high half decides before the low half.
  EXPECT_EQ(platform::CompareFileTime(platform::FileTimeFromTicks(0x1FFFFFFFFull),
                                      platform::FileTimeFromTicks(0x200000000ull)),
            -1);
}

}  // namespace
