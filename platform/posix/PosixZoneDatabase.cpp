#include "platform/PosixZoneDatabase.h"

#include <cstdlib>
#include <fstream>

namespace platform {
namespace {

constexpr std::size_t kMaxZoneFileBytes = 1 << 20;
constexpr const char* kDefaultZoneDir = "/usr/share/zoneinfo";

}  // namespace

std::optional<std::string> PosixZoneDatabase::ReadZoneFile(std::string_view ianaName) {
  if (!IsZoneName(ianaName)) return std::nullopt;
  const char* dir = std::getenv("TZDIR");
  const std::string path =
      std::string(dir != nullptr && dir[0] != '\0' ? dir : kDefaultZoneDir) + "/" +
      std::string(ianaName);
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string contents;
  char buffer[4096];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    contents.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (contents.size() > kMaxZoneFileBytes) return std::nullopt;
  }
  if (contents.compare(0, 4, "TZif") != 0) return std::nullopt;  // a folder, or not a zone file
  return contents;
}

}  // namespace platform
