#pragma once
// Every rise, set, civil twilight and upper transit of the Sun and the Moon,
// and the Sun's crossings of other altitudes asked for, within a span of
// time (the almanac's local day), by bracketing on a grid of instants 10
// minutes apart: a crossing is refined to a second from the two
// grid instants on either side of it (a step whose ends agree in sign is
// searched for a turning point that crosses). Unlike the report's iteration
// (FindEvent) it always settles, and "no event" means there is none in the
// span.
//
// Not every grid instant is computed: the altitude cannot change faster than
// the largest rate the body can have at the place's latitude (the hour
// angle's rate times the cosine of the latitude, plus the declination's
// rate), so a value far from zero proves a stretch of the grid free of
// crossings. The proofs need the altitude only within a known error, so they
// read a cheaper one (the Moon's series by sums of angles, the Sun's
// position drawn straight across the span), less that error. The instants
// left unproven, with two steps either side, are bracketed exactly as if
// every instant were computed: a value's side of zero is taken from its
// bound when the bound settles it, and the exact value is computed wherever
// sizes are compared or a crossing is refined. The events are the same as
// those of the search over every grid instant, to the bit.
//
// Same series, refraction, parallax, semi-diameter and dip as FindEvent: the
// Sun's upper limb and the Moon's at apparent altitude 0, civil twilight at
// a geocentric -6 degrees. Instants are Julian dates in universal time.

#include <vector>

#include "astro/BodyEvents.h"

namespace astro {

inline constexpr double kDaySearchStepDays = 1.0 / 144.0;         // 10 minutes between samples
inline constexpr double kDaySearchToleranceDays = 1.0 / 86400.0;  // crossings to a second

// The crossings of one altitude within the span.
struct HorizonCrossings {
  std::vector<double> rises;  // JD (UT), going up through the altitude, in order
  std::vector<double> sets;   // JD (UT), going down through it, in order
  bool aboveAtStart = false;  // above the altitude at the span's start
  double daysAbove = 0.0;     // time above it within the span, days
  // No crossing in the span: above (true) or below (false) all of it.
  bool AllAbove() const { return rises.empty() && sets.empty() && aboveAtStart; }
  bool AllBelow() const { return rises.empty() && sets.empty() && !aboveAtStart; }
};

struct SunSpanEvents {
  HorizonCrossings horizon;      // sunrise, sunset
  HorizonCrossings twilight;     // civil dawn (rises), civil dusk (sets)
  std::vector<double> transits;  // JD (UT) of upper transits
  // Of each altitude the search was asked for (the Sun's centre's geocentric
  // altitude, degrees), in the order asked.
  std::vector<HorizonCrossings> altitudes;
};

struct MoonSpanEvents {
  HorizonCrossings horizon;  // moonrise, moonset
  std::vector<double> transits;
};

// The functions searched, of one body at one instant, from one position:
// their sign changes are the events.
struct DaySearchValues {
  double horizon = 0.0;    // geocentric altitude minus that of the event (degrees)
  double twilight = 0.0;   // the Sun: geocentric altitude + 6 degrees
  double hourAngle = 0.0;  // degrees in [-180, 180)
  double altitude = 0.0;   // the Sun: its centre's geocentric altitude, degrees
};
// The search's day: positions are computed from 0h UT of the date of
// `startJd`, hours after it.
double DaySearchDayStartJd(double startJd);
// What the functions take from the place, computed once per search: the
// same numbers FindEvent's altitude terms give at each instant.
struct DaySearchPlace {
  ObserverTerms obs;
  double sinPhi = 0.0, cosPhi = 1.0;  // of the latitude
  double sunTarget = 0.0;             // the Sun's centre's geocentric altitude at its event, degrees
  double moonRefracted = 0.0;         // the Moon's: apparent 0 less the refraction, degrees
  double cosMoonRefracted = 1.0;
  double dip = 0.0;  // of the horizon, degrees
};
DaySearchPlace MakeDaySearchPlace(const ObserverTerms& obs);
DaySearchValues SunSearchValues(double jd0, double jd, const DaySearchPlace& place);
DaySearchValues MoonSearchValues(double jd0, double jd, const DaySearchPlace& place);

// Events within [startJd, endJd) for the observer (latitude north, longitude
// west positive, height for the dip). The Sun's crossings of each of
// `altitudesDeg` (its centre's geocentric altitude, degrees, unrefracted)
// come from the same grid and rate bound as its rise and set, which hold for
// any altitude; asking for them leaves the other events as they were. They
// are refined from a guess on the cheaper altitude, which settles their
// side at the step's ends (the same crossings to a second, from about two
// exact positions each).
SunSpanEvents SearchSunSpan(double startJd, double endJd, const ObserverTerms& obs,
                            const std::vector<double>& altitudesDeg = {});
MoonSpanEvents SearchMoonSpan(double startJd, double endJd, const ObserverTerms& obs);

}  // namespace astro
