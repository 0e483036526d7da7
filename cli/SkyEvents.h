#pragma once
// The sky events in the terminal (--events, and the --next names of
// eclipses, apsides and supermoons): every instant, distance and eclipse
// from the precise model of ephemeris/, never from the almanac's.

#include <optional>
#include <string>
#include <vector>

#include "ephemeris/Events.h"
#include "location/ObserverLocation.h"
#include "report/ICalendar.h"
#include "report/PlaceClock.h"

namespace cli {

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

// The --next names this file answers.
bool IsSkyEventName(const std::string& name);

// The first event after `afterJd` a --next name stands for ("eclipse": a
// lunar or solar one any part of which is seen from the place); nullopt
// when none within 200 years.
std::optional<SkyEntry> NextSkyEvent(const std::string& name, double afterJd,
                                     const location::ObserverLocation& place);

// The key and the name ("lunar-eclipse", "Lunar eclipse").
std::string SkyEntryKey(const SkyEntry& e);
std::string SkyEntryName(const SkyEntry& e);

class JsonWriter;
// The fields of an entry inside an open object: event, name, local, ut, jd,
// utcOffset, zone, inSeconds, in (the last two when afterJd is given), then
// the kind's own.
void SkyEntryJson(JsonWriter& w, const report::PlaceClock& clock, const SkyEntry& e,
                  std::optional<double> afterJd);

// One line of text (no newline): date, time, zone, name, details.
std::string SkyEntryText(const report::PlaceClock& clock, const SkyEntry& e);
// The details alone: distance and marks, or the eclipse's circumstances.
std::string SkyEntryDetails(const report::PlaceClock& clock, const SkyEntry& e);

// What --ics adds from the sky events of [fromJd, toJd): the eclipses seen
// from the place as spans from the first to the last contact seen here,
// the supermoons' full moons, and (`apsides`) the perigees and apogees.
report::CalendarExtras CalendarExtrasBetween(double fromJd, double toJd, const location::ObserverLocation& place,
                                             const report::PlaceClock& clock, bool apsides);

// --events: text, CSV or the JSON object {"version", "place", ..., "events"}.
std::string EventsText(const location::ObserverLocation& place, const report::PlaceClock& clock,
                       const std::vector<SkyEntry>& events);
std::string EventsCsv(const report::PlaceClock& clock, const std::vector<SkyEntry>& events);
std::string EventsJson(const location::ObserverLocation& place, const report::PlaceClock& clock,
                       double fromJd, double toJd, const std::vector<SkyEntry>& events);

}  // namespace cli
