#pragma once
// Portable readers of zone rules: POSIX TZ rule strings and the rule string
// at the end of a compiled zone file.

#include <optional>
#include <string>

#include "platform/SystemZone.h"

namespace platform {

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
