#pragma once
// The sky events of a place over a span of time: the Moon's phases (with the
// full moon's distance and marks), the equinoxes and solstices, perigees and
// apogees, and the eclipses with their circumstances at the place. Every
// instant, distance and eclipse comes from the precise model of ephemeris/,
// never from the almanac's. The terminal (--events, --next, --ics) and the
// desktop shell (Coming Up, reminders) both list them from here.

#include <optional>
#include <string>
#include <vector>

#include "ephemeris/Events.h"
#include "location/ObserverLocation.h"
#include "report/PlaceClock.h"

namespace report {

struct SkyEntry {
  enum class Kind { Phase, Season, Perigee, Apogee, LunarEclipse, SolarEclipse } kind = Kind::Phase;
  double jd = 0.0;  // UT; greatest eclipse (global, for the Sun) or the instant
  int index = 0;    // the phase's quarter or the season
  double distanceKm = 0.0;
  bool supermoon = false, micromoon = false;
  std::optional<ephemeris::LunarEclipse> lunar;
  std::optional<ephemeris::SolarEclipse> solar;
};

// The observer of a place (its longitude is west positive, its height in feet).
ephemeris::Observer ObserverOf(const location::ObserverLocation& place);

// Every event with from <= jd < to (UT), in time order: phases, seasons,
// apsides and eclipses.
std::vector<SkyEntry> SkyEventsBetween(double fromJd, double toJd, const location::ObserverLocation& place);

// The precise model's full moon within a day of jd (an almanac full moon's),
// for its distance and marks.
std::optional<ephemeris::PhaseInstant> PreciseFullMoonNear(double jd);

// An eclipse any part of which is seen from the place.
bool SeenHere(const SkyEntry& e);

// "penumbral", "partial", "total"; "partial", "annular", "total", "hybrid".
const char* LunarEclipseTypeKey(ephemeris::LunarEclipseType t);
const char* SolarEclipseTypeKey(ephemeris::SolarEclipseType t);

// The key and the name ("lunar-eclipse", "Lunar eclipse").
std::string SkyEntryKey(const SkyEntry& e);
std::string SkyEntryName(const SkyEntry& e);

// One line of text (no newline): date, time, zone, name, details.
std::string SkyEntryText(const PlaceClock& clock, const SkyEntry& e);
// "21:03": the place's clock at `jd`, to the minute (as the event lists write it).
std::string HourMinuteText(const PlaceClock& clock, double jd);
// The zone of a reading as the event lists name it: its abbreviation, else
// "UTC+05:30".
std::string ZoneText(const LocalReading& r);
// The details alone: distance and marks, or the eclipse's circumstances
// (contacts in the place's clock, with the body's altitude in degrees).
std::string SkyEntryDetails(const PlaceClock& clock, const SkyEntry& e);

}  // namespace report
