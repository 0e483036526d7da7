// The Options menu's checked states through the settings store.

#include "shell/Options.h"

#include <gtest/gtest.h>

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

TEST(ShellOptions, MalformedIsOff) {
  platform::MemorySettingsStore store;
  for (const platform::SettingsBytes& bad : {platform::SettingsBytes{}, platform::SettingsBytes{2},
                                              platform::SettingsBytes{1, 0}}) {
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

}  // namespace
