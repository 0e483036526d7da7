#pragma once
// The Sun's whole day: dawn and dusk of the three twilights, and the
// morning and evening blue and golden hours, on the model and the day search
// of the almanac's sunrise and sunset (astro/DaySearch.h), over the place's
// local day. Instants are Julian dates in universal time.

#include <optional>
#include <string>
#include <vector>

#include "astro/DaySearch.h"
#include "location/ObserverLocation.h"
#include "report/PlaceClock.h"

namespace report {

// The thresholds: the Sun's centre's geocentric altitude, degrees, no
// refraction. Civil twilight is the rows' own -6 degrees (the search's
// `twilight`, which holds it in radians).
inline constexpr double kCivilTwilightDeg = -6.0;
inline constexpr double kNauticalTwilightDeg = -12.0;
inline constexpr double kAstronomicalTwilightDeg = -18.0;
inline constexpr double kBlueHourLowDeg = -8.0;  // blue hour: the Sun between -8 and -4
inline constexpr double kBlueHourHighDeg = -4.0;
inline constexpr double kGoldenHourLowDeg = -4.0;  // the blue hour's high end: one search
inline constexpr double kGoldenHourHighDeg = 6.0;  // golden hour: between -4 and +6

// The altitudes the search is asked for besides civil twilight, in the
// order SunSpanEvents::altitudes returns them.
inline constexpr double kSunHoursAltitudesDeg[] = {kNauticalTwilightDeg, kAstronomicalTwilightDeg,
                                                   kBlueHourLowDeg, kBlueHourHighDeg,
                                                   kGoldenHourHighDeg};
std::vector<double> SunHoursAltitudes();

enum class ThresholdState {
  Crossed,      // at least one crossing within the local day
  AboveAllDay,  // the Sun above the threshold all the local day
  BelowAllDay,  // below it all the local day
};

// One threshold over one local day.
struct ThresholdDay {
  std::optional<double> morning;  // the first crossing going up (dawn), JD (UT)
  std::optional<double> evening;  // the last going down (dusk), JD (UT); may precede
                                  // `morning` when the dusk falls after local midnight
  ThresholdState state = ThresholdState::BelowAllDay;
};

// A stretch of the Sun within a band of altitude that starts within the
// local day (one that spans local midnight belongs to the day it starts in).
struct SunPeriod {
  double startJd = 0.0;         // entering the band, JD (UT)
  std::optional<double> endJd;  // leaving it (perhaps the next local day); none
                                // by the end of the next local day
};

struct SunHoursDay {
  astro::CalendarDate date;
  double startJd = 0.0, endJd = 0.0;  // the local day, JD (UT)
  ThresholdDay civil, nautical, astronomical;
  // The Sun never below -18 degrees: no astronomical night.
  bool TwilightAllNight() const { return astronomical.state == ThresholdState::AboveAllDay; }
  // The Sun below -6 degrees all day: no civil twilight.
  bool NoCivilTwilight() const { return civil.state == ThresholdState::BelowAllDay; }
  // Morning: entering the band from below; evening: from above.
  std::optional<SunPeriod> morningBlue, eveningBlue, morningGolden, eveningGolden;
};

// From the search of a local day and of the next (both asked for
// SunHoursAltitudes()).
SunHoursDay SunHoursOf(const astro::SunSpanEvents& day, const astro::SunSpanEvents& next);

// `count` local days from `from`, searched as ComputeAlmanacDays searches
// them (the same sunrise, sunset and civil twilight to the bit).
std::vector<SunHoursDay> ComputeSunHoursDays(const PlaceClock& clock,
                                             const location::ObserverLocation& place,
                                             const astro::CalendarDate& from, int count);

// What --next and the reminders look for among the Sun hours: a dawn (the
// Sun rising through the threshold) or a dusk (setting through it), or the
// start of a blue or golden hour, morning or evening.
enum class SunHoursEventKind {
  CivilDawn,
  CivilDusk,
  NauticalDawn,
  NauticalDusk,
  AstronomicalDawn,
  AstronomicalDusk,
  GoldenHour,
  BlueHour,
};

struct SunHoursEvent {
  SunHoursEventKind kind = SunHoursEventKind::CivilDawn;
  double jd = 0.0;              // the crossing, or the hour's start, JD (UT)
  std::optional<double> endJd;  // an hour's end, JD (UT); none by the end of the next local day
  bool morning = true;          // a dawn or a morning hour
};

// "civil-dawn", ... "astronomical-dusk", "golden-hour", "blue-hour".
const char* SunHoursEventKey(SunHoursEventKind kind);
// "Civil dawn", ... "Astronomical dusk"; an hour by its start: "Morning
// golden hour", "Evening blue hour".
std::string SunHoursEventName(const SunHoursEvent& e);

// The next event of `kind` strictly after `afterJd` (every crossing of the
// threshold, or every start of the hour, morning or evening); nullopt when
// there is none within `maxDays` local days.
std::optional<SunHoursEvent> NextSunHoursEvent(SunHoursEventKind kind, double afterJd,
                                               const PlaceClock& clock,
                                               const location::ObserverLocation& place,
                                               int maxDays = 400);

}  // namespace report
