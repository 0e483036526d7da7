#include "platform/SystemServices.h"

#include "platform/RegistrySettingsStore.h"
#include "platform/Win32Zone.h"

namespace platform {

std::unique_ptr<SystemZone> NewSystemZone() { return std::make_unique<Win32Zone>(); }

std::unique_ptr<ZoneDatabase> NewZoneDatabase() { return std::make_unique<NoZoneDatabase>(); }

bool SetProcessZone(const std::string& tz) { return Win32Zone::UseRuleForProcess(tz); }

std::string GuardProcessZone() { return {}; }

// The program's key under HKEY_CURRENT_USER; the defined place's name
// ("CITY") is its one text value.
std::unique_ptr<SettingsStore> NewUserSettingsStore(bool readOnly) {
  return std::make_unique<RegistrySettingsStore>(std::string(kSettingsKeyPath), readOnly,
                                                 std::vector<std::string>{"CITY"});
}

}  // namespace platform
