#pragma once
// The computer's time zone: its rules record and the conversion of a
// universal time to local time by the system's time-zone database.

#include <cstdint>

#include "platform/TimeRecords.h"

namespace platform {

struct FILETIME {
  std::uint32_t dwLowDateTime = 0;   // 100-nanosecond ticks since 1601-01-01, low half
  std::uint32_t dwHighDateTime = 0;  // high half
};

struct TIME_ZONE_INFORMATION {
  std::int32_t Bias = 0;          // minutes; local time = universal time - bias
  SYSTEMTIME StandardDate;        // wYear 0: yearly rule; wMonth 0: no daylight saving
  std::int32_t StandardBias = 0;  // minutes added to Bias in standard time
  SYSTEMTIME DaylightDate;
  std::int32_t DaylightBias = 0;  // minutes added to Bias in daylight time
};

inline constexpr std::uint32_t TIME_ZONE_ID_UNKNOWN = 0;
inline constexpr std::uint32_t TIME_ZONE_ID_STANDARD = 1;
inline constexpr std::uint32_t TIME_ZONE_ID_DAYLIGHT = 2;
inline constexpr std::uint32_t TIME_ZONE_ID_INVALID = 0xFFFFFFFFu;

class SystemZone {
 public:
  virtual ~SystemZone() = default;
  // Fills the rules record of the computer's zone; returns
  // TIME_ZONE_ID_DAYLIGHT while daylight time is in force now,
  // TIME_ZONE_ID_STANDARD otherwise, TIME_ZONE_ID_UNKNOWN for a zone without
  // daylight saving.
  virtual std::uint32_t GetTimeZoneInformation(TIME_ZONE_INFORMATION& tzi) = 0;
  // Converts a universal time to the computer's local time; false on failure
  // (always for universal years 1600 and earlier).
  virtual bool SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION& tzi,
                                               const SYSTEMTIME& universal, SYSTEMTIME& local) = 0;
};

// A zone for tests: answers with the record and state it was given; the
// conversion always fails (so callers fall back to their own rules).
class FakeZone final : public SystemZone {
 public:
  std::uint32_t GetTimeZoneInformation(TIME_ZONE_INFORMATION& out) override {
    out = tzi;
    return zoneId;
  }
  bool SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION&, const SYSTEMTIME&,
                                       SYSTEMTIME&) override {
    return false;
  }
  TIME_ZONE_INFORMATION tzi;
  std::uint32_t zoneId = TIME_ZONE_ID_UNKNOWN;
};

}  // namespace platform
