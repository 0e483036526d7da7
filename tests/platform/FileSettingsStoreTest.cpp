// The settings file: its text form, atomic replacement, unreadable files.

#include <gtest/gtest.h>

#include "tests/support/ScratchFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <algorithm>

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
      "",                                                // no header
      "locindex=hex:00\n",                               // value before the header
      "[SOFTWARE\\VX9\\Other]\n",                        // another key
      "[SOFTWARE\\VX9\\Quillet]\nlocindex\n",            // no "="
      "[SOFTWARE\\VX9\\Quillet]\nlocindex=00\n",         // no "hex:"
      "[SOFTWARE\\VX9\\Quillet]\nlocindex=hex:0\n",      // half a byte
      "[SOFTWARE\\VX9\\Quillet]\nlocindex=hex:0g\n",     // not hexadecimal
      "[SOFTWARE\\VX9\\Quillet]\nlocindex=hex:00,\n",    // trailing comma
      "[SOFTWARE\\VX9\\Quillet]\na=hex:00\na=hex:01\n",  // a name twice
  };
  for (const char* t : bad) EXPECT_FALSE(platform::ParseSettingsText(t)) << t;
  EXPECT_TRUE(platform::ParseSettingsText("# c\r\n[SOFTWARE\\VX9\\Quillet]\r\n\r\nx=hex:\r\n"));
  // A byte-order mark at the start reads as if it were absent; anywhere
  // else it is not part of the form.
  const std::string text = platform::FormatSettingsText(v);
  EXPECT_EQ(platform::ParseSettingsText("\xEF\xBB\xBF" + text), v);
  EXPECT_FALSE(platform::ParseSettingsText("\xEF\xBB" + text));
  EXPECT_FALSE(platform::ParseSettingsText(text + "\xEF\xBB\xBF"));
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
  // No temporary file is left beside it (the commits' lock file stays).
  EXPECT_EQ(
      std::system(
          ("test \"$(ls '" + dir + "/quillet')\" = \"$(printf 'settings\\nsettings.lock')\"").c_str()),
      0);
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
  EXPECT_EQ(std::system(
                ("test \"$(ls '" + dir + "')\" = \"$(printf 'settings\\nsettings.lock')\"").c_str()),
            0);
}

// The names in `dir`, sorted.
std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A failing step of the whole-file write (a full disk, a read-only folder,
// a failing disk): the commit fails with the system's reason, the file and
// the store's values stay exactly as before, no temporary file is left; the
// next commit without the fault stores the whole batch.
TEST(FileSettingsStore, FailedStepOfACommitKeepsTheOldFileWhole) {
  struct Case {
    platform::SettingsWriteStep step;
    int error;
  };
  const Case cases[] = {{platform::SettingsWriteStep::CreateTemporary, EROFS},
                        {platform::SettingsWriteStep::Write, ENOSPC},
                        {platform::SettingsWriteStep::Flush, EIO},
                        {platform::SettingsWriteStep::Rename, EIO},
                        {platform::SettingsWriteStep::Lock, ENOLCK}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::strerror(c.error));
    const std::string dir = ScratchFolder("fault");
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    const std::string path = dir + "/settings";
    platform::FileSettingsStore store(path);
    ASSERT_TRUE(store.OpenKey(false));
    ASSERT_TRUE(store.SetValue("LAT", {1}));
    ASSERT_TRUE(store.SetValue("LON", {2}));
    const std::string before = ReadFile(path);
    store.InjectFault(c.step, c.error);
    store.BeginBatch();
    EXPECT_TRUE(store.SetValue("LAT", {3}));
    EXPECT_TRUE(store.SetValue("LON", {4}));
    EXPECT_FALSE(store.CommitBatch());
    EXPECT_EQ(store.LastError(), std::strerror(c.error));
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(store.QueryValue("LAT", 8), (platform::SettingsBytes{1}));
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"settings", "settings.lock"}));
    store.InjectFault(c.step, 0);
    store.BeginBatch();
    store.SetValue("LAT", {3});
    store.SetValue("LON", {4});
    EXPECT_TRUE(store.CommitBatch());
    EXPECT_EQ(store.LastError(), "");
    platform::FileSettingsStore again(path);
    ASSERT_TRUE(again.OpenKey(false));
    EXPECT_EQ(again.QueryValue("LAT", 8), (platform::SettingsBytes{3}));
    EXPECT_EQ(again.QueryValue("LON", 8), (platform::SettingsBytes{4}));
  }
}

