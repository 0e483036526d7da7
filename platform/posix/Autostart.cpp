#include "platform/Autostart.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/BoundedRead.h"

namespace platform {

std::string ModulePath() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return std::string(buffer, static_cast<std::size_t>(n));
}

namespace {

// Exec quoting: the path in double quotes with ", `, $ and \ escaped by a
// backslash, '%' doubled; then the entry format's own escape of '\'.
std::string QuotedExec(std::string_view path) {
  std::string argument = "\"";
  for (const char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') argument += '\\';
    if (c == '%') argument += '%';
    argument += c;
  }
  argument += '"';
  std::string value;
  for (const char c : argument) {
    if (c == '\\') value += '\\';
    value += c;
  }
  return value;
}

// A string value of the entry format: '\\' escaped (the path has no
// newline, tab or other control character: AutostartPathAllowed).
std::string EscapedValue(std::string_view path) {
  std::string value;
  for (const char c : path) {
    if (c == '\\') value += '\\';
    value += c;
  }
  return value;
}

// The entry carries one of the keys with which desktops switch it off.
bool SwitchedOff(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "Hidden=true" || line == "X-GNOME-Autostart-enabled=false") return true;
  }
  return false;
}

bool MakeDirectory(const std::string& dir) { return mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST; }

// Writes all of `text` to `fd`.
bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string EntryPath(const std::string& configDir, std::string_view name = kAutostartName) {
  return configDir + "/autostart/" + std::string(name) + ".desktop";
}

// The entry's Exec or TryExec line names `programPath` as we write it.
bool NamesProgram(const std::string& text, std::string_view programPath) {
  const std::string exec = "Exec=" + QuotedExec(programPath);
  const std::string tryExec = "TryExec=" + EscapedValue(programPath);
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == exec || line == tryExec) return true;
  }
  return false;
}

// Writes the entry through a temporary file and a rename.
bool WriteEntry(const std::string& configDir, const std::string& text) {
  const std::string dir = configDir + "/autostart";
  const std::string path = EntryPath(configDir);
  if (!MakeDirectory(configDir) || !MakeDirectory(dir)) return false;
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  const bool written = ::fchmod(fd, 0644) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

AutostartState ReadAutostartState(const std::string& configDir) {
  if (configDir.empty()) return AutostartState::kMissing;
  std::string current;
  if (ReadBoundedFile(EntryPath(configDir), kMaxAutostartEntryBytes, current) !=
      BoundedReadResult::kRead)
    return AutostartState::kMissing;
  return SwitchedOff(current) ? AutostartState::kSwitchedOff : AutostartState::kEnabled;
}

bool SetAutostartEnabled(const std::string& configDir, std::string_view programPath, bool enabled) {
  if (configDir.empty() || programPath.empty() || !AutostartPathAllowed(programPath)) return false;
  std::string text = AutostartEntryText(programPath);
  if (!enabled) text += "Hidden=true\n";
  return WriteEntry(configDir, text);
}

bool AutostartPathAllowed(std::string_view path) {
  for (std::size_t i = 0; i < path.size();) {
    const auto c = static_cast<unsigned char>(path[i]);
    if (c < 0x20 || c == 0x7f) return false;  // C0 controls, newline included, and DEL
    if (c < 0x80) {
      ++i;
      continue;
    }
    // A UTF-8 sequence: the length its lead byte gives, continuation bytes,
    // shortest form, no surrogates, at most U+10FFFF, and no C1 control.
    const int length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 0;
    if (length == 0 || c > 0xf4 || i + static_cast<std::size_t>(length) > path.size()) return false;
    std::uint32_t code = c & (0x7f >> length);
    for (int k = 1; k < length; ++k) {
      const auto cc = static_cast<unsigned char>(path[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xc0) != 0x80) return false;
      code = code << 6 | (cc & 0x3f);
    }
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) ||
        (code >= 0x80 && code <= 0x9f))
      return false;
    i += static_cast<std::size_t>(length);
  }
  return true;
}

std::string AutostartEntryText(std::string_view programPath) {
  std::string text;
  text += "[Desktop Entry]\n";
  text += "Type=Application\n";
  text += "Name=Quillet\n";
  text += "Comment=The Moon's phase in the notification area\n";
  text += "Exec=" + QuotedExec(programPath) + "\n";
  // Once the program is gone (the package removed), desktops skip the entry
  // instead of running a missing program at every login.
  text += "TryExec=" + EscapedValue(programPath) + "\n";
  text += "Icon=quillet\n";
  text += "Terminal=false\n";
  text += "X-GNOME-Autostart-enabled=true\n";
  return text;
}

OldEntryOutcome MoveOldAutostartEntry(const std::string& configDir, std::string_view programPath) {
  if (configDir.empty()) return OldEntryOutcome::kNone;
  const std::string old = EntryPath(configDir, kOldAutostartName);
  std::string text;
  switch (ReadBoundedFile(old, kMaxAutostartEntryBytes, text)) {
    case BoundedReadResult::kAbsent: return OldEntryOutcome::kNone;
    case BoundedReadResult::kUnreadable: return OldEntryOutcome::kForeign;
    case BoundedReadResult::kRead: break;
  }
  if (programPath.empty() || !AutostartPathAllowed(programPath) || !NamesProgram(text, programPath))
    return OldEntryOutcome::kForeign;
  std::string present;
  const bool newThere = ReadBoundedFile(EntryPath(configDir), kMaxAutostartEntryBytes, present) ==
                        BoundedReadResult::kRead;
  if (!newThere && !SetAutostartEnabled(configDir, programPath, !SwitchedOff(text)))
    return OldEntryOutcome::kFailed;
  return std::remove(old.c_str()) == 0 ? OldEntryOutcome::kMoved : OldEntryOutcome::kFailed;
}

AutostartOutcome EnsureAutostartEntry(const std::string& configDir, std::string_view programPath) {
  if (configDir.empty() || programPath.empty() || !AutostartPathAllowed(programPath))
    return AutostartOutcome::kFailed;
  const std::string path = EntryPath(configDir);
  const std::string wanted = AutostartEntryText(programPath);

  // An entry that is not a regular file (a FIFO, a link to /dev/zero) or is
  // too large to be one of ours is read as different: it is replaced, never
  // read without bound or waited on.
  std::string current;
  if (ReadBoundedFile(path, kMaxAutostartEntryBytes, current) == BoundedReadResult::kRead) {
    if (current == wanted) return AutostartOutcome::kUnchanged;
    if (SwitchedOff(current)) return AutostartOutcome::kSwitchedOff;
  }
  if (!WriteEntry(configDir, wanted)) return AutostartOutcome::kFailed;
  return AutostartOutcome::kWritten;
}

}  // namespace platform
