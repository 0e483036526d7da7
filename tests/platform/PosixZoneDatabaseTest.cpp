// The zone file reader against the C library's own reading of the same
// files: every offset, daylight flag and abbreviation over four centuries.
#include "platform/PosixZoneDatabase.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/ZoneHistory.h"
#include "support/ScratchFiles.h"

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
  for (const char* name :
       {"Europe/Berlin", "Australia/Sydney", "Asia/Kolkata", "Asia/Kathmandu", "America/St_Johns",
        "Europe/Dublin", "America/Havana", "America/Santiago", "Pacific/Chatham", "Australia/Lord_Howe",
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
  for (const char* name : {"", "/etc/passwd", "../../etc/passwd", "Europe/../Europe/Berlin", "Europe",
                           "Nowhere/Atlantis", "Europe/Berlin\n"})
    EXPECT_FALSE(database.ReadZoneFile(name)) << name;
  EXPECT_TRUE(database.ReadZoneFile("Europe/Berlin"));
}

TEST(PosixZoneDatabase, ReadsTheReleaseOfAZoneFolder) {
  using testing_support::ScratchDirectory;
  using testing_support::WriteFile;
  struct Case {
    const char* version;   // +VERSION's contents, or nullptr for none
    const char* tzdataZi;  // tzdata.zi's contents, or nullptr for none
    std::optional<std::string> release;
  };
  const Case cases[] = {
      {nullptr, "# version 2026f\n# This zic input file is in the public domain.\n", "2026f"},
      {"2025b\n", nullptr, "2025b"},
      {"2026b\n", "# version 2025a\n", "2026b"},  // +VERSION first
      {"not a release\n", "# version 2024a\r\n", "2024a"},
      {nullptr, "# 2026f\n", std::nullopt},
      {nullptr, "# version \n", std::nullopt},
      {nullptr, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::string dir = ScratchDirectory("tzversion");
    ASSERT_FALSE(dir.empty());
    if (c.version) WriteFile(dir + "/+VERSION", c.version);
    if (c.tzdataZi) WriteFile(dir + "/tzdata.zi", c.tzdataZi);
    EXPECT_EQ(platform::ZoneDatabaseVersion(dir), c.release)
        << (c.version ? c.version : "-") << " " << (c.tzdataZi ? c.tzdataZi : "-");
  }
  // A folder in place of the file, and a file past the bound, are not read.
  const std::string odd = ScratchDirectory("tzversion");
  ASSERT_EQ(mkdir((odd + "/+VERSION").c_str(), 0700), 0);
  WriteFile(odd + "/tzdata.zi", "# version 2026f\n" + std::string(2 << 20, '#'));
  EXPECT_EQ(platform::ZoneDatabaseVersion(odd), std::nullopt);
}

}  // namespace
