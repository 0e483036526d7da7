#include "platform/SystemServices.h"

#include "platform/RegistrySettingsStore.h"
#include "platform/Win32Zone.h"

namespace platform {

std::unique_ptr<SystemZone> NewSystemZone() { return std::make_unique<Win32Zone>(); }

// The program's key under HKEY_CURRENT_USER; the defined place's name
// ("CITY") is its one text value.
std::unique_ptr<SettingsStore> NewUserSettingsStore(bool readOnly) {
  return std::make_unique<RegistrySettingsStore>(std::string(kSettingsKeyPath), readOnly,
                                                 std::vector<std::string>{"CITY"});
}

}  // namespace platform
