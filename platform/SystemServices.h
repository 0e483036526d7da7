#pragma once
// The services of the operating system we are built for, for the front ends
// that do not care which: the computer's time zone (the zone database on
// POSIX, the system's zone record on Windows) and the user's settings store
// (the settings file; the registry key on Windows).

#include <memory>
#include <string>

#include "platform/SettingsStore.h"
#include "platform/SystemZone.h"

namespace platform {

std::unique_ptr<SystemZone> NewSystemZone();

// The user's settings store. `readOnly`: opening it creates nothing (a
// caller that only reads also wraps it in ReadOnlySettings, which refuses
// every write).
std::unique_ptr<SettingsStore> NewUserSettingsStore(bool readOnly);

}  // namespace platform
