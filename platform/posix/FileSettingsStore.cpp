#include "platform/FileSettingsStore.h"

#include "platform/UserConfig.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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
  if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const std::size_t slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolders(dir.substr(0, slash))) return false;
  return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

// The file's contents; nullopt when absent, or with `unreadable` set when it
// cannot be read or is larger than a settings file can be.
std::optional<std::string> ReadWholeFile(const std::string& path, bool& unreadable) {
  unreadable = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) unreadable = true;
    return std::nullopt;
  }
  std::string text;
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      unreadable = true;
      break;
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    if (text.size() > kMaxSettingsFileBytes) {
      unreadable = true;
      break;
    }
  }
  ::close(fd);
  if (unreadable) return std::nullopt;
  return text;
}

}  // namespace

std::optional<SettingsValues> ParseSettingsText(std::string_view text) {
  if (text.size() > kMaxSettingsFileBytes) return std::nullopt;
  SettingsValues values;
  bool header = false;
  std::size_t pos = 0;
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
  open_ = true;
  return true;
}

std::optional<SettingsBytes> FileSettingsStore::QueryValue(std::string_view name,
                                                           std::size_t maxBytes) {
  if (!open_) return std::nullopt;
  const auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  SettingsBytes b = it->second;
  if (b.size() > maxBytes) b.resize(maxBytes);
  return b;
}

bool FileSettingsStore::SetValue(std::string_view name, const SettingsBytes& bytes) {
  if (!open_ || !writable_ || !ValidName(name) || bytes.size() > kMaxSettingsValueBytes)
    return false;
  if (batch_) {
    batch_->emplace_back(std::string(name), bytes);
    return true;
  }
  SettingsValues next = values_;
  next[std::string(name)] = bytes;
  std::swap(values_, next);
  if (!WriteFile()) {
    std::swap(values_, next);  // the file still holds the old values
    return false;
  }
  unreadable_ = false;
  return true;
}

void FileSettingsStore::CloseKey() { open_ = false; }

void FileSettingsStore::BeginBatch() { batch_ = SettingsBatch{}; }

void FileSettingsStore::CancelBatch() { batch_.reset(); }

bool FileSettingsStore::CommitBatch() {
  if (!batch_) return false;
  const SettingsBatch writes = std::move(*batch_);
  batch_.reset();
  if (!open_ || !writable_) return false;
  SettingsValues next = values_;
  for (const auto& [name, bytes] : writes) next[name] = bytes;
  std::swap(values_, next);
  if (!WriteFile()) {
    std::swap(values_, next);  // the file still holds the old values
    return false;
  }
  unreadable_ = false;
  return true;
}

bool FileSettingsStore::WriteFile() const {
  const std::size_t slash = path_.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : path_.substr(0, slash);
  if (!MakeFolders(dir)) return false;
  std::string temp = path_ + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  const bool written = WriteAll(fd, FormatSettingsText(values_)) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temp.c_str(), path_.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace platform
