#pragma once
// The system's time-zone database: the compiled zone file of an IANA zone
// name, where the system has one. The place's clock reads its history from
// it; without a database (as on Windows) it keeps to the rule embedded in
// the city table.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class ZoneDatabase {
 public:
  virtual ~ZoneDatabase() = default;
  // The contents of the zone file of `ianaName` ("Europe/Berlin"); nullopt
  // when there is no database, no such zone, or the name is not a plain
  // zone name (letters, digits, "/", "_", "+", "-"; no "..", no leading "/").
  virtual std::optional<std::string> ReadZoneFile(std::string_view ianaName) = 0;
};

// No database: every zone comes from its rule.
class NoZoneDatabase final : public ZoneDatabase {
 public:
  std::optional<std::string> ReadZoneFile(std::string_view) override { return std::nullopt; }
};

// True for a plain IANA zone name as described above.
bool IsZoneName(std::string_view name);

}  // namespace platform
