#include "platform/SingleInstance.h"

#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>
#include <string>

namespace {

using testing_support::ScratchDirectory;

TEST(SingleInstance, LockNameIsAPlainFileName) {
  struct Case {
    const char* name;
    const char* file;
  } cases[] = {{"-=Vantoberic=-", "Vantoberic"}, {"a/b c", "abc"}, {"..x..", "x"}, {"=/=", "instance"}};
  for (const Case& c : cases) EXPECT_EQ(platform::SafeLockFileName(c.name), c.file) << c.name;
}

TEST(SingleInstance, SecondLockIsRefusedUntilTheFirstIsReleased) {
  const std::string dir = ScratchDirectory("lock");
  ASSERT_FALSE(dir.empty());
  platform::SingleInstanceLock first, second;
  ASSERT_EQ(first.Acquire(dir), platform::InstanceOutcome::kAcquired);
  EXPECT_EQ(first.path(), dir + "/Vantoberic.lock");
  EXPECT_EQ(second.Acquire(dir), platform::InstanceOutcome::kAlreadyRunning);
  EXPECT_TRUE(first.held());
  EXPECT_FALSE(second.held());
  first.Release();
  EXPECT_EQ(second.Acquire(dir), platform::InstanceOutcome::kAcquired);
  EXPECT_EQ(first.Acquire(""), platform::InstanceOutcome::kFailed);
}

TEST(SingleInstance, LockOfAChildThatEndsWithoutCleanUpIsFree) {
  const std::string dir = ScratchDirectory("crash");
  ASSERT_FALSE(dir.empty());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::SingleInstanceLock lock;
    _exit(lock.Acquire(dir) == platform::InstanceOutcome::kAcquired ? 0 : 1);  // no destructor runs
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  platform::SingleInstanceLock lock;
  EXPECT_EQ(lock.Acquire(dir), platform::InstanceOutcome::kAcquired);
}

TEST(SingleInstance, FallbackFolderMustBePrivate) {
  const std::string base = ScratchDirectory("private");
  ASSERT_FALSE(base.empty());
  const std::string fresh = base + "/fresh";
  EXPECT_EQ(platform::PrivateDirectory(fresh), fresh);
  struct stat st {};
  ASSERT_EQ(stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  const std::string open = base + "/open";
  ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
  ASSERT_EQ(chmod(open.c_str(), 0755), 0);
  EXPECT_EQ(platform::PrivateDirectory(open), "");

  const std::string link = base + "/link";
  ASSERT_EQ(symlink(fresh.c_str(), link.c_str()), 0);
  EXPECT_EQ(platform::PrivateDirectory(link), "");
}

// Folders another user made (or links, or open modes) in the lock's places
// are passed over for the next place; a lock file there that is a link or
// another user's file too. Only a lock held by another copy stops a start;
// when no place works the outcome is kFailed with the reasons.
TEST(SingleInstance, LockPlacesOfOtherUsersArePassedOver) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make files of another user";
  const std::string base = ScratchDirectory("places");
  ASSERT_FALSE(base.empty());
  const uid_t other = 54321;
  auto folder = [&](const std::string& name, mode_t mode, uid_t owner) {
    const std::string d = base + "/" + name;
    EXPECT_EQ(mkdir(d.c_str(), 0700), 0);
    EXPECT_EQ(chmod(d.c_str(), mode), 0);
    EXPECT_EQ(chown(d.c_str(), owner, static_cast<gid_t>(-1)), 0);
    return d;
  };
  const std::string theirs = folder("theirs", 0700, other);
  const std::string open = folder("open", 0777, geteuid());
  const std::string link = base + "/link";
  ASSERT_EQ(symlink(open.c_str(), link.c_str()), 0);
  const std::string lockedFile = folder("locked-file", 0700, geteuid());
  {  // a lock file there that another user owns
    const std::string f = lockedFile + "/Vantoberic.lock";
    ASSERT_EQ(close(::open(f.c_str(), O_CREAT | O_WRONLY, 0600)), 0);
    ASSERT_EQ(chown(f.c_str(), other, static_cast<gid_t>(-1)), 0);
  }
  const std::string linkedFile = folder("linked-file", 0700, geteuid());
  ASSERT_EQ(symlink("/tmp", (linkedFile + "/Vantoberic.lock").c_str()), 0);
  const std::string cache = base + "/cache/quillet";  // parent made as well

  for (const std::string& bad : {theirs, open, link, lockedFile, linkedFile}) {
    SCOPED_TRACE(bad);
    platform::SingleInstanceLock first, second;
    std::string why;
    ASSERT_EQ(first.Acquire(platform::LockFolders{bad, bad, cache, bad}, why),
              platform::InstanceOutcome::kAcquired);
    EXPECT_EQ(first.path(), cache + "/Vantoberic.lock");
    // A second copy meets the first one's lock in the same place.
    EXPECT_EQ(second.Acquire(platform::LockFolders{bad, bad, cache, bad}, why),
              platform::InstanceOutcome::kAlreadyRunning);
    platform::SingleInstanceLock none;
    EXPECT_EQ(none.Acquire(platform::LockFolders{bad, bad, "", bad}, why),
              platform::InstanceOutcome::kFailed);
    EXPECT_NE(why.find(bad), std::string::npos) << why;
  }
  struct stat st {};
  ASSERT_EQ(stat(cache.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A good runtime folder comes first.
  const std::string runtime = folder("runtime", 0700, geteuid());
  platform::SingleInstanceLock lock;
  std::string why;
  ASSERT_EQ(lock.Acquire(platform::LockFolders{runtime, theirs, cache, theirs}, why),
            platform::InstanceOutcome::kAcquired);
  EXPECT_EQ(lock.path(), runtime + "/Vantoberic.lock");
}

TEST(SingleInstance, LockFoldersComeFromTheEnvironment) {
  // The variables this test changes, put back at its end.
  struct Saved {
    std::vector<std::pair<std::string, std::optional<std::string>>> vars;
    Saved() {
      for (const char* n : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "HOME"}) {
        const char* v = std::getenv(n);
        vars.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
      }
    }
    ~Saved() {
      for (const auto& [n, v] : vars) v ? ::setenv(n.c_str(), v->c_str(), 1) : ::unsetenv(n.c_str());
    }
  } saved;
  ::setenv("XDG_RUNTIME_DIR", "/run/user/77", 1);
  ::setenv("XDG_CACHE_HOME", "/c", 1);
  ::setenv("XDG_CONFIG_HOME", "/k", 1);
  platform::LockFolders f = platform::UserLockFolders();
  EXPECT_EQ(f.settings, "/k/quillet");
  EXPECT_EQ(f.runtime, "/run/user/77");
  EXPECT_EQ(f.fallback, "/tmp/quillet-" + std::to_string(getuid()));
  EXPECT_EQ(f.cache, "/c/quillet");
  ::setenv("XDG_RUNTIME_DIR", "relative", 1);
  ::unsetenv("XDG_CACHE_HOME");
  ::setenv("HOME", "/h", 1);
  f = platform::UserLockFolders();
  EXPECT_EQ(f.runtime, "");
  EXPECT_EQ(f.cache, "/h/.cache/quillet");
}

// Two copies that share a settings file find each other whatever their
// environment: one started with XDG_RUNTIME_DIR, one without (ssh, cron,
// env -i), one with another cache folder. The lock is beside the settings
// file; a settings folder others may write to is passed over.
TEST(SingleInstance, CopiesSharingASettingsFileFindEachOtherWhateverTheirEnvironment) {
  const std::string base = ScratchDirectory("lock-env");
  ASSERT_EQ(::mkdir((base + "/run").c_str(), 0700), 0);
  platform::LockFolders desktop{base + "/run", "/tmp/quillet-" + std::to_string(getuid()),
                                base + "/cache-a/quillet", base + "/config/quillet"};
  platform::LockFolders ssh{"", desktop.fallback, base + "/cache-b/quillet", desktop.settings};
  std::string why;
  platform::SingleInstanceLock first, second;
  ASSERT_EQ(first.Acquire(desktop, why), platform::InstanceOutcome::kAcquired) << why;
  EXPECT_EQ(first.path(), base + "/config/quillet/Vantoberic.lock");
  EXPECT_EQ(second.Acquire(ssh, why), platform::InstanceOutcome::kAlreadyRunning) << second.path();
  first.Release();
  EXPECT_EQ(second.Acquire(ssh, why), platform::InstanceOutcome::kAcquired);
  second.Release();
  // A settings folder that group or others may write to is not used.
  ASSERT_EQ(::chmod(desktop.settings.c_str(), 0777), 0);
  ASSERT_EQ(first.Acquire(desktop, why), platform::InstanceOutcome::kAcquired);
  EXPECT_EQ(first.path(), base + "/run/Vantoberic.lock");
  EXPECT_NE(why.find(desktop.settings), std::string::npos) << why;
}

}  // namespace
