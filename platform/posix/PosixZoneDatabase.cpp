#include "platform/PosixZoneDatabase.h"

#include <cstdlib>

#include "platform/BoundedRead.h"

namespace platform {
namespace {

constexpr std::size_t kMaxZoneFileBytes = 1 << 20;
constexpr const char* kDefaultZoneDir = "/usr/share/zoneinfo";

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

std::optional<std::string> PosixZoneDatabase::ReadZoneFile(std::string_view ianaName) {
  if (!IsZoneName(ianaName)) return std::nullopt;
  std::optional<std::string> contents =
      ReadZoneFileAt(ZoneFileDirectory() + "/" + std::string(ianaName));
  if (!contents || contents->compare(0, 4, "TZif") != 0) return std::nullopt;  // not a zone file
  return contents;
}

}  // namespace platform
