// The Options menu's checked states through the settings store.

#include "shell/Options.h"

#include <gtest/gtest.h>

#include <functional>

#include "report/Contrast.h"
#include "shell/Reminders.h"

namespace {

TEST(ShellOptions, OffByDefaultAndRoundTrip) {
  platform::MemorySettingsStore store;
  EXPECT_EQ(shell::ReadOptions(store), shell::Options{});
  for (const shell::Options o : {shell::Options{true, false}, shell::Options{false, true},
                                 shell::Options{true, true}, shell::Options{false, false}}) {
    ASSERT_TRUE(shell::WriteOptions(store, o));
    EXPECT_EQ(shell::ReadOptions(store), o);
  }
  ASSERT_TRUE(shell::WriteOptions(store, {true, false}));
  EXPECT_EQ(store.values.at("placeclock"), (platform::SettingsBytes{1}));
  EXPECT_EQ(store.values.at("moonasseen"), (platform::SettingsBytes{0}));
}

// The tilt is a value of its own: a store written before it reads as it
// did, and "as in the sky" keeps "moonasseen" at 1, which a program that
// knows only that value reads as on.
TEST(ShellOptions, TheTiltBesideMoonAsSeenAndStoresWithoutIt) {
  platform::MemorySettingsStore store;
  store.values["placeclock"] = {0};
  store.values["moonasseen"] = {1};
  EXPECT_EQ(shell::ReadOptions(store), (shell::Options{false, true, false}));
  store.values["moonasseen"] = {0};
  EXPECT_EQ(shell::ReadOptions(store), (shell::Options{false, false, false}));
  ASSERT_TRUE(shell::WriteOptions(store, {false, true, true}));
  EXPECT_EQ(store.values.at("moonasseen"), (platform::SettingsBytes{1}));
  EXPECT_EQ(store.values.at("moontilt"), (platform::SettingsBytes{1}));
  EXPECT_EQ(shell::ReadOptions(store), (shell::Options{false, true, true}));
  ASSERT_TRUE(shell::WriteOptions(store, {false, true, false}));
  EXPECT_EQ(store.values.at("moontilt"), (platform::SettingsBytes{0}));
}

TEST(ShellOptions, MalformedIsOff) {
  platform::MemorySettingsStore store;
  for (const platform::SettingsBytes& bad :
       {platform::SettingsBytes{}, platform::SettingsBytes{2}, platform::SettingsBytes{1, 0}}) {
    store.values["placeclock"] = bad;
    store.values["moonasseen"] = {1};
    EXPECT_EQ(shell::ReadOptions(store), (shell::Options{false, true}));
  }
}

TEST(ShellOptions, BothInOneCommitAndAFailedCommitKeepsTheOldState) {
  platform::MemorySettingsStore store;
  ASSERT_TRUE(shell::WriteOptions(store, {true, false}));
  // The second of the two writes fails: neither is kept.
  store.failWritesFrom = 2;
  EXPECT_FALSE(shell::WriteOptions(store, {false, true}));
  EXPECT_EQ(shell::ReadOptions(store), (shell::Options{true, false}));
  store.failWritesFrom = 0;
  store.failCommit = true;
  EXPECT_FALSE(shell::WriteOptions(store, {false, true}));
  EXPECT_EQ(shell::ReadOptions(store), (shell::Options{true, false}));
  store.openable = false;
  EXPECT_EQ(shell::ReadOptions(store), shell::Options{});
}

// Each option value read back at every length around its own: only its
// own length counts; shorter or longer (a valid value with bytes after it
// included) counts as absent, whatever the first bytes say.
TEST(ShellOptions, AValueOfAnyOtherLengthCountsAsAbsent) {
  const shell::ReminderSettings reminders{5, shell::ReminderLead::DayBefore, 1200};
  struct Case {
    const char* name;
    platform::SettingsBytes valid;
    std::function<bool(platform::SettingsStore&)> present;  // the valid value was read
  };
  const Case cases[] = {
      {"highcontrast",
       {1},
       [](platform::SettingsStore& s) { return report::ReadHighContrastChoice(s) == true; }},
      {"placeclock", {1}, [](platform::SettingsStore& s) { return shell::ReadOptions(s).placeClock; }},
      {"moonasseen", {1}, [](platform::SettingsStore& s) { return shell::ReadOptions(s).moonAsSeen; }},
      {"moontilt", {1}, [](platform::SettingsStore& s) { return shell::ReadOptions(s).moonTilt; }},
      {"reminders", shell::EncodeReminderSettings(reminders),
       [&](platform::SettingsStore& s) { return shell::ReadReminderSettings(s) == reminders; }},
  };
  for (const Case& c : cases) {
    const std::size_t n = c.valid.size();
    for (const std::size_t length :
         {std::size_t{0}, n - 1, n, n + 1, n + 7, std::size_t{16}, std::size_t{17}, std::size_t{4096}}) {
      SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(length) + " bytes");
      platform::MemorySettingsStore store;
      platform::SettingsBytes bytes = c.valid;
      bytes.resize(length, 0);
      store.values[c.name] = bytes;
      EXPECT_EQ(c.present(store), length == n);
    }
  }
}

}  // namespace
