#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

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

std::string PrivateDirectory(const std::string& dir) {
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
  struct stat st {};
  if (lstat(dir.c_str(), &st) != 0) return {};
  if (!S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0) return {};
  return dir;
}

InstanceOutcome SingleInstanceLock::Acquire(const std::string& directory, std::string_view name) {
  Release();
  if (directory.empty()) return InstanceOutcome::kFailed;
  path_ = directory + "/" + SafeLockFileName(name) + ".lock";
  const int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return InstanceOutcome::kFailed;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    close(fd);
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
