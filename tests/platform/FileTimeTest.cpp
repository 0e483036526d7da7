#include "platform/FileTime.h"

#include <gtest/gtest.h>

#include "tests/support/TimeRecords.h"

namespace {

using platform::FILETIME;
using platform::SYSTEMTIME;

using testing_support::SystemTimeAt;

TEST(FileTime, KnownInstants) {
  struct Case {
    SYSTEMTIME st;
    std::uint64_t ticks;
    int weekday;
  };
  const Case cases[] = {
      {SystemTimeAt(1601, 1, 1), 0, 1},                      // the epoch, a Monday
      {SystemTimeAt(1970, 1, 1), 116444736000000000ull, 4},  // the POSIX epoch, a Thursday
      {SystemTimeAt(2000, 2, 29, 12, 34, 56, 789), 125963012967890000ull, 2},     // leap day, a Tuesday
      {SystemTimeAt(30827, 12, 31, 23, 59, 59, 999), 9223149887999990000ull, 5},  // the last, a Friday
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
  const SYSTEMTIME bad[] = {SystemTimeAt(1600, 12, 31, 23, 59, 59),
                            SystemTimeAt(30828, 1, 1),
                            SystemTimeAt(2007, 0, 1),
                            SystemTimeAt(2007, 13, 1),
                            SystemTimeAt(2007, 2, 29),
                            SystemTimeAt(2007, 4, 31),
                            SystemTimeAt(2007, 1, 0),
                            SystemTimeAt(2007, 1, 1, 24),
                            SystemTimeAt(2007, 1, 1, 0, 60),
                            SystemTimeAt(2007, 1, 1, 0, 0, 60),
                            SystemTimeAt(2007, 1, 1, 0, 0, 0, 1000)};
  for (const SYSTEMTIME& st : bad) {
    FILETIME ft = platform::FileTimeFromTicks(42);
    EXPECT_FALSE(platform::SystemTimeToFileTime(st, ft))
        << st.wYear << "-" << st.wMonth << "-" << st.wDay;
    EXPECT_EQ(platform::FileTimeTicks(ft), 42u);
  }
  SYSTEMTIME st;
  EXPECT_FALSE(platform::FileTimeToSystemTime(platform::FileTimeFromTicks(1ull << 63), st));
}

TEST(FileTime, ConsecutiveDaysAndOrder) {
  // Every day boundary of a leap year and of a century year, step by step.
  for (int year : {1700, 2000, 2007}) {
    FILETIME prev;
    ASSERT_TRUE(platform::SystemTimeToFileTime(SystemTimeAt(year, 1, 1), prev));
    for (std::uint64_t day = 1; day < 400; ++day) {
      const FILETIME ft = platform::FileTimeFromTicks(
          platform::FileTimeTicks(prev) + static_cast<std::uint64_t>(platform::kTicksPerDay));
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
