#pragma once
// One running copy per user: an exclusive flock on a lock file in the user's
// runtime folder. The lock belongs to the open file, so it ends with the
// process however the process ends; nothing is left behind by a crash.

#include <string>
#include <string_view>

namespace platform {

// The name the lock is known by.
inline constexpr std::string_view kInstanceLockName = "-=Vantoberic=-";

enum class InstanceOutcome {
  kAcquired,        // this copy holds the lock
  kAlreadyRunning,  // another process holds it
  kFailed,          // no usable folder or file
};

// `name` reduced to letters, digits, '.', '_' and '-', without leading dots
// and dashes, so it is a plain file name ("-=Vantoberic=-" -> "Vantoberic").
std::string SafeLockFileName(std::string_view name);

// The folder for the lock: $XDG_RUNTIME_DIR when it is set and absolute,
// else /tmp/quillet-<uid>, created with mode 0700 when missing. The fallback
// is refused ("") unless it is a real directory (not a link) owned by this
// user with no access for group or others.
std::string RuntimeLockDirectory();

// `dir`, created with mode 0700 when missing, when it is a real directory
// (not a link) owned by this user with no access for group or others; else "".
std::string PrivateDirectory(const std::string& dir);

class SingleInstanceLock {
 public:
  SingleInstanceLock() = default;
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;
  ~SingleInstanceLock() { Release(); }

  // Opens (creating) directory/<SafeLockFileName(name)>.lock and tries to
  // lock it without waiting.
  InstanceOutcome Acquire(const std::string& directory, std::string_view name = kInstanceLockName);
  void Release();
  bool held() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace platform
