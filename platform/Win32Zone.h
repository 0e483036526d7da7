#pragma once
// The computer's zone on Windows: the system's own zone record
// (GetTimeZoneInformation) and its conversion
// (SystemTimeToTzSpecificLocalTime), which applies the record's yearly rules
// to every year.

#include <string>

#include "platform/SystemZone.h"

namespace platform {

class Win32Zone final : public SystemZone {
 public:
  // From now on every Win32Zone of this process reports the record of the
  // POSIX rule string `rule` (this year's dates) instead of the system's,
  // with the state by that record's rules now. False, and nothing changed,
  // when the rule cannot be read. An empty rule goes back to the system's.
  static bool UseRuleForProcess(const std::string& rule);

  // The record and state the system reports; TIME_ZONE_ID_INVALID (and an
  // empty record) when it cannot.
  std::uint32_t GetTimeZoneInformation(TIME_ZONE_INFORMATION& tzi) override;
  // By the rules of `tzi`. Fails for universal years before 1601 and when
  // the system's conversion fails.
  bool SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION& tzi, const SYSTEMTIME& universal,
                                       SYSTEMTIME& local) override;
};

}  // namespace platform
