#include "platform/SystemServices.h"

#include "platform/FileSettingsStore.h"
#include "platform/PosixZone.h"

namespace platform {

std::unique_ptr<SystemZone> NewSystemZone() { return std::make_unique<PosixZone>(); }

// Opening the settings file creates nothing either way; only a write does.
std::unique_ptr<SettingsStore> NewUserSettingsStore(bool /*readOnly*/) {
  return std::make_unique<FileSettingsStore>(DefaultSettingsPath());
}

}  // namespace platform
