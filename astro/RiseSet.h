#pragma once
// The day's rise, upper transit and set of the Sun and the Moon, the Sun's
// civil twilight and day length, and both bodies' current positions.
//
// Event times are universal hours after the day's 0h-UT Julian date (jd0),
// or one of the outcome codes below. The search iterates on the hour angle
// inside a window of 24 hours that starts at the zone's whole hours, so every
// time it returns lies between -14 and 36 hours.

#include <ctime>

#include "astro/BodyEvents.h"

namespace astro {

// Outcome codes of a search, in place of a time.
inline constexpr double kNeverReaches = -9999.0;  // stays below the event's altitude all day
inline constexpr double kStaysAbove = 9999.0;     // stays above it all day
inline constexpr double kDidNotSettle = 999.0;    // no settled time in ten evaluations

inline constexpr double kTwilightAltitudeRad = -0.10471975511965978;  // -6 degrees
inline constexpr double kSettledHours = 0.005;  // hours: the search stops when a step is this small
inline constexpr int kMaxEvaluations = 10;

// The window [start, end] of a search, UT hours after jd0: the zone
// truncated toward zero to whole hours, and 24 hours later.
struct EventWindow {
  double start = 0.0;
  double end = 24.0;
};
EventWindow SearchWindow(double zoneHours);

// The west longitude (degrees) the search measures hour angles from: shifted
// by 360 degrees when it disagrees in sign with the zone, as for places just
// across the 180th meridian, so that their day matches their zone.
double HourAngleLongitude(double longitude, double zoneHours);

// Entry point of a report pass. `t`: the broken-down date and time whose
// calendar date is the day searched (its 0h is read as UT); displayInstant:
// the Julian date (UT) of the displayed instant, for the current positions.
// Fills the event fields and leaves the current positions in both records.
void ComputeDayEvents(const std::tm& t, double displayInstant, const ObserverTerms& obs, BodyEvents& sun,
                      BodyEvents& moon);

// ComputeDayEvents with the last day's event fields kept. FillDayEvents
// reads, besides the day's 0h and the observer, only the Sun's
// semi-diameter and parallax, the Moon's radius and the Moon's three
// waxing flags (an event that does not occur keeps its flag); every other
// field it leaves in the records CurrentPositions writes again. Keyed on
// exactly those (compared exactly), the event fields are copied from the
// last search instead of searched again: the records end the same to the
// last bit.
class DayEventsCache {
 public:
  void ComputeDayEvents(const std::tm& t, double displayInstant, const ObserverTerms& obs,
                        BodyEvents& sun, BodyEvents& moon);
  long computed() const { return computed_; }  // searches run so far

 private:
  struct Key {
    double jd0 = 0.0;
    ObserverTerms obs;
    double sunSemiDiameter = 0.0, sunSinParallax = 0.0, moonRadiusKm = 0.0;
    double riseWaxing = 0.0, transitWaxing = 0.0, setWaxing = 0.0;
    bool operator==(const Key& o) const;
  };
  bool filled_ = false;
  Key key_;
  BodyEvents sun_, moon_;  // the event fields of the last search
  long computed_ = 0;
};

// The eight searches of the day that starts at jd0 (0h UT) and the event
// fields they fill, then the magnetic correction of the rise/set azimuths.
void FillDayEvents(double jd0, const ObserverTerms& obs, BodyEvents& sun, BodyEvents& moon);

// One search. letter: 'R' rise, 'S' set, 'T' upper transit, 'M' morning and
// 'E' evening civil twilight. h: the apparent altitude of 'R' and 'S' (0);
// plays no part for the others (callers pass -99). Returns the UT hours after
// jd0 or an outcome code; leaves declination in degrees and, for 'R' and
// 'S', altitude = the target altitude of the last evaluation.
double FindEvent(BodyEvents& rec, double jd0, char letter, bool isMoon, double h,
                 const ObserverTerms& obs);

// True azimuth (degrees) at a rise ('R') or a set (any other letter), from
// altitude and declination in degrees as FindEvent left them; 0 when the
// body does not cross that altitude.
double EventAzimuth(char letter, const BodyEvents& rec, const ObserverTerms& obs);

// Apparent altitude (degrees) at upper transit, from declination in degrees;
// writes the geocentric transit altitude into `altitude` first.
double TransitAltitude(BodyEvents& rec, const ObserverTerms& obs);

// 1 for a valid event time, 0 for an outcome code.
int IsEventTime(double x);

// Hours of daylight from a rise and a set time (UT hours or codes) of the
// day whose window starts at dayStartHours (SearchWindow(zone).start): when
// only one of them occurs, daylight runs from the window's start or to its end.
double DayLength(double rise, double set, double dayStartHours);

// Current azimuth (magnetic), apparent altitude of both bodies and the
// Moon's topocentric semi-diameter and illumination at `hours` UT after jd0.
void CurrentPositions(double jd0, double hours, const ObserverTerms& obs, BodyEvents& sun,
                      BodyEvents& moon);

}  // namespace astro
