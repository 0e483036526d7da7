#pragma once
// Command line of the terminal report.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/MonthDrawing.h"
#include "almanac/MoonMonth.h"
#include "astro/Calendar.h"
#include "cli/PlaceOption.h"

namespace cli {

enum class ColourMode { Auto, Always, Never };

// --from: a date, or today or tomorrow on the place's clock.
struct FromDate {
  enum class Kind { Today, Tomorrow, Date } kind = Kind::Today;
  astro::CalendarDate date;  // Kind::Date
};

inline constexpr int kMaxAlmanacDays = 3660;    // --days up to ten years
inline constexpr int kMaxCalendarDays = 36600;  // --ics --days of phases and seasons: a century

// --month: the month of the display instant on the place's clock, or one named.
struct MonthChoice {
  bool current = true;
  int year = 0, month = 0;  // when not current
};

struct Options {
  bool json = false;
  bool watch = false;
  bool help = false;
  bool version = false;
  ColourMode colour = ColourMode::Auto;
  enum class Listing { None, Cities, CityNames, Zones } listing = Listing::None;  // --list-...
  bool picture = false;              // --picture: the shaded Moon above the rows
  std::optional<double> jd;          // simulated mode at this instant (JD, UT)
  std::optional<PlaceOption> place;  // the place for this run instead of the stored one
  // --tz: the computer's zone for this run (an IANA name or a POSIX rule, or
  // "place" for the place's own clock); for a defined place also its clock.
  std::optional<std::string> tz;
  // --lang LL[_CC]: the language of the texts for this run instead of the
  // environment's.
  std::optional<std::string> language;

  // The almanac.
  std::optional<int> days;        // --days N: one line per local date
  std::optional<FromDate> from;   // --from DATE (default today)
  std::vector<std::string> next;  // --next EVENT[,EVENT...]: the names as given, checked
  bool csv = false;               // --csv (with --days or --events)
  bool events = false;            // --events: the sky events of a range
  bool apsides = false;           // --apsides (with --ics): perigees and apogees too
  bool precisePhases =
      false;               // --precise-phases (with --events): the precise model's phases and seasons
  bool savePlace = false;  // --save-place: store the place given, as the window's OK does
  bool ics = false;        // --ics: an iCalendar file
  bool riseSet = false;    // --rise-set (with --ics)
  bool sunHours = false;   // --sun-hours: with --days the hours' view, with --ics the hours
  bool twilight =
      false;  // --twilight: with --days the dawns' and dusks' view, with --ics the dawns and dusks
  int alarmMinutes = 0;               // --alarm DURATION (with --ics), minutes; 0 for none
  std::optional<int> year;            // --year YYYY (with --ics)
  std::optional<std::string> output;  // --output FILE (with --ics)
  bool force = false;                 // --force (with --output): replace a file the user cannot write

  // The Moon's calendar.
  std::optional<MonthChoice> month;             // --month [YYYY-MM]
  std::optional<report::WeekStart> weekStart;   // --week-start monday|sunday (with --month)
  bool ascii = false;                           // --ascii (with --month): letters for the phases
  std::optional<int> yearCalendar;              // --year-calendar YEAR: the poster
  std::optional<report::drawing::Paper> paper;  // --paper a4|letter (with --year-calendar)

  // The day chart.
  bool chart = false;  // --chart: the local day's altitudes (terminal, --output SVG, --json)
  struct Size {
    int width = 0, height = 0;  // pixels
  };
  std::optional<Size> size;  // --size WxH (with --chart --output)
};

inline constexpr int kMinChartWidth = 200, kMaxChartWidth = 8000;  // --size, pixels
inline constexpr int kMinChartHeight = 150, kMaxChartHeight = 6000;

// The names --next takes, in the order --help lists them.
const std::vector<std::string>& NextEventNames();

// Parses argv[1...] by the option table (cli/OptionTable.h); on error
// returns nullopt and a one-line message.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

// "2000-01-01T12:00:00Z", "2000-01-01 12:00:00", "2000-01-01T12:00" (always
// universal time) to a JD; nullopt when unreadable, or (`outOfRange` set)
// when its year is outside kFirstSupportedYear ... kLastSupportedYear.
// `why`, when given, receives the reason for a text of the right form that
// names no instant ("2026-02-30 is not a date"); "" when the form is wrong.
// After the time, Z or an offset (+02:00, -0530) may follow.
std::optional<double> ParseUniversalTime(std::string_view text, bool* outOfRange = nullptr,
                                         std::string* why = nullptr);
// A date YYYY-MM-DD as --from takes it: the years of ParseUniversalTime.
std::optional<astro::CalendarDate> ParseDate(std::string_view text, bool* outOfRange = nullptr,
                                             std::string* why = nullptr);

// A finite Julian date written as a plain decimal number (--jd then also
// refuses one outside astro::InSupportedRange).
std::optional<double> ParseJulianDate(std::string_view text);

std::string UsageText();

}  // namespace cli
