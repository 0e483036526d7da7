#pragma once
// Row texts and their number formats. Numbers always use "." as the decimal
// separator: the program never sets a numeric locale other than "C".

#include <string>
#include <string_view>

#include "astro/RiseSet.h"

#include "report/StringTable.h"

namespace report {

// Marker texts of the rise/transit/set outcome codes.
inline constexpr double kNeverReaches = astro::kNeverReaches;  // shown "-----"
inline constexpr double kStaysAbove = astro::kStaysAbove;      // shown "****"
inline constexpr double kDidNotSettle = astro::kDidNotSettle;  // shown "-" (any value above 99)

inline constexpr double kKmToEarthRadii = 0.00015678502891115933;  // 1 / 6378.16 km

// Clock time of day for universal hours (possibly outside 0 ... 24) shown on
// the observer's zone clock: "6:05", "25:10", "-0:30"; or a marker text.
std::string FormatClockHours(double hours, double zoneHours);

// " : : Waxing Crescent : :" and the others, by whole days of the age.
// blueMoon picks the blue-moon text on the full-moon day.
const char* PhaseName(int wholeDays, bool blueMoon);

// "%02d:%02d:%02d %2d %s %d": the clock rows 1 and 2.
std::string FormatClockRow(TextRing& ring, int hour, int minute, int second, int day, int month,
                           int year);

// Row 2 on the place's own clock: "%02d:%02d:%02d %s %2d %s %d", the
// clock's label after the time as the universal event times put "UTC".
std::string FormatClockRow(TextRing& ring, int hour, int minute, int second, int day, int month,
                           int year, std::string_view clockLabel);

// Row 4: "%02d %s, %02d %s, %02d %s" of the age split.
std::string FormatAgeRow(TextRing& ring, int days, int hours, int minutes);

// Row 5: the illuminated percentage and the phase name; three decimals on the
// full-moon day, four otherwise.
std::string FormatPhaseRow(double illuminatedFraction, int wholeDays, bool blueMoon);

// Row 7: "%.5f degrees." of the phase fraction x 360.
std::string FormatSolunarRow(double phaseFraction);

// Row 8: "%ld kilometers, %.1f Earth radii."
std::string FormatDistanceRow(double distanceKm);

}  // namespace report
