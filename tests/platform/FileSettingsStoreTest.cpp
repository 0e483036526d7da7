// The settings file: its text form, atomic replacement, unreadable files.

#include <gtest/gtest.h>

#include "tests/support/ScratchFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/FileSettingsStore.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

// A folder path that does not exist yet, inside a fresh scratch folder.
std::string ScratchFolder(const std::string& name) {
  return testing_support::ScratchDirectory("file-store-" + name) + "/d";
}

TEST(SettingsText, RoundTripsAndRefusesMalformedText) {
  platform::SettingsValues v;
  v["locindex"] = {0x6c, 0x01, 0, 0, 0xff, 0xff, 0xff, 0xff};
  v["CITY"] = {'H', 'o', 0};
  v["empty"] = {};
  const auto back = platform::ParseSettingsText(platform::FormatSettingsText(v));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, v);
  const char* bad[] = {
      "",                                              // no header
      "locindex=hex:00\n",                             // value before the header
      "[SOFTWARE\\VX9\\Other]\n",                      // another key
      "[SOFTWARE\\VX9\\Quillet]\nlocindex\n",          // no "="
      "[SOFTWARE\\VX9\\Quillet]\nlocindex=00\n",       // no "hex:"
      "[SOFTWARE\\VX9\\Quillet]\nlocindex=hex:0\n",    // half a byte
      "[SOFTWARE\\VX9\\Quillet]\nlocindex=hex:0g\n",   // not hexadecimal
      "[SOFTWARE\\VX9\\Quillet]\nlocindex=hex:00,\n",  // trailing comma
      "[SOFTWARE\\VX9\\Quillet]\na=hex:00\na=hex:01\n",  // a name twice
  };
  for (const char* t : bad) EXPECT_FALSE(platform::ParseSettingsText(t)) << t;
  EXPECT_TRUE(platform::ParseSettingsText("# c\r\n[SOFTWARE\\VX9\\Quillet]\r\n\r\nx=hex:\r\n"));
}

TEST(FileSettingsStore, CreatesItsFolderAndKeepsValuesAcrossStores) {
  const std::string dir = ScratchFolder("keep");
  const std::string path = dir + "/quillet/settings";
  {
    platform::FileSettingsStore store(path);
    ASSERT_TRUE(store.OpenKey(false));
    EXPECT_FALSE(store.QueryValue("locindex", 8));
    EXPECT_TRUE(store.SetValue("locindex", {1, 2, 3, 4, 5, 6, 7, 8, 9}));
    store.CloseKey();
  }
  platform::FileSettingsStore again(path);
  ASSERT_TRUE(again.OpenKey(false));
  EXPECT_EQ(again.QueryValue("locindex", 8), (platform::SettingsBytes{1, 2, 3, 4, 5, 6, 7, 8}));
  // No temporary file is left beside it.
  EXPECT_EQ(std::system(("test $(ls '" + dir + "/quillet' | wc -l) -eq 1").c_str()), 0);
}

TEST(FileSettingsStore, UnreadableFileIsReadAsEmptyAndReplacedOnlyByACommit) {
  const std::string dir = ScratchFolder("corrupt");
  ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
  const std::string path = dir + "/settings";
  const std::string garbage = "not a settings file\n\x01\x02";
  WriteFile(path, garbage);
  platform::FileSettingsStore store(path);
  ASSERT_TRUE(store.OpenKey(false));
  EXPECT_TRUE(store.unreadable());
  EXPECT_FALSE(store.QueryValue("locindex", 8));
  EXPECT_FALSE(store.SetValue("locindex", {1}));
  store.CloseKey();
  EXPECT_EQ(ReadFile(path), garbage);
  ASSERT_TRUE(store.OpenKey(true));
  EXPECT_TRUE(store.SetValue("locindex", {1}));
  store.CloseKey();
  EXPECT_TRUE(platform::ParseSettingsText(ReadFile(path)));
}

TEST(FileSettingsStore, FailedWriteKeepsTheOldValuesAndLeavesNoTemporaryFile) {
  const std::string dir = ScratchFolder("blocked");
  ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
  const std::string path = dir + "/settings";
  platform::FileSettingsStore store(path);
  ASSERT_TRUE(store.OpenKey(false));
  // A folder where the file belongs: the rename cannot replace it.
  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((path + "/keep").c_str(), 0700), 0);
  EXPECT_FALSE(store.SetValue("a", {2}));
  EXPECT_FALSE(store.QueryValue("a", 8));
  EXPECT_EQ(std::system(("test $(ls '" + dir + "' | wc -l) -eq 1").c_str()), 0);
}

TEST(FileSettingsStore, PathFromTheEnvironment) {
  platform::FileSettingsStore none("");
  EXPECT_FALSE(none.OpenKey(false));
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  ASSERT_NE(xdg, nullptr);
  EXPECT_EQ(platform::DefaultSettingsPath(), std::string(xdg) + "/quillet/settings");
}

}  // namespace
