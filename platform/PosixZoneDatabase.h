#pragma once
// The time-zone database of a POSIX system: the compiled zone files under
// TZDIR, or /usr/share/zoneinfo when TZDIR is unset.

#include <optional>
#include <string>

#include "platform/ZoneDatabase.h"

namespace platform {

// $TZDIR when set, else /usr/share/zoneinfo.
std::string ZoneFileDirectory();

// The contents of the file at `path` when it is a regular file of at most
// 1 MiB (never waits on a FIFO, never reads a device); nullopt otherwise.
std::optional<std::string> ReadZoneFileAt(const std::string& path);

// The tzdata release of the zone files in `directory` ("2026f"): the line of
// its +VERSION file, else the first line of its tzdata.zi ("# version
// 2026f"); nullopt when neither names one (files read through the bounded
// reader, never more than 1 MiB).
std::optional<std::string> ZoneDatabaseVersion(const std::string& directory);

class PosixZoneDatabase final : public ZoneDatabase {
 public:
  std::optional<std::string> ReadZoneFile(std::string_view ianaName) override;
};

}  // namespace platform
