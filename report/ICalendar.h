#pragma once
// The calendar export: an iCalendar (RFC 5545) file of the Moon's phases,
// the equinoxes and solstices, and optionally every rise and set of the Sun
// and the Moon, for one place over a range of its local dates. The desktop
// program's File menu and the terminal's --ics write the same text.

#include <string>
#include <string_view>

#include "location/ObserverLocation.h"
#include "report/Almanac.h"
#include "report/PlaceClock.h"

namespace report {

struct CalendarCounts {
  int phases = 0;
  int seasons = 0;
  int riseSet = 0;
};

// The calendar text: CRLF line ends, lines folded at 75 octets (never inside
// a UTF-8 character), PRODID, VERSION:2.0, CALSCALE:GREGORIAN; each event a
// VEVENT with a UID that depends only on the place and the event (so a
// second import updates instead of duplicating), DTSTAMP `stampJd`, DTSTART
// in UTC and no DTEND (an instant), TRANSP:TRANSPARENT and CATEGORIES. `version` goes
// into PRODID. `counts`, when given, receives the number of events of each
// kind.
std::string WriteICalendar(const PlaceClock& clock, const location::ObserverLocation& place,
                           const AlmanacRange& range, bool riseSet, double stampJd,
                           std::string_view version, CalendarCounts* counts = nullptr);

// The calendar of the next twelve months from the local date of `nowJd` on
// the place's clock: what the desktop program's Export Calendar writes.
std::string WriteTwelveMonthCalendar(const PlaceClock& clock,
                                     const location::ObserverLocation& place, double nowJd,
                                     std::string_view version);

// A TEXT value escaped as iCalendar wants it: backslash, semicolon and comma
// escaped, newlines as \n, other control characters (C1 too) dropped, bytes
// that are not UTF-8 as U+FFFD.
std::string EscapeText(std::string_view text);

// A content line folded at 75 octets, with CRLF after each part.
std::string FoldLine(std::string_view line);

}  // namespace report
