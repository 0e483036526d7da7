#include "platform/PosixZoneDatabase.h"

#include <cstdlib>
#include <string_view>

#include "platform/BoundedRead.h"

namespace platform {
namespace {

constexpr std::size_t kMaxZoneFileBytes = 1 << 20;
constexpr const char* kDefaultZoneDir = "/usr/share/zoneinfo";

// "2026f": letters and digits, at most 16.
bool IsReleaseName(std::string_view text) {
  if (text.empty() || text.size() > 16) return false;
  for (const char c : text) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

// The first line of `text`, without its line end.
std::string_view FirstLine(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

std::string ZoneFileDirectory() {
  const char* dir = std::getenv("TZDIR");
  return dir != nullptr && dir[0] != '\0' ? dir : kDefaultZoneDir;
}

std::optional<std::string> ReadZoneFileAt(const std::string& path) {
  std::string contents;
  if (ReadBoundedFile(path, kMaxZoneFileBytes, contents) != BoundedReadResult::kRead)
    return std::nullopt;
  return contents;
}

std::optional<std::string> ZoneDatabaseVersion(const std::string& directory) {
  std::string text;
  if (ReadBoundedFile(directory + "/+VERSION", kMaxZoneFileBytes, text) == BoundedReadResult::kRead) {
    const std::string_view line = FirstLine(text);
    if (IsReleaseName(line)) return std::string(line);
  }
  if (ReadBoundedFile(directory + "/tzdata.zi", kMaxZoneFileBytes, text) == BoundedReadResult::kRead) {
    constexpr std::string_view kPrefix = "# version ";
    const std::string_view line = FirstLine(text);
    if (line.substr(0, kPrefix.size()) == kPrefix && IsReleaseName(line.substr(kPrefix.size())))
      return std::string(line.substr(kPrefix.size()));
  }
  return std::nullopt;
}

std::optional<std::string> PosixZoneDatabase::ReadZoneFile(std::string_view ianaName) {
  if (!IsZoneName(ianaName)) return std::nullopt;
  std::optional<std::string> contents =
      ReadZoneFileAt(ZoneFileDirectory() + "/" + std::string(ianaName));
  if (!contents || contents->compare(0, 4, "TZif") != 0) return std::nullopt;  // not a zone file
  return contents;
}

}  // namespace platform