TEST(FileSettingsStore, FolderInTheFilesPlaceIsAFailureWithItsReason) {
  const std::string dir = ScratchFolder("folder");
  ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
  const std::string path = dir + "/settings";
  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
  platform::FileSettingsStore store(path);
  ASSERT_TRUE(store.OpenKey(true));
  store.BeginBatch();
  store.SetValue("a", {1});
  EXPECT_FALSE(store.CommitBatch());
  EXPECT_EQ(store.LastError(), std::strerror(EISDIR));
  EXPECT_EQ(store.Where(), path);
}

// A settings path that is a symbolic link: the write replaces the link's
// target (relative links are followed from the link's folder), the link
// stays. A link to something that is not a regular file is itself replaced,
// never its target.
TEST(FileSettingsStore, WritesThroughASymbolicLinkToItsTarget) {
  const std::string dir = ScratchFolder("link");
  ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((dir + "/real").c_str(), 0700), 0);
  const std::string path = dir + "/settings";
  ASSERT_EQ(::symlink("real/kept", path.c_str()), 0);
  for (std::uint8_t round = 1; round <= 2; ++round) {  // created, then replaced
    platform::FileSettingsStore store(path);
    ASSERT_TRUE(store.OpenKey(false));
    ASSERT_TRUE(store.SetValue("a", {round}));
    struct stat st;
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    platform::FileSettingsStore target(dir + "/real/kept");
    ASSERT_TRUE(target.OpenKey(false));
    EXPECT_EQ(target.QueryValue("a", 8), (platform::SettingsBytes{round}));
  }
  EXPECT_EQ(Names(dir + "/real"), std::vector<std::string>{"kept"});
  const std::string fifo = dir + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string toFifo = dir + "/to-fifo";
  ASSERT_EQ(::symlink(fifo.c_str(), toFifo.c_str()), 0);
  platform::FileSettingsStore store(toFifo);
  ASSERT_TRUE(store.OpenKey(true));
  ASSERT_TRUE(store.SetValue("a", {9}));
  struct stat st;
  ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(::lstat(toFifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
}

// Special files and oversized files at the settings path read as unreadable
// at once (a FIFO without a writer would block a plain open, /dev/zero would
// never end), and nothing but a commit replaces them.
TEST(FileSettingsStore, SpecialAndOversizedFilesAreUnreadableWithoutWaiting) {
  const std::string dir = ScratchFolder("special");
  ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
  const std::string fifo = dir + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string toZero = dir + "/zero";
  ASSERT_EQ(::symlink("/dev/zero", toZero.c_str()), 0);
  const std::string big = dir + "/big";
  WriteFile(big,
            "[SOFTWARE\\VX9\\Quillet]\n" + std::string(platform::kMaxSettingsFileBytes, '#') + "\n");
  ::alarm(20);  // a read that blocks ends the test instead of hanging it
  for (const std::string& path : {fifo, toZero, big, std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    platform::FileSettingsStore store(path);
    ASSERT_TRUE(store.OpenKey(false));
    EXPECT_TRUE(store.unreadable());
    EXPECT_FALSE(store.SetValue("a", {1}));
    EXPECT_NE(store.LastError(), "");
  }
  ::alarm(0);
  // The unreadable-file rule: a commit replaces the FIFO with the settings.
  platform::FileSettingsStore store(fifo);
  ASSERT_TRUE(store.OpenKey(true));
  ASSERT_TRUE(store.SetValue("a", {1}));
  EXPECT_TRUE(platform::ParseSettingsText(ReadFile(fifo)));
}

// Temporary files a killed write left behind are removed by the next
// successful write when they are ours (our pattern beside the file, owned by
// us) and older than a minute; younger ones and other names stay.
TEST(FileSettingsStore, NextWriteRemovesStaleTemporaryFilesOfOurs) {
  const std::string dir = ScratchFolder("stale");
  ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
  const std::string path = dir + "/settings";
  const std::vector<std::string> old = {"settings.AbC123", "settings.zzzzzz"};
  const std::vector<std::string> kept = {"settings.Young1", "settings.bak", "settings.AbC1234",
                                         "other.AbC123", "settings.ab-123"};
  for (const auto& n : old) WriteFile(dir + "/" + n, "");
  for (const auto& n : kept) WriteFile(dir + "/" + n, "");
  const timespec twoMinutesAgo[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
  for (const auto& n : old)
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir + "/" + n).c_str(), twoMinutesAgo, 0), 0);
  for (const auto& n : {"settings.bak", "settings.AbC1234", "other.AbC123", "settings.ab-123"})
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir + "/" + n).c_str(), twoMinutesAgo, 0), 0);
  platform::FileSettingsStore store(path);
  ASSERT_TRUE(store.OpenKey(false));
  ASSERT_TRUE(store.SetValue("a", {1}));
  std::vector<std::string> expected = kept;
  expected.push_back("settings");
  expected.push_back("settings.lock");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(dir), expected);
}

