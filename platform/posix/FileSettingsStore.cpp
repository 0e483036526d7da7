#include "platform/FileSettingsStore.h"

#include "platform/BoundedRead.h"
#include "platform/UserConfig.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

namespace platform {
namespace {

constexpr std::string_view kHexPrefix = "hex:";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ValidName(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  for (char c : name)
    if (c < 0x21 || c > 0x7e || c == '=') return false;
  return true;
}

std::string HeaderLine() { return "[" + std::string(kSettingsKeyPath) + "]"; }

// Writes all of `data` to `fd`; false on any error (a full disk included).
bool WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Creates every missing folder of `dir` (mode 0700).
bool MakeFolders(const std::string& dir) {
  if (dir.empty()) return true;
  struct stat st;
  if (::stat(dir.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  const std::size_t slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolders(dir.substr(0, slash))) return false;
  return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

// The file's contents; nullopt when absent, or with `unreadable` set when it
// cannot be read, is not a regular file (a FIFO, a device, a folder) or is
// larger than a settings file can be. Never blocks on a FIFO.
std::optional<std::string> ReadWholeFile(const std::string& path, bool& unreadable) {
  std::string text;
  const BoundedReadResult r = ReadBoundedFile(path, kMaxSettingsFileBytes, text);
  unreadable = r == BoundedReadResult::kUnreadable;
  if (r != BoundedReadResult::kRead) return std::nullopt;
  return text;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ErrorText(int error) { return std::generic_category().message(error); }

// The file a write replaces: the final target when `path` is a symbolic
// link to a regular file or to nothing yet (followed up to the system's
// limit of links, relative ones from the link's folder), else `path` itself:
// a link to a FIFO, a device or a folder is replaced, never what it points
// to. Sets `error` (errno) when the links cannot be followed.
std::string WriteTarget(const std::string& path, int& error) {
  std::string p = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0) return errno == ENOENT ? p : path;
    if (S_ISREG(st.st_mode)) return p;
    if (!S_ISLNK(st.st_mode)) return path;
    char link[PATH_MAX];
    const ssize_t n = ::readlink(p.c_str(), link, sizeof link);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof link) {
      error = n < 0 ? errno : ENAMETOOLONG;
      return {};
    }
    const std::string to(link, static_cast<std::size_t>(n));
    p = to.front() == '/' ? to : FolderOf(p) + "/" + to;
  }
  error = ELOOP;
  return {};
}

// True for a name mkstemp made from "<name>.XXXXXX".
bool IsOurTemporaryName(std::string_view entry, std::string_view name) {
  if (entry.size() != name.size() + 7 || entry.substr(0, name.size()) != name ||
      entry[name.size()] != '.')
    return false;
  for (char c : entry.substr(name.size() + 1)) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

// Removes temporary files a killed write left beside `target`: our name
// pattern, regular files owned by us, last changed more than a minute ago
// (a younger one may belong to a write in progress).
void RemoveStaleTemporaries(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string name = NameOf(target);
  DIR* d = ::opendir(folder.c_str());
  if (d == nullptr) return;
  const int dirFd = ::dirfd(d);
  const std::time_t now = std::time(nullptr);
  while (const dirent* e = ::readdir(d)) {
    if (!IsOurTemporaryName(e->d_name, name)) continue;
    struct stat st;
    if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_mtime > now - 60) continue;
    ::unlinkat(dirFd, e->d_name, 0);
  }
  ::closedir(d);
}

// An exclusive flock on the settings' lock file, held while it lives.
class CommitLock {
 public:
  CommitLock() = default;
  CommitLock(const CommitLock&) = delete;
  CommitLock& operator=(const CommitLock&) = delete;
  ~CommitLock() {
    if (fd_ >= 0) ::close(fd_);  // ends the lock; the file stays for the next commit
  }
  // Opens (creating, 0600, never through a link) and locks `path`, waiting
  // at most kSettingsLockWaitMs for another holder; "" when it is held,
  // else why not.
  std::string Take(const std::string& path) {
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == ELOOP) return "the lock file " + path + " is a symbolic link";
      return "the lock file " + path + " cannot be opened: " + ErrorText(errno);
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
      ::close(fd);
      return "the lock file " + path + " is not a regular file of ours";
    }
    // Polled, not blocking: a holder that never lets go (a stopped
    // process) costs a failed commit, not a hung program.
    constexpr long kStepMicroseconds = 200;
    for (long waited = 0;; waited += kStepMicroseconds) {
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
      const int e = errno;
      if (e == EINTR) continue;
      if (e != EWOULDBLOCK || waited >= kSettingsLockWaitMs * 1000L) {
        ::close(fd);
        return e == EWOULDBLOCK ? "another program holds the lock " + path
                                : "the lock file " + path + " cannot be locked: " + ErrorText(e);
      }
      const timespec step{0, kStepMicroseconds * 1000};
      ::nanosleep(&step, nullptr);
    }
    fd_ = fd;
    return {};
  }

