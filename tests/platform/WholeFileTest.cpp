// The one whole-file writer of the terminal's --output and both desktop
// programs' Export Calendar: a failure at any step leaves the old file byte
// for byte and names the reason; a special file at the path is refused and
// left as it is; a kill at any moment leaves the old or the new file whole.

#include <gtest/gtest.h>

#include "tests/support/ScratchFiles.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "platform/WholeFile.h"

namespace {

using platform::FileWriteStep;
using testing_support::ReadFile;
using testing_support::ScratchDirectory;

int EntriesIn(const std::string& dir) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) n += e.exists() ? 1 : 0;
  return n;
}

TEST(WholeFile, AFailedStepKeepsTheOldFileAndNamesTheReason) {
  struct Case {
    FileWriteStep step;
    int error;
  };
  const Case cases[] = {{FileWriteStep::CreateTemporary, ENOSPC},
                        {FileWriteStep::Write, ENOSPC},
                        {FileWriteStep::Flush, EIO},
                        {FileWriteStep::Close, EIO},
                        {FileWriteStep::Rename, EXDEV}};
  const std::string old(17825, 'o');
  for (const Case& c : cases) {
    const std::string dir = ScratchDirectory("wholefile");
    const std::string path = dir + "/cal.ics";
    testing_support::WriteFile(path, old);
    const std::string reason = platform::WriteWholeFile(path, "new text", {c.step, c.error});
    EXPECT_EQ(reason, std::strerror(c.error)) << static_cast<int>(c.step);
    EXPECT_EQ(ReadFile(path), old) << static_cast<int>(c.step);
    EXPECT_EQ(EntriesIn(dir), 1) << "a temporary file is left after step " << static_cast<int>(c.step);
  }
  // The folder not flushed after the rename: the new file is there, and the
  // failure is still reported.
  const std::string dir = ScratchDirectory("wholefile");
  const std::string path = dir + "/cal.ics";
  testing_support::WriteFile(path, old);
  const std::string reason =
      platform::WriteWholeFile(path, "new text", {FileWriteStep::FlushFolder, EIO});
  EXPECT_NE(reason.find(std::strerror(EIO)), std::string::npos) << reason;
  EXPECT_EQ(ReadFile(path), "new text");
}

TEST(WholeFile, WritesANewFileOrReplacesOneKeepingItsModeAndLinks) {
  const std::string dir = ScratchDirectory("wholefile");
  const std::string path = dir + "/cal.ics";
  const mode_t mask = ::umask(022);
  EXPECT_EQ(platform::WriteWholeFile(path, "first"), "");
  ::umask(mask);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);  // not mkstemp's 0600
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_EQ(::symlink("cal.ics", (dir + "/link.ics").c_str()), 0);
  EXPECT_EQ(platform::WriteWholeFile(dir + "/link.ics", "second"), "");
  EXPECT_EQ(ReadFile(path), "second");
  struct stat lst {};
  ASSERT_EQ(::lstat((dir + "/link.ics").c_str(), &lst), 0);
  EXPECT_TRUE(S_ISLNK(lst.st_mode));
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(EntriesIn(dir), 2);
}