// Every write holds the lock file beside the settings: made 0600 as the
// settings are, kept afterwards, and never taken through a link or from
// something that is not a regular file; when it cannot be taken the commit
// fails with the reason and the settings stay byte for byte.
TEST(FileSettingsStore, CommitLockIsARegularFileOfOursOrTheCommitFails) {
  {
    const std::string dir = ScratchFolder("lock");
    const std::string path = dir + "/settings";
    platform::FileSettingsStore store(path);
    ASSERT_TRUE(store.OpenKey(false));
    ASSERT_TRUE(store.SetValue("a", {1}));
    struct stat st;
    ASSERT_EQ(::lstat(platform::SettingsLockPath(path).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ASSERT_TRUE(store.SetValue("a", {2}));  // the lock file left by the last one serves again
  }
  enum class Lock { LinkToFile, DanglingLink, Fifo, Folder };
  for (const Lock kind : {Lock::LinkToFile, Lock::DanglingLink, Lock::Fifo, Lock::Folder}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const std::string dir = ScratchFolder("lock-bad");
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    const std::string path = dir + "/settings";
    WriteFile(path, "[SOFTWARE\\VX9\\Quillet]\na=hex:01\n");
    const std::string lock = platform::SettingsLockPath(path);
    const std::string elsewhere = dir + "/elsewhere";
    switch (kind) {
      case Lock::LinkToFile:
        WriteFile(elsewhere, "kept");
        ASSERT_EQ(::symlink(elsewhere.c_str(), lock.c_str()), 0);
        break;
      case Lock::DanglingLink: ASSERT_EQ(::symlink(elsewhere.c_str(), lock.c_str()), 0); break;
      case Lock::Fifo: ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); break;
      case Lock::Folder: ASSERT_EQ(::mkdir(lock.c_str(), 0700), 0); break;
    }
    const std::string before = ReadFile(path);
    platform::FileSettingsStore store(path);
    ASSERT_TRUE(store.OpenKey(true));
    store.BeginBatch();
    EXPECT_TRUE(store.SetValue("a", {2}));
    EXPECT_FALSE(store.CommitBatch());
    EXPECT_NE(store.LastError().find("lock file " + lock), std::string::npos) << store.LastError();
    EXPECT_FALSE(store.SetValue("b", {3}));
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(store.QueryValue("a", 8), (platform::SettingsBytes{1}));
    struct stat st;
    if (kind == Lock::LinkToFile) {
      EXPECT_EQ(ReadFile(elsewhere), "kept");
    }
    if (kind == Lock::DanglingLink) {
      EXPECT_NE(::lstat(elsewhere.c_str(), &st), 0);
    }
  }
}

TEST(FileSettingsStore, PathFromTheEnvironment) {
  platform::FileSettingsStore none("");
  EXPECT_FALSE(none.OpenKey(false));
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  ASSERT_NE(xdg, nullptr);
  EXPECT_EQ(platform::DefaultSettingsPath(), std::string(xdg) + "/quillet/settings");
}

}  // namespace
