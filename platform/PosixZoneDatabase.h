#pragma once
// The time-zone database of a POSIX system: the compiled zone files under
// TZDIR, or /usr/share/zoneinfo when TZDIR is unset.

#include "platform/ZoneDatabase.h"

namespace platform {

class PosixZoneDatabase final : public ZoneDatabase {
 public:
  std::optional<std::string> ReadZoneFile(std::string_view ianaName) override;
};

}  // namespace platform
