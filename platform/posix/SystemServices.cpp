#include "platform/SystemServices.h"

#include "platform/BoundedRead.h"
#include "platform/FileSettingsStore.h"
#include "platform/PosixZone.h"
#include "platform/PosixZoneDatabase.h"

#include <stdlib.h>

#include <cstdlib>
#include <time.h>

namespace platform {

std::unique_ptr<SystemZone> NewSystemZone() { return std::make_unique<PosixZone>(); }

std::unique_ptr<ZoneDatabase> NewZoneDatabase() { return std::make_unique<PosixZoneDatabase>(); }

bool SetProcessZone(const std::string& tz) {
  if (setenv("TZ", tz.c_str(), 1) != 0) return false;
  tzset();
  return true;
}

std::string GuardProcessZone() {
  const char* tz = std::getenv("TZ");
  std::string path = "/etc/localtime";
  if (tz != nullptr) {
    std::string name(tz);
    if (!name.empty() && name[0] == ':') name.erase(0, 1);
    if (name.empty()) return {};  // universal time, no file
    path = name[0] == '/' ? name : ZoneFileDirectory() + "/" + name;
  }
  std::string contents;
  if (ReadBoundedFile(path, std::size_t{1} << 20, contents) != BoundedReadResult::kUnreadable)
    return {};  // a zone file, or no file (a rule such as CET-1CEST, or UTC)
  setenv("TZ", "UTC0", 1);
  tzset();
  return (tz != nullptr ? "TZ names '" : "the zone file '") + path +
         "', which is not a readable regular file; the computer's zone is UTC for this run";
}

// Opening the settings file creates nothing either way; only a write does.
std::unique_ptr<SettingsStore> NewUserSettingsStore(bool /*readOnly*/) {
  return std::make_unique<FileSettingsStore>(DefaultSettingsPath());
}

}  // namespace platform
