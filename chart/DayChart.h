#pragma once
// The day chart's facts: one local day at the place, on the place's own
// clock (midnight to midnight, 23 or 25 hours on the days the clocks
// change), sampled for the Sun's and the Moon's altitude and azimuth, with
// the day's rises, transits and sets of both, the bands of the Sun's
// altitude (night, the three twilights, daylight, the blue and golden
// hours, from almanac/SunHours.h), the Moon's phase and tilt at the shown
// instant and the moonrise-to-moonrise lunar day's edges. Nothing here is
// drawing: DayChartDrawing.h lays these out.
//
// Instants are Julian dates in universal time. Altitudes are those the
// observer sees of the body's centre: topocentric, with the almanac's
// refraction (RefractionTrue) from kRefractionTaperFromDeg up, and under
// it that refraction tapered to nothing at kRefractionTaperToDeg (no step,
// no bump at the horizon). Azimuths are true, degrees from north through
// east.

#include <optional>
#include <string>
#include <vector>

#include "almanac/SunHours.h"
#include "astro/Calendar.h"
#include "location/ObserverLocation.h"
#include "platform/ZoneHistory.h"
#include "report/PlaceClock.h"

namespace chart {

// Minutes between samples: every instant start + k * step, and the last one
// at the day's end. The day's events are added to the samples where they
// fall, so a curve passes exactly through its rise, transit and set.
inline constexpr int kSampleStepMinutes = 5;

inline constexpr double kRefractionTaperFromDeg = -1.0;  // true altitude, degrees
inline constexpr double kRefractionTaperToDeg = -6.0;

enum class Body { Sun, Moon };
enum class MarkKind { Rise, Transit, Set };

struct BodyPosition {
  double altitudeDeg = 0.0;  // seen from the place (see the header's note)
  double azimuthDeg = 0.0;   // true, from north through east, [0, 360)
};

// The Sun's and the Moon's positions at one instant, as the samples have them.
struct BothPositions {
  BodyPosition sun, moon;
};

struct ChartSample {
  double jd = 0.0;  // JD (UT)
  BodyPosition sun, moon;
  bool event = false;  // an instant added for an event, not on the sample grid
};

// A rise, upper transit or set within the day, as the almanac finds it
// (astro/DaySearch.h: the upper limb at apparent altitude 0).
struct ChartMark {
  Body body = Body::Sun;
  MarkKind kind = MarkKind::Rise;
  double jd = 0.0;        // JD (UT)
  BodyPosition position;  // the body's at that instant (its centre)
  std::string clockText;  // "06:12": the place's clock, to the nearest minute
};

// The bands of the Sun's altitude, each a stretch of the day. The five
// first ones cover the day without overlap; the blue and golden hours lie
// over them (within civil and nautical twilight, and around the rise and
// set).
enum class Band {
  Night,         // the Sun below -18 degrees
  Astronomical,  // -18 to -12
  Nautical,      // -12 to -6
  Civil,         // -6 to sunrise/sunset
  Daylight,      // between sunrise and sunset
  BlueHour,      // -8 to -4 (SunHours' blue hour)
  GoldenHour,    // -4 to +6 (SunHours' golden hour)
};
inline constexpr int kBandCount = 7;

struct BandSpan {
  Band band = Band::Night;
  double fromJd = 0.0, toJd = 0.0;  // JD (UT), within the day
  std::string fromText, toText;     // "06:31": the place's clock, to the nearest minute
};

// The Moon's phase and tilt at one instant.
struct MoonFace {
  double jd = 0.0;
  BodyPosition position;
  double illuminatedFraction = 0.0;  // 0 ... 1 (MoonIllumination, topocentric)
  bool waxing = false;
  double brightLimbDeg = 0.0;   // position angle of the bright limb's midpoint, from north through east
  double parallacticDeg = 0.0;  // the parallactic angle at the Moon
  // The bright limb's angle from the observer's vertical: the direction of
  // the sunlit side as the observer sees it, degrees counterclockwise from
  // "up" (toward the left): brightLimbDeg - parallacticDeg, in (-180, 180].
  double tiltDeg = 0.0;
};

// One edge of a lunar day (moonrise to moonrise) within the day.
struct LunarDayEdge {
  double jd = 0.0;  // JD (UT): a moonrise, or the new moon that starts day 1
  int number = 0;   // the lunar day that begins there
  std::string clockText;
};

// An hour of the place's clock along the day: start + k hours, k = 0, 1, ...
// (on the day the clocks go back an hour of the clock shows twice).
struct HourTick {
  double jd = 0.0;
  int hour = 0;  // the clock's hour there, 0 ... 23
};

struct DayChartData {
  astro::CalendarDate date;
  int weekday = 0;                    // 0 = Sunday
  double startJd = 0.0, endJd = 0.0;  // local midnight to the next, JD (UT)
  platform::ZoneOffset offsetAtStart, offsetAtEnd;
  std::string placeName;
  double latitudeDeg = 0.0, longitudeWestDeg = 0.0;
  std::vector<ChartSample> samples;  // in order, from startJd to endJd inclusive
  std::vector<ChartMark> marks;      // in order of time
  std::vector<BandSpan> bands;       // the five covering ones in order, then blue, then golden
  report::SunHoursDay sunHours;      // as ComputeSunHoursDays gives it
  std::optional<double> shownJd;     // the displayed instant, when it falls in the day
  std::string shownClockText;        // "14:32" of it
  BothPositions shown;               // the bodies there (at the middle of the day without one)
  std::vector<HourTick> hours;       // every hour from the start to the end
  std::string clockName;  // "CET (UTC+1)"; "CET (UTC+1) to CEST (UTC+2)" the day the clocks change
  MoonFace moon;          // at shownJd, else at the middle of the day
  std::vector<LunarDayEdge> lunarDayEdges;
  double Hours() const { return (endJd - startJd) * 24.0; }
};

// The facts of local date `date` on `clock` at `place`; `shownJd` (JD, UT)
// is kept only when it falls within the day.
DayChartData ComputeDayChart(const report::PlaceClock& clock, const location::ObserverLocation& place,
                             const astro::CalendarDate& date, std::optional<double> shownJd);

BothPositions PositionsAt(double jd, const location::ObserverLocation& place);

// The Moon's face at `jd` (JD, UT) seen from `place`.
MoonFace MoonFaceAt(double jd, const location::ObserverLocation& place);

// "sunrise", "sun-transit", "sunset", "moonrise", "moon-transit", "moonset".
const char* MarkKey(Body body, MarkKind kind);
// "Sunrise", "Sun transit", "Sunset", "Moonrise", "Moon transit", "Moonset".
const char* MarkName(Body body, MarkKind kind);
// "night", "astronomical", "nautical", "civil", "daylight", "blue-hour", "golden-hour".
const char* BandKey(Band band);
// "Night", "Astronomical twilight", ..., "Golden hour".
const char* BandName(Band band);

}  // namespace chart
