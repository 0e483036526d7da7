#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/un.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/FileSettingsStore.h"
#include "platform/InstanceMessage.h"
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

namespace {

// `dir` when it is a real directory (not a link) owned by us with mode 0700.
bool OursAndPrivate(const std::string& dir) {
  struct stat st {};
  return !dir.empty() && lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
         (st.st_mode & 0777) == 0700;
}

// The settings folder: a real directory owned by us, whatever its mode
// (whoever may write to it may write the settings file as well).
bool OursAndReal(const std::string& dir) {
  struct stat st {};
  return !dir.empty() && lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

constexpr std::size_t kMaxSocketPath = sizeof(sockaddr_un{}.sun_path) - 1;

}  // namespace

std::string PrivateDirectory(const std::string& dir) {
  if (dir.empty() || (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)) return {};
  return OursAndPrivate(dir) ? dir : std::string();
}

std::string SettingsKey(const std::string& settingsPath) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::weakly_canonical(settingsPath, error);
  if (error || path.empty()) path = std::filesystem::path(settingsPath).lexically_normal();
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, 64 bits
  for (const unsigned char c : path.string()) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string key(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) key[static_cast<std::size_t>(i)] = kDigits[hash & 15];
  return key;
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
  f.key = SettingsKey(SettingsPathIn(config));
  return f;
}

std::vector<std::string> InstanceSocketPaths(const LockFolders& folders, const std::string& lockPath,
                                             bool spares) {
  std::vector<std::string> folderList;
  if (OursAndPrivate(folders.runtime)) folderList.push_back(folders.runtime);
  if (const std::string fallback = PrivateDirectory(folders.fallback); !fallback.empty())
    folderList.push_back(fallback);
  const std::string key = folders.key.empty() ? std::string("instance") : folders.key;
  std::vector<std::string> paths;
  auto add = [&paths](std::string path) {
    if (!path.empty() && path.size() <= kMaxSocketPath) paths.push_back(std::move(path));
  };
  for (const std::string& dir : folderList) add(dir + "/quillet-" + key + ".socket");
  add(InstanceSocketPath(lockPath));
  if (spares) {
    for (const std::string& dir : folderList)
      add(dir + "/quillet-" + key + "-" + std::to_string(getpid()) + ".socket");
  }
  return paths;
}

std::string NotedSocket(const std::string& note) {
  if (note.empty() || note[0] != '/' || note.size() > kMaxSocketPath ||
      note.find('\0') != std::string::npos)
    return {};
  struct stat st {};
  if (lstat(note.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != geteuid()) return {};
  return note;
}

std::string ReadLockNote(const std::string& lockPath) {
  if (lockPath.empty()) return {};
  const int fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return {};
  std::string text;
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid()) {
    char buffer[1024];
    const ssize_t n = pread(fd, buffer, sizeof buffer, 0);
    if (n > 0) text.assign(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  const std::size_t end = text.find('\n');
  return end == std::string::npos ? std::string() : text.substr(0, end);  // a whole line only
}

InstanceOutcome SingleInstanceLock::Acquire(const LockFolders& folders, std::string& why,
                                            std::string_view name) {
  why.clear();
  struct Candidate {
    const std::string& dir;
    bool create;
  };
  // The settings folder first, by the lock's own name; the others by the
  // settings key, those that do not depend on the environment first.
  const Candidate candidates[] = {{folders.settings, true},
                                  {folders.fallback, true},
                                  {folders.cache, true},
                                  {folders.runtime, false}};
  const std::string keyed = folders.key.empty() ? SafeLockFileName(name)
                                                : SafeLockFileName(name) + "-" + folders.key;
  for (const Candidate& c : candidates) {
    if (c.dir.empty()) continue;
    if (c.create) {
      // The cache or settings folder's parent may not exist yet.
      const std::size_t slash = c.dir.find_last_of('/');
      if (slash != std::string::npos && slash > 0) mkdir(c.dir.substr(0, slash).c_str(), 0700);
      mkdir(c.dir.c_str(), 0700);
    }
    const bool settings = &c.dir == &folders.settings;
    if (!(settings ? OursAndReal(c.dir) : OursAndPrivate(c.dir))) {
      why += (why.empty() ? "" : "; ") + c.dir +
             (settings ? " is not a folder of ours" : " is not a private folder of ours");
      continue;
    }
    const InstanceOutcome outcome = Acquire(c.dir, settings ? name : std::string_view(keyed));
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

bool SingleInstanceLock::WriteNote(std::string_view note) {
  if (fd_ < 0) return false;
  const std::string line = std::string(note) + "\n";
  return ftruncate(fd_, 0) == 0 &&
         pwrite(fd_, line.data(), line.size(), 0) == static_cast<ssize_t>(line.size());
}

void SingleInstanceLock::Release() {
  if (fd_ >= 0) {
    close(fd_);  // ends the lock; the file stays for the next start
    fd_ = -1;
  }
}

}  // namespace platform
