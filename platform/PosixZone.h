#pragma once
// The computer's zone from the system's time-zone database. The zone is the
// one the process's TZ names (read again on every call): a zone file name
// ("Europe/Berlin", ":Europe/Berlin", an absolute path), a POSIX rule string
// ("EST5EDT,M3.2.0,M11.1.0", "<+0530>-5:30"), or, with TZ unset, the zone of
// /etc/localtime.

#include <optional>
#include <string>

#include "platform/SystemZone.h"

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
  bool SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION& tzi,
                                       const SYSTEMTIME& universal, SYSTEMTIME& local) override;
};

// Parses a POSIX TZ rule string into a rules record; nullopt when it cannot
// be read. `year` places day-of-year rules (Jn, n), which become absolute
// dates of that year. A daylight name without rules takes the rules
// M3.2.0,M11.1.0.
std::optional<TIME_ZONE_INFORMATION> ParsePosixZoneRule(const std::string& rule, int year);

// The POSIX rule string at the end of a zone file's contents (version 2 and
// later); nullopt when the contents are not such a file. The string may be
// empty.
std::optional<std::string> ZoneFileFooter(const std::string& contents);

}  // namespace platform
