#include "platform/SystemServices.h"

#include "platform/FileSettingsStore.h"
#include "platform/PosixZone.h"
#include "platform/PosixZoneDatabase.h"

#include <stdlib.h>
#include <time.h>

namespace platform {

std::unique_ptr<SystemZone> NewSystemZone() { return std::make_unique<PosixZone>(); }

std::unique_ptr<ZoneDatabase> NewZoneDatabase() { return std::make_unique<PosixZoneDatabase>(); }

bool SetProcessZone(const std::string& tz) {
  if (setenv("TZ", tz.c_str(), 1) != 0) return false;
  tzset();
  return true;
}

// Opening the settings file creates nothing either way; only a write does.
std::unique_ptr<SettingsStore> NewUserSettingsStore(bool /*readOnly*/) {
  return std::make_unique<FileSettingsStore>(DefaultSettingsPath());
}

}  // namespace platform
