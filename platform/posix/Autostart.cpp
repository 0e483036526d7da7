#include "platform/Autostart.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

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

bool MakeDirectory(const std::string& dir) {
  return mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

}  // namespace

std::string AutostartEntryText(std::string_view programPath) {
  std::string text;
  text += "[Desktop Entry]\n";
  text += "Type=Application\n";
  text += "Name=Quillet\n";
  text += "Comment=The Moon's phase in the notification area\n";
  text += "Exec=" + QuotedExec(programPath) + "\n";
  text += "Icon=quillet\n";
  text += "Terminal=false\n";
  text += "X-GNOME-Autostart-enabled=true\n";
  return text;
}

AutostartOutcome EnsureAutostartEntry(const std::string& configDir, std::string_view programPath) {
  if (configDir.empty() || programPath.empty()) return AutostartOutcome::kFailed;
  const std::string dir = configDir + "/autostart";
  const std::string path = dir + "/" + std::string(kAutostartName) + ".desktop";
  const std::string wanted = AutostartEntryText(programPath);

  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::ostringstream current;
      current << in.rdbuf();
      if (current.str() == wanted) return AutostartOutcome::kUnchanged;
      if (SwitchedOff(current.str())) return AutostartOutcome::kSwitchedOff;
    }
  }
  if (!MakeDirectory(configDir) || !MakeDirectory(dir)) return AutostartOutcome::kFailed;

  const std::string temp = path + ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << wanted;
    out.flush();
    if (!out) {
      std::remove(temp.c_str());
      return AutostartOutcome::kFailed;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return AutostartOutcome::kFailed;
  }
  return AutostartOutcome::kWritten;
}

}  // namespace platform
