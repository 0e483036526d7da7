#pragma once
// The services of the operating system we are built for, for the front ends
// that do not care which: the computer's time zone (the zone database on
// POSIX, the system's zone record on Windows) and the user's settings store
// (the settings file; the registry key on Windows).

#include <memory>
#include <string>

#include "platform/SettingsStore.h"
#include "platform/SystemZone.h"
#include "platform/ZoneDatabase.h"

namespace platform {

std::unique_ptr<SystemZone> NewSystemZone();

// The system's zone files (none on Windows: zones come from their rules).
std::unique_ptr<ZoneDatabase> NewZoneDatabase();

// Makes `tz` (a TZ value: a zone name where there is a database, or a POSIX
// rule string) the computer's zone for the rest of this process: TZ on POSIX;
// on Windows the rules record parsed from the rule, which the zones of
// NewSystemZone then report in place of the system's. False when it cannot.
bool SetProcessZone(const std::string& tz);

// To be called first thing, before anything reads the computer's zone: the
// C library opens a file-valued TZ (":/path", a path, a name under TZDIR)
// or /etc/localtime with a blocking open, so a FIFO there would hang the
// program before it can even take a signal. When that file is there but is
// not a readable regular file, the process's zone becomes UTC and the
// answer says why (one line for standard error, without a program name);
// otherwise "" and nothing changes. (Nothing to do on Windows.)
std::string GuardProcessZone();

// The user's settings store. `readOnly`: opening it creates nothing (a
// caller that only reads also wraps it in ReadOnlySettings, which refuses
// every write).
std::unique_ptr<SettingsStore> NewUserSettingsStore(bool readOnly);

}  // namespace platform
