// The Options menu's checked states through the settings store.

#include "shell/Options.h"

#include <gtest/gtest.h>

namespace {

TEST(ShellOptions, OffByDefaultAndRoundTrip) {
  platform::MemorySettingsStore store;
  EXPECT_EQ(shell::ReadOptions(store), shell::Options{});
  for (const shell::Options o : {shell::Options{true, false, 0}, shell::Options{false, true, 0},
                                 shell::Options{true, true, 0}, shell::Options{false, false, 0}}) {
    ASSERT_TRUE(shell::WriteOptions(store, o));
    EXPECT_EQ(shell::ReadOptions(store), o);
  }
  ASSERT_TRUE(shell::WriteOptions(store, {true, true, 0}));
  EXPECT_EQ(store.values.at("options"), (platform::SettingsBytes{3, 0, 0, 0}));
}

TEST(ShellOptions, MalformedIsTheDefaultAndUnknownBitsSurvive) {
  platform::MemorySettingsStore store;
  store.values["options"] = {3, 0, 0};
  EXPECT_EQ(shell::ReadOptions(store), shell::Options{});
  store.values["options"] = {0x41, 0, 0, 0x80};  // bit 0 and two of a later version
  shell::Options o = shell::ReadOptions(store);
  EXPECT_TRUE(o.placeClock);
  EXPECT_FALSE(o.moonAsSeen);
  o.moonAsSeen = true;
  ASSERT_TRUE(shell::WriteOptions(store, o));
  EXPECT_EQ(store.values.at("options"), (platform::SettingsBytes{0x43, 0, 0, 0x80}));
}

TEST(ShellOptions, AFailedCommitKeepsTheOldState) {
  platform::MemorySettingsStore store;
  ASSERT_TRUE(shell::WriteOptions(store, {true, false, 0}));
  store.failCommit = true;
  EXPECT_FALSE(shell::WriteOptions(store, {false, true, 0}));
  EXPECT_EQ(shell::ReadOptions(store), (shell::Options{true, false, 0}));
  store.openable = false;
  EXPECT_EQ(shell::ReadOptions(store), shell::Options{});
}

}  // namespace
