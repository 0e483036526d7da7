#pragma once
// The 33 time zones a user-defined place chooses from, in list order (the
// row index is what the settings store as "tzindex").

#include <array>

#include "location/CityRecord.h"

namespace location {

// hours (added to local time to give UT; a label "UTC+5" has -5.0), label.
inline constexpr std::array<TimeZoneEntry, 33> kTimeZoneTable{{
    {-13.0, " UTC+13"},
    {-12.0, " UTC+12"},
    {-11.0, " UTC+11"},
    {-10.0, " UTC+10"},
    {-9.5, " UTC+9:30"},
    {-9.0, " UTC+9"},
    {-8.0, " UTC+8"},
    {-7.0, " UTC+7"},
    {-6.5, " UTC+6:30"},
    {-6.0, " UTC+6"},
    {-5.75, " UTC+5:45"},
    {-5.5, " UTC+5:30"},
    {-5.0, " UTC+5"},
    {-4.5, " UTC+4:30"},
    {-4.0, " UTC+4"},
    {-3.5, " UTC+3:30"},
    {-3.0, " UTC+3"},
    {-2.0, " UTC+2"},
    {-1.0, " UTC+1"},
    {0.0, " UTC (GMT)"},
    {1.0, " UTC-1"},
    {2.0, " UTC-2"},
    {3.0, " UTC-3 (Greenland)"},
    {3.5, " UTC-3:30 (Newfoundland)"},
    {4.0, " UTC-4 (Atlantic)"},
    {5.0, " UTC-5 (Eastern)"},
    {6.0, " UTC-6 (Central)"},
    {7.0, " UTC-7 (Mountain)"},
    {8.0, " UTC-8 (Pacific)"},
    {9.0, " UTC-9 (Alaska)"},
    {10.0, " UTC-10(Hawaii-Aleutian)"},
    {11.0, " UTC-11(Samoa)"},
    {12.0, " UTC-12"},
}};

}  // namespace location
