#pragma once
// The sky events of a place over a span of time: the Moon's phases (with the
// full moon's distance and marks), the equinoxes and solstices, perigees and
// apogees, and the eclipses with their circumstances at the place. The
// phases and seasons are the almanac's (the report's rows' model, so each
// has one instant in every output); the precise model of ephemeris/ adds
// only what that model has not: the full moon's distance and marks, the
// eclipses and the apsides. The terminal (--events, --next, --ics) and the
// desktop shell (Coming Up, reminders) both list them from here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ephemeris/Events.h"
#include "location/ObserverLocation.h"
#include "report/PlaceClock.h"

namespace report {

// The universal years over which the precise model's new and full moons lie
// within an hour of the almanac's (measured over every lunation: 667 to
// 2905, at most 60.0 minutes apart; rounded inward). Only there does the
// precise model join its distance, marks and eclipses to the almanac's
// phases; beyond, the two models part (by 26 minutes in 2537, 2.2 days in
// 10000, 1.1 days in -3999) and the phases stand alone.
inline constexpr int kModelsAgreeFirstYear = 700;
inline constexpr int kModelsAgreeLastYear = 2900;
// Never join instants of the two models farther apart than this, days.
inline constexpr double kModelsJoinDays = 1.0 / 24.0;

// Whether `jd` (UT) falls in the years kModelsAgreeFirstYear ... kModelsAgreeLastYear.
bool ModelsAgreeAt(double jd);
// What an output says when [fromJd, toJd) reaches beyond those years (no
// newline): "Beyond the years 700 to 2900 ...", or "" when it does not.
std::string ModelsPartNote(double fromJd, double toJd);

struct SkyEntry {
  enum class Kind { Phase, Season, Perigee, Apogee, LunarEclipse, SolarEclipse } kind = Kind::Phase;
  double jd = 0.0;          // UT; greatest eclipse (global, for the Sun) or the instant
  int index = 0;            // the phase's quarter or the season
  double distanceKm = 0.0;  // 0 for a full moon the precise model does not join
  bool supermoon = false, micromoon = false;
  std::optional<ephemeris::LunarEclipse> lunar;
  std::optional<ephemeris::SolarEclipse> solar;
};

// The observer of a place (its longitude is west positive, its height in feet).
ephemeris::Observer ObserverOf(const location::ObserverLocation& place);

// Every event with from <= jd < to (UT), in time order: phases and seasons
// (the almanac's instants), apsides and eclipses (the precise model's). A
// full moon gets its distance and marks, and a new or full moon its
// eclipse, only from a precise phase within kModelsJoinDays of it in the
// years the models agree.
// SkyPhases::Precise (--events --precise-phases) lists the precise model's
// own phases and seasons instead, each full moon with its distance and each
// eclipse at every year: an answer of that model alone.
enum class SkyPhases { Almanac, Precise };
std::vector<SkyEntry> SkyEventsBetween(double fromJd, double toJd,
                                       const location::ObserverLocation& place,
                                       SkyPhases phases = SkyPhases::Almanac);

// The precise model's full moon within kModelsJoinDays of jd (an almanac
// full moon's) in the years the models agree, for its distance and marks;
// nullopt elsewhere.
std::optional<ephemeris::PhaseInstant> PreciseFullMoonNear(double jd);

// An eclipse any part of which is seen from the place.
bool SeenHere(const SkyEntry& e);

// "penumbral", "partial", "total"; "partial", "annular", "total", "hybrid".
const char* LunarEclipseTypeKey(ephemeris::LunarEclipseType t);
const char* SolarEclipseTypeKey(ephemeris::SolarEclipseType t);

// The key and the name ("lunar-eclipse", "Lunar eclipse").
std::string SkyEntryKey(const SkyEntry& e);
std::string SkyEntryName(const SkyEntry& e);

// The distance as the outputs print it, whole km: the nearest, but never
// across the mark's limit (a supermoon at 359,999.6 km prints 359,999, a
// micromoon at 405,000.3 km 405,001), so the number never contradicts the
// mark, which is decided on the unrounded distance.
long long ShownDistanceKm(double distanceKm, bool supermoon, bool micromoon);

// The reading the lists show for an event: a phase or a season with its
// seconds dropped, as the report's rows show it; any other to the nearest
// minute.
LocalReading ShownReading(const PlaceClock& clock, const SkyEntry& e);
// The instant (Unix seconds, UT) at which the minute ShownReading shows begins.
std::int64_t ShownMinuteSeconds(const PlaceClock& clock, const SkyEntry& e);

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
