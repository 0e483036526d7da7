#pragma once
// The computer's local time of a universal instant, and the texts of the
// phase and season event times.

#include <optional>
#include <string>

#include "platform/SystemZone.h"
#include "platform/TimeRecords.h"
#include "report/PlaceClock.h"
#include "report/StringTable.h"

namespace report {

// Converts a universal time to local time under the rules of `zone`, with the
// same contract as the platform's conversion: non-zero on success, 0 on
// failure (a universal year of 1600 or earlier, a local time before 1601, a
// record that cannot be read). Yearly rules are placed in the universal
// instant's year, and their wall-clock times are compared with the universal
// instant as if they were universal. A daylight rule later in the year than
// the standard rule is a southern zone. `zone` is not changed.
int UtcToZoneLocal(const platform::TIME_ZONE_INFORMATION& zone, const platform::SYSTEMTIME& universal,
                   platform::SYSTEMTIME& local);

// The computer's local time of a Julian date (UT): the system's conversion
// for `zone`, then UtcToZoneLocal; nullopt when both fail (and for an instant
// whose year a date-time record cannot hold).
std::optional<platform::SYSTEMTIME> LocalTimeOfInstant(double jd,
                                                       const platform::TIME_ZONE_INFORMATION& zone,
                                                       platform::SystemZone& system);

// "%02d:%02d  %2d %s %d": hour, minute (seconds rounded into the time, then
// dropped), day, month name, year of a Julian date that is already local.
std::string FormatLocalEventTime(TextRing& ring, double jd);

// "%02d:%02d UTC %2d %s %d": the same for a universal Julian date.
std::string FormatUtcEventTime(TextRing& ring, double jd);

// FormatLocalEventTime's text of the universal instant `jd` read on the
// place's clock at that instant (seconds dropped).
std::string FormatPlaceEventTime(TextRing& ring, const PlaceClock& clock, double jd);

// `jd` (UT) as a Julian date on the place's clock at that instant (its
// offset in whole minutes, as every text of ours writes it).
double PlaceLocalJulian(const PlaceClock& clock, double jd);

}  // namespace report