TEST(WholeFile, RefusesAndKeepsATargetThatIsNotARegularFile) {
  const std::string dir = ScratchDirectory("wholefile");
  ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir((dir + "/folder").c_str(), 0700), 0);
  ASSERT_EQ(::symlink("fifo", (dir + "/to-fifo").c_str()), 0);
  struct Case {
    std::string path;
    const char* reason;
  };
  const Case cases[] = {{dir + "/fifo", "it is a FIFO, not a regular file"},
                        {dir + "/to-fifo", "it is a FIFO, not a regular file"},
                        {dir + "/folder", "it is a folder, not a regular file"},
                        {"/dev/full", "it is a character device, not a regular file"},
                        {"/dev/null", "it is a character device, not a regular file"}};
  for (const Case& c : cases) EXPECT_EQ(platform::WriteWholeFile(c.path, "text"), c.reason) << c.path;
  struct stat st {};
  ASSERT_EQ(::lstat((dir + "/fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(::stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_EQ(EntriesIn(dir), 3);
  // A folder that is not there: the system's reason.
  EXPECT_EQ(platform::WriteWholeFile(dir + "/none/cal.ics", "text"), std::strerror(ENOENT));
}

// A file the user cannot write (0444; for root too, who could) is kept and
// named read-only; Replace (the terminal's --force) replaces it, its mode
// kept, through the same temporary file and rename.
TEST(WholeFile, RefusesAReadOnlyFileUnlessToldToReplaceIt) {
  const std::string dir = ScratchDirectory("wholefile");
  const std::string path = dir + "/cal.ics";
  testing_support::WriteFile(path, "old calendar");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(platform::WriteWholeFile(path, "new"), platform::kReadOnlyReason);
  EXPECT_EQ(ReadFile(path), "old calendar");
  EXPECT_EQ(EntriesIn(dir), 1);
  EXPECT_EQ(platform::WriteWholeFile(path, "new", {}, platform::ReadOnlyTarget::Replace), "");
  EXPECT_EQ(ReadFile(path), "new");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  EXPECT_EQ(EntriesIn(dir), 1);
}

// In a sticky folder anyone can write (as /tmp), a symbolic link that
// another user owns is not followed, whether it names the file or a folder
// on the way; the user's own link there, and another user's link in an
// ordinary folder, are. Making another user's link takes root (lchown).
TEST(WholeFile, RefusesAnotherUsersLinkInAStickyFolder) {
  const std::string dir = ScratchDirectory("wholefile");
  const std::string shared = dir + "/shared", mine = dir + "/mine";
  ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  ASSERT_EQ(::mkdir(mine.c_str(), 0700), 0);
  const std::string victim = mine + "/victim";
  testing_support::WriteFile(victim, "precious");
  constexpr uid_t kOther = 54321;
  struct Link {
    std::string at, to;
    bool other;
  };
  const Link links[] = {{shared + "/evil.ics", victim, true},
                        {shared + "/evil-folder", mine, true},
                        {shared + "/own.ics", victim, false},
                        {mine + "/others.ics", victim, true}};
  for (const Link& l : links) {
    ASSERT_EQ(::symlink(l.to.c_str(), l.at.c_str()), 0) << l.at;
    if (l.other && ::lchown(l.at.c_str(), kOther, kOther) != 0)
      GTEST_SKIP() << "cannot give a link to another user (lchown: " << std::strerror(errno)
                   << "); this test needs root";
  }
  for (const std::string& refused : {shared + "/evil.ics", shared + "/evil-folder/victim"}) {
    const std::string reason = platform::WriteWholeFile(refused, "overwritten");
    EXPECT_NE(reason.find("symbolic link"), std::string::npos) << refused << ": " << reason;
    EXPECT_EQ(ReadFile(victim), "precious");
  }
  EXPECT_EQ(platform::WriteWholeFile(shared + "/own.ics", "mine"), "");
  EXPECT_EQ(ReadFile(victim), "mine");
  EXPECT_EQ(platform::WriteWholeFile(mine + "/others.ics", "ordinary folder"), "");
  EXPECT_EQ(ReadFile(victim), "ordinary folder");
  // A relative path through the shared folder is walked the same way.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  EXPECT_NE(platform::WriteWholeFile("shared/../shared/evil.ics", "x"), "");
  std::filesystem::current_path(before);
  EXPECT_EQ(ReadFile(victim), "ordinary folder");
}

// A child writes two texts in turn; SIGKILL at random moments. The file holds
// one of them whole each time. QUILLET_KILLS sets the number of kills.
TEST(WholeFile, AKillAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
  const char* env = std::getenv("QUILLET_KILLS");
  const int kills = env != nullptr ? std::atoi(env) : 30;
  const std::string dir = ScratchDirectory("wholefile-kill");
  const std::string path = dir + "/cal.ics";
  const std::string texts[2] = {std::string(300000, 'a'), std::string(200000, 'b') + "end"};
  ASSERT_EQ(platform::WriteWholeFile(path, texts[0]), "");
  std::mt19937 random(20);
  int seen[2] = {0, 0};
  for (int k = 0; k < kills; ++k) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 1;; ++i)
        if (!platform::WriteWholeFile(path, texts[i % 2]).empty()) std::_Exit(3);
    }
    ::usleep(std::uniform_int_distribution<useconds_t>(1000, 20000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
    const std::string now = ReadFile(path);
    const int which = now == texts[0] ? 0 : now == texts[1] ? 1 : -1;
    ASSERT_NE(which, -1) << "after kill " << k << " the file has " << now.size() << " bytes";
    ++seen[which];
  }
  std::printf("kills %d: old/new text %d/%d, mixtures 0\n", kills, seen[0], seen[1]);
}

}  // namespace
