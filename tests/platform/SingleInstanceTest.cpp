#include "platform/SingleInstance.h"

#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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

}  // namespace
