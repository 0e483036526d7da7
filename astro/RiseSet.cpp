#include "astro/RiseSet.h"

#include <cmath>
#include <initializer_list>

#include "astro/Calendar.h"
#include "astro/LowPrecision.h"
#include "astro/MoonPhase.h"

namespace astro {
namespace {

inline constexpr double kHoursPerDay = 24.0;          // hours
inline constexpr double kFirstGuessNoon = 12.0;       // hours: local mean noon before the longitude
inline constexpr double kNoApparentAltitude = -99.0;  // degrees: h of the searches that ignore it

// +1 for a rising event, -1 for a setting one, 0 for the transit.
double EventSign(char letter) {
  switch (letter) {
    case 'R':
    case 'M': return 1.0;
    case 'S':
    case 'E': return -1.0;
    default: return 0.0;
  }
}

// The Moon's fields of one event.
struct MoonEventFields {
  double* time;
  double* azimuthOrAltitude;  // rise/set azimuth, or the transit altitude
  double* illumination;
  double* waxing;
  double* semiDiameter;
};

}  // namespace

EventWindow SearchWindow(double zoneHours) {
  const double start = std::trunc(zoneHours);
  return {start, start + kHoursPerDay};
}

double HourAngleLongitude(double longitude, double zoneHours) {
  if (zoneHours > 0.0 && longitude < 0.0) return longitude + 360.0;
  if (zoneHours < 0.0 && longitude > 0.0) return longitude - 360.0;
  return longitude;
}

void ComputeDayEvents(const std::tm& t, double displayInstant, const ObserverTerms& obs, BodyEvents& sun,
                      BodyEvents& moon) {
  const double jd = TmToJulian(t);
  const double jd0 = std::floor(jd - 0.5) + 0.5;
  FillDayEvents(jd0, obs, sun, moon);
  // The current positions share the records, so they come after the events.
  const double shownJd0 = std::floor(displayInstant - 0.5) + 0.5;
  CurrentPositions(shownJd0, (displayInstant - shownJd0) * kHoursPerDay, obs, sun, moon);
}

namespace {

// The fields FillDayEvents fills: the Sun's, and the Moon's.
void CopySunEventFields(const BodyEvents& from, BodyEvents& to) {
  to.morningTwilight = from.morningTwilight;
  to.riseTime = from.riseTime;
  to.riseAzimuth = from.riseAzimuth;
  to.transitTime = from.transitTime;
  to.transitAltitude = from.transitAltitude;
  to.setTime = from.setTime;
  to.setAzimuth = from.setAzimuth;
  to.eveningTwilight = from.eveningTwilight;
  to.dayLength = from.dayLength;
}

void CopyMoonEventFields(const BodyEvents& from, BodyEvents& to) {
  to.riseTime = from.riseTime;
  to.riseAzimuth = from.riseAzimuth;
  to.riseIllumination = from.riseIllumination;
  to.riseWaxing = from.riseWaxing;
  to.riseSemiDiameter = from.riseSemiDiameter;
  to.transitTime = from.transitTime;
  to.transitAltitude = from.transitAltitude;
  to.transitIllumination = from.transitIllumination;
  to.transitWaxing = from.transitWaxing;
  to.transitSemiDiameter = from.transitSemiDiameter;
  to.setTime = from.setTime;
  to.setAzimuth = from.setAzimuth;
  to.setIllumination = from.setIllumination;
  to.setWaxing = from.setWaxing;
  to.setSemiDiameter = from.setSemiDiameter;
}

}  // namespace

bool DayEventsCache::Key::operator==(const Key& o) const {
  return jd0 == o.jd0 && obs.latitude == o.obs.latitude && obs.longitude == o.obs.longitude &&
         obs.zoneHours == o.obs.zoneHours && obs.magneticDeclination == o.obs.magneticDeclination &&
         obs.heightFeet == o.obs.heightFeet && obs.rhoSinPhi == o.obs.rhoSinPhi &&
         obs.rhoCosPhi == o.obs.rhoCosPhi && obs.rho == o.obs.rho &&
         sunSemiDiameter == o.sunSemiDiameter && sunSinParallax == o.sunSinParallax &&
         moonRadiusKm == o.moonRadiusKm && riseWaxing == o.riseWaxing &&
         transitWaxing == o.transitWaxing && setWaxing == o.setWaxing;
}

void DayEventsCache::ComputeDayEvents(const std::tm& t, double displayInstant, const ObserverTerms& obs,
                                      BodyEvents& sun, BodyEvents& moon) {
  const double jd = TmToJulian(t);
  Key key;
  key.jd0 = std::floor(jd - 0.5) + 0.5;
  key.obs = obs;
  key.sunSemiDiameter = sun.semiDiameter;
  key.sunSinParallax = sun.sinParallax;
  key.moonRadiusKm = moon.radiusKm;
  key.riseWaxing = moon.riseWaxing;
  key.transitWaxing = moon.transitWaxing;
  key.setWaxing = moon.setWaxing;
  if (filled_ && key == key_) {
    CopySunEventFields(sun_, sun);
    CopyMoonEventFields(moon_, moon);
  } else {
    FillDayEvents(key.jd0, obs, sun, moon);
    CopySunEventFields(sun, sun_);
    CopyMoonEventFields(moon, moon_);
    key_ = key;
    filled_ = true;
    ++computed_;
  }
  // The current positions share the records, so they come after the events.
  const double shownJd0 = std::floor(displayInstant - 0.5) + 0.5;
  CurrentPositions(shownJd0, (displayInstant - shownJd0) * kHoursPerDay, obs, sun, moon);
}

double FindEvent(BodyEvents& rec, double jd0, char letter, bool isMoon, double h,
                 const ObserverTerms& obs) {
  const double phi = obs.latitude * kDegToRad;
  const double sinPhi = std::sin(phi);
  const double cosPhi = std::cos(phi);
  const double f = EventSign(letter);
  const bool riseOrSet = letter == 'R' || letter == 'S';

  double s0 = 0.0;
  if (letter == 'M' || letter == 'E') {
    s0 = std::sin(kTwilightAltitudeRad);
  } else if (riseOrSet && !isMoon) {
    rec.altitude = StandardAltitude(h, rec, obs) - rec.semiDiameter;
    s0 = std::sin(rec.altitude * kDegToRad);
  }

  const double lw = HourAngleLongitude(obs.longitude, obs.zoneHours);
  const EventWindow window = SearchWindow(obs.zoneHours);

  double t = kFirstGuessNoon + obs.longitude / kDegPerHour;
  double tp = t - kFirstGuessNoon;
  double c = 1.0;
  bool settled = false;
  for (int n = 1;; ++n) {
    if (std::fabs(t - tp) <= kSettledHours) {
      settled = true;
      break;
    }
    if (n > kMaxEvaluations) break;
    tp = t;

    if (isMoon) {
      MoonPosition(jd0, t, rec);
      rec.altitude = StandardAltitude(h, rec, obs);
      rec.altitude = rec.altitude - TopocentricSemiDiameter(rec);
      s0 = std::sin(rec.altitude * kDegToRad);
    } else {
      SunPosition(jd0, t, rec);
    }

    double h0 = 0.0;  // degrees: hour angle of the event
    if (letter == 'T') {
      c = 1.0;
    } else {
      c = (s0 - std::sin(rec.declination) * sinPhi) / (std::cos(rec.declination) * cosPhi);
      if (c > 1.0) {
        h0 = 0.0;
      } else if (c < -1.0) {
        h0 = 180.0;
      } else {
        h0 = std::acos(c) * kRadToDeg;
      }
    }

    t = t - (f * h0 + (rec.greenwichHourAngle - lw)) / kDegPerHour;
    while (t < window.start) t += kHoursPerDay;
    while (t > window.end) t -= kHoursPerDay;
  }

  rec.declination *= kRadToDeg;
  if (c > 1.0) return kNeverReaches;
  if (c < -1.0) return kStaysAbove;
  if (!settled) return kDidNotSettle;
  return t;
}

double EventAzimuth(char letter, const BodyEvents& rec, const ObserverTerms& obs) {
  const double phi = obs.latitude * kDegToRad;
  const double delta = rec.declination * kDegToRad;
  const double alt = rec.altitude * kDegToRad;
  const double c = (std::sin(delta) - std::sin(phi) * std::sin(alt)) / (std::cos(phi) * std::cos(alt));
  if (c > 1.0 || c < -1.0) return 0.0;
  const double a = std::acos(c) * kRadToDeg;
  if (a == 0.0) return 0.0;
  return letter == 'R' ? Mod(a, 360.0) : Mod(360.0 - a, 360.0);
}

double TransitAltitude(BodyEvents& rec, const ObserverTerms& obs) {
  rec.altitude = 90.0 - std::fabs(rec.declination - obs.latitude);
  return ApparentAltitude(rec, obs);
}

int IsEventTime(double x) { return x > kNeverReaches && x < kStaysAbove && x <= 99.0 ? 1 : 0; }

double DayLength(double rise, double set, double dayStartHours) {
  const int r = IsEventTime(rise);
  const int s = IsEventTime(set);
  if (r && s) return rise < set ? set - rise : kHoursPerDay - (rise - set);
  if (r) return dayStartHours + kHoursPerDay - rise;
  if (s) return set - dayStartHours;
  return rise >= kStaysAbove || set >= kStaysAbove ? kHoursPerDay : 0.0;
}

void FillDayEvents(double jd0, const ObserverTerms& obs, BodyEvents& sun, BodyEvents& moon) {
  sun.morningTwilight = FindEvent(sun, jd0, 'M', false, kNoApparentAltitude, obs);
  sun.riseTime = FindEvent(sun, jd0, 'R', false, 0.0, obs);
  sun.riseAzimuth = IsEventTime(sun.riseTime) ? EventAzimuth('R', sun, obs) : 0.0;
  sun.transitTime = FindEvent(sun, jd0, 'T', false, kNoApparentAltitude, obs);
  sun.transitAltitude = TransitAltitude(sun, obs);
  sun.setTime = FindEvent(sun, jd0, 'S', false, 0.0, obs);
  sun.setAzimuth = IsEventTime(sun.setTime) ? EventAzimuth('S', sun, obs) : 0.0;
  sun.eveningTwilight = FindEvent(sun, jd0, 'E', false, kNoApparentAltitude, obs);
  sun.dayLength = DayLength(sun.riseTime, sun.setTime, SearchWindow(obs.zoneHours).start);

  struct MoonEvent {
    char letter;
    double h;
    MoonEventFields fields;
  };
  const MoonEvent events[] = {
      {'R',
       0.0,
       {&moon.riseTime, &moon.riseAzimuth, &moon.riseIllumination, &moon.riseWaxing,
        &moon.riseSemiDiameter}},
      {'T',
       kNoApparentAltitude,
       {&moon.transitTime, &moon.transitAltitude, &moon.transitIllumination, &moon.transitWaxing,
        &moon.transitSemiDiameter}},
      {'S',
       0.0,
       {&moon.setTime, &moon.setAzimuth, &moon.setIllumination, &moon.setWaxing, &moon.setSemiDiameter}},
  };
  for (const MoonEvent& e : events) {
    const double time = FindEvent(moon, jd0, e.letter, true, e.h, obs);
    *e.fields.time = time;
    if (IsEventTime(time)) {
      *e.fields.azimuthOrAltitude = e.letter == 'T' ? TransitAltitude(moon, obs)
                                                    : EventAzimuth(e.letter, moon, obs);
      MoonIllumination(moon, obs);
      *e.fields.illumination = moon.illumination;
      *e.fields.waxing = moon.waxing != 0 ? 1.0 : 0.0;
      *e.fields.semiDiameter = TopocentricSemiDiameter(moon);
    } else {
      // The waxing flag of an event that did not occur keeps its earlier value.
      *e.fields.azimuthOrAltitude = 0.0;
      *e.fields.illumination = 0.0;
      *e.fields.semiDiameter = 0.0;
    }
  }

  if (obs.magneticDeclination != 0.0) {
    for (BodyEvents* rec : {&sun, &moon}) {
      rec->riseAzimuth = Mod(rec->riseAzimuth - obs.magneticDeclination, 360.0);
      rec->setAzimuth = Mod(rec->setAzimuth - obs.magneticDeclination, 360.0);
    }
  }
}

void CurrentPositions(double jd0, double hours, const ObserverTerms& obs, BodyEvents& sun,
                      BodyEvents& moon) {
  SunPosition(jd0, hours, sun);
  HorizontalPosition(sun, obs);
  MoonPosition(jd0, hours, moon);
  HorizontalPosition(moon, obs);
  MoonIllumination(moon, obs);
  for (BodyEvents* rec : {&sun, &moon}) {
    rec->azimuth = Mod(rec->azimuth - obs.magneticDeclination, 360.0);
    rec->altitude = ApparentAltitude(*rec, obs);
  }
  moon.topoSemiDiameter = TopocentricSemiDiameter(moon);
}

}  // namespace astro
