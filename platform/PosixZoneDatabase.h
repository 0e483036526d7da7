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

class PosixZoneDatabase final : public ZoneDatabase {
 public:
  std::optional<std::string> ReadZoneFile(std::string_view ianaName) override;
};

}  // namespace platform
