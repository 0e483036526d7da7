#pragma once
// The calendar export: an iCalendar (RFC 5545) file of the Moon's phases,
// the equinoxes and solstices, and optionally every rise and set of the Sun
// and the Moon, for one place over a range of its local dates. The desktop
// program's File menu and the terminal's --ics write the same text.

#include <string>
#include <string_view>
#include <vector>

#include "almanac/Almanac.h"
#include "location/ObserverLocation.h"
#include "report/PlaceClock.h"

namespace report {

struct CalendarCounts {
  int phases = 0;
  int seasons = 0;
  int riseSet = 0;
  int sky = 0;       // the extras' events (eclipses, apsides)
  int sunHours = 0;  // golden and blue hours
  int twilight = 0;  // dawns and dusks
};

// The longest reminder a calendar's events take before their start,
// minutes: a week.
inline constexpr int kMaxAlarmMinutes = 7 * 24 * 60;

// What a calendar holds beyond the phases, the seasons and the eclipses
// seen from the place.
struct CalendarContent {
  bool riseSet = false;   // every rise and set of the Sun and the Moon
  bool apsides = false;   // the perigees and apogees
  bool sunHours = false;  // the morning and evening golden and blue hours, start to end
  bool twilight = false;  // civil, nautical and astronomical dawn and dusk, as instants
  // A reminder (VALARM) this many minutes before every event's start,
  // 1 ... kMaxAlarmMinutes; 0 for none.
  int alarmMinutes = 0;
};

// The TRIGGER value of a reminder `minutes` before the start: "-PT30M",
// "-PT2H" for whole hours, "-P1D" for whole days (1 ... kMaxAlarmMinutes).
std::string AlarmTrigger(int minutes);

// Events from elsewhere the calendar adds: spans with a real duration (the
// eclipses seen from the place), instants (perigee and apogee), and the
// full moons to mark as supermoons.
struct CalendarExtras {
  struct Entry {
    std::string uid;  // the event's part of the UID; the place's is added
    std::string summary, description, category;
    double startJd = 0.0, endJd = 0.0;  // UT; equal for an instant
  };
  std::vector<Entry> entries;
  // A full moon within a day of one of these gets its distance in the
  // description (with the mark) and " (supermoon)" after its name.
  struct FullMoon {
    double jd = 0.0;
    double distanceKm = 0.0;
    bool supermoon = false, micromoon = false;
  };
  std::vector<FullMoon> fullMoons;
};

// The calendar text: CRLF line ends, lines folded at 75 octets (never inside
// a UTF-8 character), PRODID, VERSION:2.0, CALSCALE:GREGORIAN; each event a
// VEVENT with a UID that depends only on the place and the event (so a
// second import updates instead of duplicating), DTSTAMP `stampJd`, DTSTART
// in UTC and no DTEND (an instant), TRANSP:TRANSPARENT and CATEGORIES. `version` goes
// into PRODID. `counts`, when given, receives the number of events of each
// kind; `extras`, when given, adds its events (an extra span's DTEND is its
// end) and marks the supermoons.
//
// With `content.sunHours` each local day's morning and evening blue hour
// (the Sun's centre between -8 and -4 degrees) and golden hour (-4 to +6)
// are events from their start to their end (an hour that spans local
// midnight belongs to the day it starts in; one that has not ended by the
// end of the next local day is written as its start alone); with
// `content.twilight` the dawn and dusk of each twilight (-6, -12, -18
// degrees) are instants. A day without one of them writes nothing for it.
// With `content.alarmMinutes` every event gets a VALARM: ACTION:DISPLAY,
// its summary as DESCRIPTION, TRIGGER AlarmTrigger(minutes) before its start.
std::string WriteICalendar(const PlaceClock& clock, const location::ObserverLocation& place,
                           const AlmanacRange& range, const CalendarContent& content, double stampJd,
                           std::string_view version, CalendarCounts* counts = nullptr,
                           const CalendarExtras* extras = nullptr);
// The same with only the rises and sets to choose.
inline std::string WriteICalendar(const PlaceClock& clock, const location::ObserverLocation& place,
                                  const AlmanacRange& range, bool riseSet, double stampJd,
                                  std::string_view version, CalendarCounts* counts = nullptr,
                                  const CalendarExtras* extras = nullptr) {
  CalendarContent content;
  content.riseSet = riseSet;
  return WriteICalendar(clock, place, range, content, stampJd, version, counts, extras);
}

// What a calendar adds from the sky events of [fromJd, toJd)
// (almanac/SkyEvents.h): the eclipses seen from the place as spans from the
// first to the last contact seen here, the full moons' distances and
// supermoon marks (where the precise model joins the almanac's full moon),
// and with `apsides` the perigees and apogees.
CalendarExtras CalendarExtrasBetween(double fromJd, double toJd, const location::ObserverLocation& place,
                                     const PlaceClock& clock, bool apsides);

// The one calendar writer of the program: the phases and seasons of the
// range with the extras of CalendarExtrasBetween (and every rise and set
// with `riseSet`). The terminal's --ics and Export Calendar in both
// windows write this text.
std::string WriteCalendar(const PlaceClock& clock, const location::ObserverLocation& place,
                          const AlmanacRange& range, const CalendarContent& content, double stampJd,
                          std::string_view version, CalendarCounts* counts = nullptr);
inline std::string WriteCalendar(const PlaceClock& clock, const location::ObserverLocation& place,
                                 const AlmanacRange& range, bool riseSet, bool apsides, double stampJd,
                                 std::string_view version, CalendarCounts* counts = nullptr) {
  CalendarContent content;
  content.riseSet = riseSet;
  content.apsides = apsides;
  return WriteCalendar(clock, place, range, content, stampJd, version, counts);
}

// What Export Calendar asks before the file name: the next twelve months
// from the start date (the default) or one whole year, whether to add
// every day's rises and sets, golden and blue hours and twilights, and a
// reminder before each event.
struct CalendarChoice {
  bool wholeYear = false;
  int year = 0;  // the year when wholeYear; by default the start date's
  bool riseSet = false;
  bool sunHours = false;
  bool twilight = false;
  int alarmMinutes = 0;  // 0: no reminder
};
inline constexpr int kCalendarFirstYear = 1600;  // the years the dialog offers
inline constexpr int kCalendarLastYear = 2400;

// The choice a dialog opens with: twelve months, the year of the start
// instant's local date, no rises and sets, no Sun hours, no twilights, no
// reminder.
CalendarChoice DefaultCalendarChoice(const PlaceClock& clock, double fromJd);

// The calendar of `choice` (twelve months from the local date of `fromJd`,
// or the chosen year), stamped `stampJd`: what Export Calendar writes
// (WriteCalendar, as --ics for the same range, without the apsides).
std::string WriteChosenCalendar(const PlaceClock& clock, const location::ObserverLocation& place,
                                const CalendarChoice& choice, double fromJd, double stampJd,
                                std::string_view version);

// The instant whose local date Export Calendar starts from: the shown one
// in simulated mode (paused, set or fast forward), else `nowJd`.
inline double CalendarStartJd(bool live, double displayInstant, double nowJd) {
  return live ? nowJd : displayInstant;
}

// A TEXT value escaped as iCalendar wants it: backslash, semicolon and comma
// escaped, newlines as \n, other control characters (C1 too) dropped, bytes
// that are not UTF-8 as U+FFFD.
std::string EscapeText(std::string_view text);

// A content line folded at 75 octets, with CRLF after each part.
std::string FoldLine(std::string_view line);

}  // namespace report