 private:
  int fd_ = -1;
};

constexpr const char* kKeptUnreadableText = "the file cannot be read as settings and is kept as it is";

}  // namespace

std::optional<SettingsValues> ParseSettingsText(std::string_view text) {
  if (text.size() > kMaxSettingsFileBytes) return std::nullopt;
  SettingsValues values;
  bool header = false;
  std::size_t pos = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;  // a byte-order mark
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (!header) {
      if (line != HeaderLine()) return std::nullopt;
      header = true;
      continue;
    }
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view name = line.substr(0, eq);
    std::string_view data = line.substr(eq + 1);
    if (!ValidName(name) || data.substr(0, kHexPrefix.size()) != kHexPrefix) return std::nullopt;
    data.remove_prefix(kHexPrefix.size());
    SettingsBytes bytes;
    for (std::size_t i = 0; i < data.size();) {
      if (i > 0) {
        if (data[i] != ',') return std::nullopt;
        ++i;
      }
      if (i + 2 > data.size()) return std::nullopt;
      const int hi = HexDigit(data[i]);
      const int lo = HexDigit(data[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
      if (bytes.size() > kMaxSettingsValueBytes) return std::nullopt;
      i += 2;
    }
    if (values.count(name) != 0) return std::nullopt;
    if (values.size() >= kMaxSettingsValues) return std::nullopt;
    values.emplace(std::string(name), std::move(bytes));
  }
  if (!header) return std::nullopt;
  return values;
}

std::string FormatSettingsText(const SettingsValues& values) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "# Quillet settings (written by the program)\n" + HeaderLine() + "\n";
  for (const auto& [name, bytes] : values) {
    out += name;
    out += '=';
    out += kHexPrefix;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (i > 0) out += ',';
      out += kDigits[bytes[i] >> 4];
      out += kDigits[bytes[i] & 15];
    }
    out += '\n';
  }
  return out;
}

std::string SettingsPathIn(const std::string& configDir) {
  return configDir.empty() ? std::string() : configDir + "/quillet/settings";
}

std::string DefaultSettingsPath() { return SettingsPathIn(UserConfigDirectory()); }

std::string SettingsLockPath(const std::string& settingsPath) { return settingsPath + ".lock"; }

bool FileSettingsStore::OpenKey(bool replaceUnreadable) {
  open_ = false;
  values_.clear();
  if (path_.empty()) return false;
  bool failed = false;
  const std::optional<std::string> text = ReadWholeFile(path_, failed);
  std::optional<SettingsValues> parsed;
  if (text) parsed = ParseSettingsText(*text);
  unreadable_ = failed || (text && !parsed);
  if (parsed) values_ = std::move(*parsed);
  writable_ = !unreadable_ || replaceUnreadable;
  replaceUnreadable_ = replaceUnreadable;
  replacedUnreadable_ = false;
  open_ = true;
  return true;
}

