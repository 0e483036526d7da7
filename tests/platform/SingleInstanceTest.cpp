#include "platform/SingleInstance.h"
#include "platform/InstanceSocket.h"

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
    // A settings folder of ours is used whatever its mode (see
    // CopiesSharingASettingsFileFindEachOtherWhateverTheirEnvironment).
    const std::string settings = bad == open ? theirs : bad;
    platform::SingleInstanceLock first, second;
    std::string why;
    ASSERT_EQ(first.Acquire(platform::LockFolders{bad, bad, cache, settings, ""}, why),
              platform::InstanceOutcome::kAcquired);
    EXPECT_EQ(first.path(), cache + "/Vantoberic.lock");
    // A second copy meets the first one's lock in the same place.
    EXPECT_EQ(second.Acquire(platform::LockFolders{bad, bad, cache, settings, ""}, why),
              platform::InstanceOutcome::kAlreadyRunning);
    platform::SingleInstanceLock none;
    EXPECT_EQ(none.Acquire(platform::LockFolders{bad, bad, "", settings, ""}, why),
              platform::InstanceOutcome::kFailed);
    EXPECT_NE(why.find(bad), std::string::npos) << why;
  }
  struct stat st {};
  ASSERT_EQ(stat(cache.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // Outside the settings folder the lock is named by the settings key; the
  // runtime folder (which one copy may have and another not) comes last.
  const std::string runtime = folder("runtime", 0700, geteuid());
  platform::SingleInstanceLock lock;
  std::string why;
  ASSERT_EQ(lock.Acquire(platform::LockFolders{runtime, theirs, cache, theirs, "0123456789abcdef"}, why),
            platform::InstanceOutcome::kAcquired);
  EXPECT_EQ(lock.path(), cache + "/Vantoberic-0123456789abcdef.lock");
  ASSERT_EQ(lock.Acquire(platform::LockFolders{runtime, theirs, "", theirs, "0123456789abcdef"}, why),
            platform::InstanceOutcome::kAcquired);
  EXPECT_EQ(lock.path(), runtime + "/Vantoberic-0123456789abcdef.lock");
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
  EXPECT_EQ(f.key, platform::SettingsKey("/k/quillet/settings"));
  ::setenv("XDG_RUNTIME_DIR", "relative", 1);
  ::unsetenv("XDG_CACHE_HOME");
  ::setenv("HOME", "/h", 1);
  f = platform::UserLockFolders();
  EXPECT_EQ(f.runtime, "");
  EXPECT_EQ(f.cache, "/h/.cache/quillet");
}

// Two copies that share a settings file find each other whatever their
// environment: one started with XDG_RUNTIME_DIR, one without (ssh, cron,
// env -i), one with another cache folder; and whatever the settings
// folder's mode (a group that may write to it shares the settings anyway).
// Where the settings folder cannot be used (a link here), the lock named by
// the settings key is taken where both look first.
TEST(SingleInstance, CopiesSharingASettingsFileFindEachOtherWhateverTheirEnvironment) {
  const std::string base = ScratchDirectory("lock-env");
  ASSERT_EQ(::mkdir((base + "/run").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((base + "/config").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((base + "/elsewhere").c_str(), 0700), 0);
  const std::string key = platform::SettingsKey(base + "/config/quillet/settings");
  const std::string fallback = "/tmp/quillet-" + std::to_string(getuid());
  struct Case {
    const char* what;
    mode_t mode;  // of the settings folder
    bool link;    // the settings folder a link to another folder
    std::string lock;
  } cases[] = {
      {"private", 0700, false, base + "/config/quillet/Vantoberic.lock"},
      {"group-writable", 0775, false, base + "/config/quillet/Vantoberic.lock"},
      {"writable by all", 0777, false, base + "/config/quillet/Vantoberic.lock"},
      {"a link", 0700, true, fallback + "/Vantoberic-" + key + ".lock"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string settings = base + "/config/quillet";
    std::filesystem::remove_all(settings);
    if (c.link) {
      ASSERT_EQ(::symlink((base + "/elsewhere").c_str(), settings.c_str()), 0);
    } else {
      ASSERT_EQ(::mkdir(settings.c_str(), 0700), 0);
      ASSERT_EQ(::chmod(settings.c_str(), c.mode), 0);
    }
    platform::LockFolders desktop{base + "/run", fallback, base + "/cache-a/quillet", settings, key};
    platform::LockFolders ssh{"", fallback, base + "/cache-b/quillet", settings, key};
    std::string why;
    platform::SingleInstanceLock first, second;
    ASSERT_EQ(first.Acquire(desktop, why), platform::InstanceOutcome::kAcquired) << why;
    EXPECT_EQ(first.path(), c.lock);
    EXPECT_EQ(second.Acquire(ssh, why), platform::InstanceOutcome::kAlreadyRunning) << second.path();
    first.Release();
    EXPECT_EQ(second.Acquire(ssh, why), platform::InstanceOutcome::kAcquired);
    EXPECT_EQ(second.path(), c.lock);
    // And the other way round.
    EXPECT_EQ(first.Acquire(desktop, why), platform::InstanceOutcome::kAlreadyRunning) << first.path();
    second.Release();
    if (c.link) std::filesystem::remove(c.lock);
  }
}

// The key of a settings file: one for every spelling of its path, another
// for another file.
TEST(SingleInstance, SettingsKeyNamesTheFileWhateverThePathsSpelling) {
  const std::string base = ScratchDirectory("key");
  ASSERT_EQ(::mkdir((base + "/real").c_str(), 0700), 0);
  ASSERT_EQ(::symlink((base + "/real").c_str(), (base + "/link").c_str()), 0);
  const std::string key = platform::SettingsKey(base + "/real/quillet/settings");
  EXPECT_EQ(key.size(), 16u);
  EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos) << key;
  EXPECT_EQ(platform::SettingsKey(base + "/link/quillet/settings"), key);
  EXPECT_EQ(platform::SettingsKey(base + "/real/../real/./quillet/settings"), key);
  EXPECT_NE(platform::SettingsKey(base + "/other/quillet/settings"), key);
}

// Where the holder listens: short paths in a private runtime folder, keyed
// by the settings file, whatever the length of the settings path; beside
// the lock only when that fits a socket address; the spares last.
TEST(SingleInstance, SocketPathsAreShortAndInPrivateFolders) {
  const std::string base = ScratchDirectory("sockets");
  const std::string runtime = base + "/run";
  ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
  const std::string fallback = "/tmp/quillet-" + std::to_string(getuid());
  const std::string key = "0123456789abcdef";
  const std::string longLock = base + "/" + std::string(120, 'x') + "/quillet/Vantoberic.lock";
  const std::string shortLock = base + "/Vantoberic.lock";
  const std::string pid = std::to_string(getpid());
  platform::LockFolders f{runtime, fallback, "", "", key};
  using Paths = std::vector<std::string>;
  EXPECT_EQ(platform::InstanceSocketPaths(f, longLock),
            (Paths{runtime + "/quillet-" + key + ".socket", fallback + "/quillet-" + key + ".socket"}));
  EXPECT_EQ(platform::InstanceSocketPaths(f, shortLock, true),
            (Paths{runtime + "/quillet-" + key + ".socket", fallback + "/quillet-" + key + ".socket",
                   base + "/Vantoberic.socket", runtime + "/quillet-" + key + "-" + pid + ".socket",
                   fallback + "/quillet-" + key + "-" + pid + ".socket"}));
  // A runtime folder others may enter is passed over, as is one too long.
  ASSERT_EQ(::chmod(runtime.c_str(), 0755), 0);
  EXPECT_EQ(platform::InstanceSocketPaths(f, longLock),
            (Paths{fallback + "/quillet-" + key + ".socket"}));
  ASSERT_EQ(::chmod(runtime.c_str(), 0700), 0);
  f.runtime = base + "/" + std::string(100, 'r');
  ASSERT_EQ(::mkdir(f.runtime.c_str(), 0700), 0);
  EXPECT_EQ(platform::InstanceSocketPaths(f, longLock),
            (Paths{fallback + "/quillet-" + key + ".socket"}));
}

// The holder's note in its lock file reaches a second copy; only a whole
// line from a regular file of ours, and only a socket of ours is taken.
TEST(SingleInstance, TheLockFileNamesTheHoldersSocket) {
  const std::string dir = ScratchDirectory("note");
  platform::SingleInstanceLock lock, other;
  EXPECT_FALSE(lock.WriteNote("/nowhere"));  // not held
  ASSERT_EQ(lock.Acquire(dir), platform::InstanceOutcome::kAcquired);
  EXPECT_EQ(platform::ReadLockNote(lock.path()), "");
  ASSERT_TRUE(lock.WriteNote(dir + "/a-much-longer-first-note.socket"));
  ASSERT_TRUE(lock.WriteNote(dir + "/s.socket"));  // replaces it whole
  EXPECT_EQ(platform::ReadLockNote(lock.path()), dir + "/s.socket");
  EXPECT_EQ(other.Acquire(dir), platform::InstanceOutcome::kAlreadyRunning);
  EXPECT_EQ(platform::ReadLockNote(dir + "/missing.lock"), "");

  EXPECT_EQ(platform::NotedSocket(dir + "/s.socket"), "");  // nothing there yet
  platform::InstanceListener listener;
  std::string why;
  ASSERT_TRUE(listener.Listen(dir + "/s.socket", why)) << why;
  EXPECT_EQ(platform::NotedSocket(dir + "/s.socket"), dir + "/s.socket");
  EXPECT_EQ(platform::NotedSocket("s.socket"), "");                   // relative
  EXPECT_EQ(platform::NotedSocket(lock.path()), "");                  // a file, not a socket
  EXPECT_EQ(platform::NotedSocket("/" + std::string(120, 'x')), "");  // longer than an address
}

}  // namespace
