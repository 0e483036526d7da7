// The zone file reader against the C library's own reading of the same
// files: every offset, daylight flag and abbreviation over four centuries.
#include "platform/PosixZoneDatabase.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/ZoneHistory.h"

namespace {

class ScopedTz {
 public:
  explicit ScopedTz(const char* value) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", value, 1);
    tzset();
  }
  ~ScopedTz() {
    if (old_) setenv("TZ", old_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  ScopedTz(const ScopedTz&) = delete;
  ScopedTz& operator=(const ScopedTz&) = delete;

 private:
  std::optional<std::string> old_;
};

TEST(PosixZoneDatabase, HistoryMatchesTheCLibrary) {
  platform::PosixZoneDatabase database;
  // Both hemispheres, half- and quarter-hour zones, a negative summer time
  // (Dublin), midnight changes (Havana, Santiago), a zone that changed its
  // offset (Kathmandu 1986), and rules past 2037 (from the file's rule).
  for (const char* name : {"Europe/Berlin", "Australia/Sydney", "Asia/Kolkata", "Asia/Kathmandu",
                           "America/St_Johns", "Europe/Dublin", "America/Havana",
                           "America/Santiago", "Pacific/Chatham", "Australia/Lord_Howe",
                           "America/New_York", "Africa/Casablanca", "UTC"}) {
    SCOPED_TRACE(name);
    const std::optional<std::string> file = database.ReadZoneFile(name);
    ASSERT_TRUE(file);
    const std::optional<platform::ZoneHistory> zone = platform::ZoneHistory::FromZoneFile(*file);
    ASSERT_TRUE(zone);
    ScopedTz tz(name);
    // 1890 ... 2120 in steps of a little over eleven days (every season,
    // every hour of the day over the run).
    for (std::int64_t t = -2524521600LL; t < 4733510400LL; t += 977777) {
      const time_t when = static_cast<time_t>(t);
      std::tm local{};
      ASSERT_NE(localtime_r(&when, &local), nullptr);
      const platform::ZoneOffset o = zone->At(t);
      ASSERT_EQ(o.utcOffsetSeconds, local.tm_gmtoff) << t;
      ASSERT_EQ(o.daylight, local.tm_isdst > 0) << t;
      ASSERT_EQ(o.abbreviation, local.tm_zone) << t;
    }
  }
}

TEST(PosixZoneDatabase, RefusesNamesOutsideTheDatabase) {
  platform::PosixZoneDatabase database;
  for (const char* name : {"", "/etc/passwd", "../../etc/passwd", "Europe/../Europe/Berlin",
                           "Europe", "Nowhere/Atlantis", "Europe/Berlin\n"})
    EXPECT_FALSE(database.ReadZoneFile(name)) << name;
  EXPECT_TRUE(database.ReadZoneFile("Europe/Berlin"));
}

}  // namespace
