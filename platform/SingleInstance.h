#pragma once
// One running copy per user: an exclusive flock on a lock file in the user's
// runtime folder. The lock belongs to the open file, so it ends with the
// process however the process ends; nothing is left behind by a crash.

#include <string>
#include <string_view>
#include <vector>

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

// `dir`, created with mode 0700 when missing, when it is a real directory
// (not a link) owned by this user with mode 0700; else "".
std::string PrivateDirectory(const std::string& dir);

// The key of one settings file: 16 hexadecimal digits of a hash of its
// absolute path (links in the folders above it resolved), so copies that
// share the file share the key whatever their environment.
std::string SettingsKey(const std::string& settingsPath);

// The folders a lock may live in. The settings file's folder comes first,
// whatever its mode: copies that share a settings file share it whatever
// else their environment holds (one started from a desktop session with
// XDG_RUNTIME_DIR, another from ssh, cron or env -i without), so they find
// each other there. It is used when it is a real directory owned by us
// (created with mode 0700 when missing); a group that may write to it may
// write the settings too, so its mode changes nothing here. When it cannot
// be used (another user's folder, a link, no settings at all), the lock is
// named by the settings key and taken in the first of the others that
// does not depend on the environment: /tmp/quillet-<uid>, then the cache
// folder, and only then the runtime folder. Another local user can create
// /tmp/quillet-<uid> before us (or a link there), and XDG_RUNTIME_DIR can
// be missing or someone else's (sudo -u): each of these is used only when
// it is a real directory owned by us with mode 0700.
struct LockFolders {
  std::string runtime;   // $XDG_RUNTIME_DIR when set and absolute; never created
  std::string fallback;  // /tmp/quillet-<uid>, created by us with mode 0700
  std::string cache;     // $XDG_CACHE_HOME/quillet, else ~/.cache/quillet, created 0700
  std::string settings;  // the settings file's folder (<config>/quillet); tried first
  std::string key;       // SettingsKey of the settings file; names the lock outside its folder
};
LockFolders UserLockFolders();

// Where the lock's holder may listen for a second start, best first: in
// the runtime folder ($XDG_RUNTIME_DIR when it is ours with mode 0700,
// else /tmp/quillet-<uid>, checked the same way) as quillet-<key>.socket,
// short whatever the settings path; then beside the lock (where copies
// before the key listened). Only paths that fit a socket address. With
// `spares`, also names of this process's own (quillet-<key>-<pid>.socket)
// for when something that is not a socket sits at the others.
std::vector<std::string> InstanceSocketPaths(const LockFolders& folders, const std::string& lockPath,
                                             bool spares = false);

// The socket a running copy wrote into its lock file (ReadLockNote), when
// it is one: an absolute path that fits a socket address, where a socket
// of ours is; else "".
std::string NotedSocket(const std::string& note);

// The first line of what the lock's holder wrote into the lock file
// (SingleInstanceLock::WriteNote): read without waiting, at most 1 KiB,
// only from a regular file of ours that is not a link; "" otherwise.
std::string ReadLockNote(const std::string& lockPath);

class SingleInstanceLock {
 public:
  SingleInstanceLock() = default;
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;
  ~SingleInstanceLock() { Release(); }

  // Opens (creating) directory/<SafeLockFileName(name)>.lock and tries to
  // lock it without waiting.
  // The lock file must be a regular file owned by us (not a link).
  InstanceOutcome Acquire(const std::string& directory, std::string_view name = kInstanceLockName);
  // Tries the folders in order: the first where the lock is ours or held by
  // another copy decides. kFailed only when no folder gives a lock file at
  // all; `why` then says why (the caller starts anyway and tells the user).
  InstanceOutcome Acquire(const LockFolders& folders, std::string& why,
                          std::string_view name = kInstanceLockName);
  void Release();
  // Replaces the lock file's text by `note` and a line end (the holder's
  // socket, for a second start to find); false when not held or not written.
  bool WriteNote(std::string_view note);
  bool held() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
  std::string lastError_;
};

}  // namespace platform