std::optional<SettingsBytes> FileSettingsStore::QueryValue(std::string_view name, std::size_t maxBytes) {
  if (!open_) return std::nullopt;
  const auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  SettingsBytes b = it->second;
  if (b.size() > maxBytes) b.resize(maxBytes);
  return b;
}

bool FileSettingsStore::Refused() {
  if (!open_) {
    lastError_ = "the settings are not open";
  } else if (!writable_) {
    lastError_ = kKeptUnreadableText;
  } else {
    return false;
  }
  return true;
}

bool FileSettingsStore::SetValue(std::string_view name, const SettingsBytes& bytes) {
  if (Refused()) return false;
  if (!ValidName(name) || bytes.size() > kMaxSettingsValueBytes) {
    lastError_ = ErrorText(EINVAL);
    return false;
  }
  if (batch_) {
    batch_->emplace_back(std::string(name), bytes);
    return true;
  }
  return WriteFile({{std::string(name), bytes}});
}

void FileSettingsStore::CloseKey() { open_ = false; }

void FileSettingsStore::BeginBatch() { batch_ = SettingsBatch{}; }

void FileSettingsStore::CancelBatch() { batch_.reset(); }

bool FileSettingsStore::CommitBatch() {
  if (!batch_) return false;
  const SettingsBatch writes = std::move(*batch_);
  batch_.reset();
  if (Refused()) return false;
  return WriteFile(writes);
}

bool FileSettingsStore::WriteFile(const SettingsBatch& writes) {
  // Ends a failed write: the reason for LastError, the temporary removed.
  auto fail = [this](int error, const std::string& temp = {}) {
    lastError_ = ErrorText(error);
    if (!temp.empty()) ::unlink(temp.c_str());
    return false;
  };
  lastError_.clear();
  if (!MakeFolders(FolderOf(path_))) return fail(errno);
  // From the read to the rename no other commit runs: what another process
  // committed since OpenKey is read again here and kept.
  if (const int e = Fault(SettingsWriteStep::Lock)) return fail(e);
  CommitLock lock;
  if (std::string why = lock.Take(SettingsLockPath(path_)); !why.empty()) {
    lastError_ = std::move(why);
    return false;
  }
  bool failed = false;
  const std::optional<std::string> now = ReadWholeFile(path_, failed);
  std::optional<SettingsValues> parsed;
  if (now) parsed = ParseSettingsText(*now);
  const bool unreadable = failed || (now && !parsed);
  if (unreadable && !replaceUnreadable_) {
    lastError_ = kKeptUnreadableText;
    return false;
  }
  SettingsValues next = parsed ? std::move(*parsed) : SettingsValues{};
  for (const auto& [name, bytes] : writes) next[name] = bytes;
  const std::string text = FormatSettingsText(next);
  if (text.size() > kMaxSettingsFileBytes) return fail(EFBIG);
  int error = 0;
  const std::string target = WriteTarget(path_, error);
  if (target.empty()) return fail(error);
  const std::string folder = FolderOf(target);
  std::string temp = target + ".XXXXXX";
  if (const int e = Fault(SettingsWriteStep::CreateTemporary)) return fail(e);
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return fail(errno);
  int e = Fault(SettingsWriteStep::Write);
  if (e == 0 && !WriteAll(fd, text)) e = errno;
  if (e == 0) e = Fault(SettingsWriteStep::Flush);
  if (e == 0 && ::fsync(fd) != 0) e = errno;
  if (::close(fd) != 0 && e == 0) e = errno;
  if (e == 0) e = Fault(SettingsWriteStep::Rename);
  if (e == 0 && ::rename(temp.c_str(), target.c_str()) != 0) e = errno;
  if (e != 0) return fail(e, temp);
  // The rename is the commit: from here on the file holds the new values.
  // Flushing the folder makes the rename itself durable; a folder that
  // cannot be flushed (some file systems refuse) does not undo it.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  RemoveStaleTemporaries(target);
  values_ = std::move(next);
  unreadable_ = false;
  replacedUnreadable_ = unreadable;
  return true;
}

}  // namespace platform
