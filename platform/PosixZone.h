#pragma once
// The computer's zone from the system's time-zone database (TZ honoured).

#include "platform/SystemZone.h"

namespace platform {

class PosixZone final : public SystemZone {
 public:
  std::uint32_t GetTimeZoneInformation(TIME_ZONE_INFORMATION& tzi) override;
  bool SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION& tzi,
                                       const SYSTEMTIME& universal, SYSTEMTIME& local) override;
};

}  // namespace platform
