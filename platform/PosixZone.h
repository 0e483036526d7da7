#pragma once
// The computer's zone from the system's time-zone database. The zone is the
// one the process's TZ names (read again on every call): a zone file name
// ("Europe/Berlin", ":Europe/Berlin", an absolute path), a POSIX rule string
// ("EST5EDT,M3.2.0,M11.1.0", "<+0530>-5:30"), or, with TZ unset, the zone of
// /etc/localtime.

#include <optional>
#include <string>

#include "platform/SystemZone.h"
#include "platform/ZoneRules.h"

namespace platform {

class PosixZone final : public SystemZone {
 public:
  // The yearly rules are those in force now: the POSIX rule string at the end
  // of the zone file (or TZ itself). wMonth 0 for a zone without daylight
  // saving. A transition time outside 0 ... 24 hours moves to the weekday it
  // falls on, keeping the week.
  std::uint32_t GetTimeZoneInformation(TIME_ZONE_INFORMATION& tzi) override;
  // By the database's full history (localtime_r); the record passed is not
  // used. Fails for universal years 1600 and earlier and for local times
  // outside the file-time years 1601 ... 30827.
  bool SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION& tzi, const SYSTEMTIME& universal,
                                       SYSTEMTIME& local) override;
};

}  // namespace platform
