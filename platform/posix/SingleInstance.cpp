#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/UserConfig.h"

namespace platform {

std::string SafeLockFileName(std::string_view name) {
  std::string out;
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '_' || c == '-';
    if (plain) out.push_back(c);
  }
  const std::size_t first = out.find_first_not_of(".-");
  out = first == std::string::npos ? std::string() : out.substr(first);
  while (!out.empty() && (out.back() == '-' || out.back() == '.')) out.pop_back();
  return out.empty() ? std::string("instance") : out;
}

std::string RuntimeLockDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') return runtime;

  return PrivateDirectory("/tmp/quillet-" + std::to_string(getuid()));
}

namespace {

// `dir` when it is a real directory (not a link) owned by us with mode 0700.
bool OursAndPrivate(const std::string& dir) {
  struct stat st {};
  return !dir.empty() && lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_uid == geteuid() && (st.st_mode & 0777) == 0700;
}

// The settings folder: a real directory owned by us that group and others
// cannot write to (the settings store makes it 0700; an older one may be
// 0755, which is still ours alone to change).
bool OursAndUnwritableByOthers(const std::string& dir) {
  struct stat st {};
  return !dir.empty() && lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_uid == geteuid() && (st.st_mode & 022) == 0;
}

}  // namespace

std::string PrivateDirectory(const std::string& dir) {
  if (dir.empty() || (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)) return {};
  return OursAndPrivate(dir) ? dir : std::string();
}

LockFolders UserLockFolders() {
  LockFolders f;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') f.runtime = runtime;
  f.fallback = "/tmp/quillet-" + std::to_string(getuid());
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  std::string base;
  if (cache != nullptr && cache[0] == '/') {
    base = cache;
  } else if (home != nullptr && home[0] == '/') {
    base = std::string(home) + "/.cache";
  }
  if (!base.empty()) f.cache = base + "/quillet";
  const std::string config = UserConfigDirectory();
  if (!config.empty()) f.settings = config + "/quillet";
  return f;
}

InstanceOutcome SingleInstanceLock::Acquire(const LockFolders& folders, std::string& why,
                                            std::string_view name) {
  why.clear();
  struct Candidate {
    const std::string& dir;
    bool create;
  };
  const Candidate candidates[] = {{folders.settings, true},
                                  {folders.runtime, false},
                                  {folders.fallback, true},
                                  {folders.cache, true}};
  for (const Candidate& c : candidates) {
    if (c.dir.empty()) continue;
    if (c.create) {
      // The cache or settings folder's parent may not exist yet.
      const std::size_t slash = c.dir.find_last_of('/');
      if (slash != std::string::npos && slash > 0) mkdir(c.dir.substr(0, slash).c_str(), 0700);
      mkdir(c.dir.c_str(), 0700);
    }
    const bool usable =
        &c.dir == &folders.settings ? OursAndUnwritableByOthers(c.dir) : OursAndPrivate(c.dir);
    if (!usable) {
      why += (why.empty() ? "" : "; ") + c.dir + " is not a private folder of ours";
      continue;
    }
    const InstanceOutcome outcome = Acquire(c.dir, name);
    if (outcome != InstanceOutcome::kFailed) return outcome;
    why += (why.empty() ? "" : "; ") + path_ + ": " + lastError_;
  }
  if (why.empty()) why = "no folder for the lock";
  return InstanceOutcome::kFailed;
}

InstanceOutcome SingleInstanceLock::Acquire(const std::string& directory, std::string_view name) {
  Release();
  lastError_ = "no folder";
  if (directory.empty()) return InstanceOutcome::kFailed;
  path_ = directory + "/" + SafeLockFileName(name) + ".lock";
  const int fd =
      open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd < 0) {
    lastError_ = std::strerror(errno);
    return InstanceOutcome::kFailed;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
    close(fd);
    lastError_ = "not a regular file of ours";
    return InstanceOutcome::kFailed;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    close(fd);
    lastError_ = std::strerror(err);
    return err == EWOULDBLOCK ? InstanceOutcome::kAlreadyRunning : InstanceOutcome::kFailed;
  }
  fd_ = fd;
  return InstanceOutcome::kAcquired;
}

void SingleInstanceLock::Release() {
  if (fd_ >= 0) {
    close(fd_);  // ends the lock; the file stays for the next start
    fd_ = -1;
  }
}

}  // namespace platform
