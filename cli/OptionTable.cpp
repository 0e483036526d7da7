#include "cli/OptionTable.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "almanac/ICalendar.h"
#include "astro/Calendar.h"
#include "i18n/Language.h"
#include "location/Place.h"
#include "report/SafeText.h"

namespace cli {
namespace {

// The supported range as the messages name it.
std::string SupportedRangeText() {
  char b[160];
  std::snprintf(b, sizeof b, "the years the report is made for, %d to %d (JD %.1f to %.1f)",
                astro::kFirstSupportedYear, astro::kLastSupportedYear, astro::kFirstSupportedJulian,
                astro::kEndSupportedJulian);
  return b;
}

std::optional<int> ParseCount(std::string_view s, int low, int high) {
  if (s.empty() || s.size() > 6) return std::nullopt;
  long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < low || v > high) return std::nullopt;
  return static_cast<int>(v);
}

using Value = std::optional<std::string>;

bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

bool ApplyAt(Options& o, PlaceArguments&, const Value& value, std::string& error) {
  bool outOfRange = false;
  std::string why;
  o.jd = ParseUniversalTime(*value, &outOfRange, &why);
  if (o.jd) return true;
  return Fail(error, outOfRange ? "the universal time '" + report::EchoedValue(*value) +
                                      "' is outside " + SupportedRangeText()
                     : !why.empty() ? why
                                    : "cannot read the universal time '" + report::EchoedValue(*value) +
                                          "' (use 2000-01-01T12:00:00Z, 2026-06-21T12:00+02:00 or "
                                          "2026-06-21)");
}

bool ApplyJulianDate(Options& o, PlaceArguments&, const Value& value, std::string& error) {
  o.jd = ParseJulianDate(*value);
  if (!o.jd) return Fail(error, "cannot read the Julian date '" + report::EchoedValue(*value) + "'");
  if (!astro::InSupportedRange(*o.jd)) {
    o.jd.reset();
    return Fail(error, "the Julian date '" + report::EchoedValue(*value) + "' is outside " +
                           SupportedRangeText());
  }
  return true;
}

bool ApplyColour(Options& o, PlaceArguments&, const Value& value, std::string& error) {
  // Bare, it means always (as in GNU tools) and takes no next argument.
  const std::string when = value.value_or("always");
  if (when == "auto") o.colour = ColourMode::Auto;
  else if (when == "always") o.colour = ColourMode::Always;
  else if (when == "never") o.colour = ColourMode::Never;
  else
    return Fail(error, "--color takes auto, always or never, not '" + report::EchoedValue(when) + "'");
  return true;
}

bool ApplyListCities(Options& o, PlaceArguments&, const Value& value, std::string&) {
  if (value && *value != "names") return false;  // no form of the option
  o.listing = value ? Options::Listing::CityNames : Options::Listing::Cities;
  return true;
}

bool ApplyTimeZone(Options& o, PlaceArguments&, const Value& value, std::string& error) {
  if (value->empty()) return Fail(error, "--tz needs a zone (Europe/Berlin, a POSIX rule, or place)");
  o.tz = *value;
  return true;
}

bool ApplyDays(Options& o, PlaceArguments&, const Value& value, std::string& error) {
  o.days = ParseCount(*value, 1, kMaxCalendarDays);
  if (o.days) return true;
  return Fail(error, "--days takes a number of days from 1 to " + std::to_string(kMaxAlmanacDays) +
                         " (" + std::to_string(kMaxCalendarDays) +
                         " for a calendar of phases and seasons), not '" + *value + "'");
}

bool ApplyFrom(Options& o, PlaceArguments&, const Value& value, std::string& error) {
  FromDate f;
  if (*value == "today") {
    f.kind = FromDate::Kind::Today;
  } else if (*value == "tomorrow") {
    f.kind = FromDate::Kind::Tomorrow;
  } else if (std::string why;
             const std::optional<astro::CalendarDate> d = ParseDate(*value, nullptr, &why)) {
    f.kind = FromDate::Kind::Date;
    f.date = *d;
  } else if (bool outOfRange = false; !ParseDate(*value, &outOfRange) && outOfRange) {
    return Fail(error,
                "the date '" + report::EchoedValue(*value) + "' is outside " + SupportedRangeText());
  } else {
    return Fail(error, !why.empty() ? why
                                    : "--from takes a date YYYY-MM-DD, today or tomorrow, not '" +
                                          report::EchoedValue(*value) + "'");
  }
  o.from = f;
  return true;
}

bool ApplyYear(Options& o, PlaceArguments&, const Value& value, std::string& error) {
  o.year = ParseCount(*value, 1, 9999);
  if (o.year) return true;
  return Fail(error, "--year takes a year 1 to 9999, not '" + *value + "'");
}

bool ApplyNext(Options& o, PlaceArguments&, const Value& value, std::string& error) {
  const std::string& names = *value;
  std::size_t start = 0;
  while (start <= names.size()) {
    const std::size_t comma = std::min(names.find(',', start), names.size());
    const std::string name = names.substr(start, comma - start);
    bool known = false;
    for (const std::string& n : NextEventNames()) known = known || n == name;
    if (!known) {
      std::string all;
      for (const std::string& n : NextEventNames()) all += (all.empty() ? "" : ", ") + n;
      return Fail(error, "--next takes " + all + "; not '" + name + "'");
    }
    o.next.push_back(name);
    start = comma + 1;
  }
  return true;
}

bool ApplyAlarm(Options& o, PlaceArguments&, const Value& value, std::string& error) {
  // A whole number and one unit, nothing else: 10m, 30m, 2h, 1d.
  const std::string& text = *value;
  const std::string_view digits = std::string_view(text).substr(0, text.empty() ? 0 : text.size() - 1);
  const char unit = text.empty() ? '\0' : text.back();
  const int perUnit = unit == 'm' ? 1 : unit == 'h' ? 60 : unit == 'd' ? 24 * 60 : 0;
  const std::optional<int> count = ParseCount(digits, 1, report::kMaxAlarmMinutes);
  if (perUnit == 0 || !count || *count > report::kMaxAlarmMinutes / perUnit)
    return Fail(error,
                "--alarm takes a time before each event: a whole number and m, h or d "
                "(10m, 30m, 2h, 1d), from 1m to 7d; not '" +
                    report::EchoedValue(text) + "'");
  o.alarmMinutes = *count * perUnit;
  return true;
}

bool ApplyMonth(Options& o, PlaceArguments&, const Value& value, std::string& error) {
  MonthChoice m;
  if (value) {
    // YYYY-MM: a year of the supported range (a sign before a negative one), a month 01 to 12.
    const std::string& v = *value;
    const std::size_t dash = v.rfind('-');
    const std::string yearText = dash == std::string::npos ? "" : v.substr(0, dash);
    const std::string monthText = dash == std::string::npos ? "" : v.substr(dash + 1);
    const bool negative = !yearText.empty() && yearText[0] == '-';
    const std::optional<int> year = ParseCount(negative ? yearText.substr(1) : yearText, 0, 99999);
    const std::optional<int> month = monthText.size() == 2 ? ParseCount(monthText, 1, 12) : std::nullopt;
    const int y = year ? (negative ? -*year : *year) : 0;
    if (!year || yearText.size() < (negative ? 5u : 4u) || !month)
      return Fail(error,
                  "--month takes a month YYYY-MM (2027-01), not '" + report::EchoedValue(v) + "'");
    if (y < astro::kFirstSupportedYear || y > astro::kLastSupportedYear)
      return Fail(error,
                  "the month '" + report::EchoedValue(v) + "' is outside " + SupportedRangeText());
    m.current = false;
    m.year = y;
    m.month = *month;
  }
  o.month = m;
  return true;
}

bool ApplyWeekStart(Options& o, PlaceArguments&, const Value& value, std::string& error) {
  o.weekStart = report::ParseWeekStart(*value);
  if (o.weekStart) return true;
  return Fail(error, "--week-start takes monday or sunday, not '" + report::EchoedValue(*value) + "'");
}

bool ApplyYearCalendar(Options& o, PlaceArguments&, const Value& value, std::string& error) {
  // The poster's year: one the place's months can be built in at both ends.
  o.yearCalendar = ParseCount(*value, 1, 9999);
  if (o.yearCalendar) return true;
  return Fail(error,
              "--year-calendar takes a year 1 to 9999, not '" + report::EchoedValue(*value) + "'");
}

bool ApplyPaper(Options& o, PlaceArguments&, const Value& value, std::string& error) {
  if (*value == "a4") o.paper = report::drawing::Paper::A4;
  else if (*value == "letter") o.paper = report::drawing::Paper::Letter;
  else return Fail(error, "--paper takes a4 or letter, not '" + report::EchoedValue(*value) + "'");
  return true;
}

bool ApplyOutput(Options& o, PlaceArguments&, const Value& value, std::string& error) {
  if (value->empty()) return Fail(error, "--output needs a file name");
  o.output = *value;
  return true;
}

bool ApplySize(Options& o, PlaceArguments&, const Value& value, std::string& error) {
  const std::string& v = *value;
  const std::size_t x = v.find('x');
  const std::optional<int> w =
      x == std::string::npos ? std::nullopt : ParseCount(v.substr(0, x), kMinChartWidth, kMaxChartWidth);
  const std::optional<int> h = x == std::string::npos
                                   ? std::nullopt
                                   : ParseCount(v.substr(x + 1), kMinChartHeight, kMaxChartHeight);
  if (!w || !h)
    return Fail(error, "--size takes WIDTHxHEIGHT in pixels (" + std::to_string(kMinChartWidth) +
                           " to " + std::to_string(kMaxChartWidth) + " by " +
                           std::to_string(kMinChartHeight) + " to " + std::to_string(kMaxChartHeight) +
                           "), not '" + report::EchoedValue(v) + "'");
  o.size = Options::Size{*w, *h};
  return true;
}

// A flag: sets its member of the options.
template <auto Member>
bool Set(Options& o, PlaceArguments&, const Value&, std::string&) {
  o.*Member = true;
  return true;
}

template <Options::Listing Listing>
bool SetListing(Options& o, PlaceArguments&, const Value&, std::string&) {
  o.listing = Listing;
  return true;
}

// A place option: its text is read once all of them are in.
template <auto Member>
bool Place(Options&, PlaceArguments& place, const Value& value, std::string&) {
  place.*Member = *value;
  return true;
}

std::vector<std::string> Numbers(int count) {
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) words.push_back(std::to_string(i));
  return words;
}

constexpr unsigned kPlaceModes = kEveryRunMode | kSavePlace;

bool ApplyLanguage(Options& o, PlaceArguments&, const Value& value, std::string& error) {
  if (i18n::CatalogueNames(*value).empty())
    return Fail(error, "--lang takes a language such as de, fr or pt_BR, not '" +
                           report::EchoedValue(*value) + "'");
  o.language = *value;
  return true;
}

}  // namespace

const std::vector<OptionSpec>& OptionTable() {
  using A = Argument;
  using C = Completion;
  static const std::vector<OptionSpec> kTable = {
      {"--at",
       "",
       A::Value,
       C::Free,
       {},
       kEveryRunMode,
       "  --at TIME          simulated mode, paused at TIME: universal time\n"
       "                     (2000-01-01T12:00:00Z, \"2000-01-01 12:00\", 2000-01-01 for\n"
       "                     midnight UT) or with an offset (2026-06-21T14:00+02:00)\n",
       ApplyAt},
      {"--jd",
       "",
       A::Value,
       C::Free,
       {},
       kEveryRunMode,
       "  --jd JD            simulated mode, paused at the Julian date JD (UT)\n",
       ApplyJulianDate},
      {"--json",
       "",
       A::None,
       C::None,
       {},
       kReport | kDays | kNext | kEvents | kLists | kMonth | kChart,
       "  --json             print one JSON object (version, mode, rows, values, ...)\n",
       Set<&Options::json>},
      {"--watch",
       "",
       A::None,
       C::None,
       {},
       kWatch,
       "  --watch            keep running and redraw every tick; keys: f fast forward,\n"
       "                     s super fast, p pause, r run, q quit\n",
       Set<&Options::watch>},
      {"--color",
       "--colour",
       A::Optional,
       C::Words,
       {"auto", "always", "never"},
       kEveryRunMode,
       "  --color[=WHEN]     colours: auto (default, when writing to a terminal that\n"
       "                     is not TERM=dumb), always (--color alone) or never;\n"
       "                     NO_COLOR in the environment means never\n",
       ApplyColour},
      {"--city",
       "",
       A::Value,
       C::Cities,
       {},
       kPlaceModes,
       "  --city CITY        this run at a city of the list: its name, a beginning\n"
       "                     of it or of a word of it (case, accents and punctuation\n"
       "                     do not count), or its row 0..389 (see --list-cities)\n",
       Place<&PlaceArguments::city>},
      {"--place-name",
       "",
       A::Value,
       C::Free,
       {},
       kPlaceModes,
       "  --place-name TEXT --lat ANGLE --lon ANGLE --zone ROW\n"
       "      [--height FEET] [--declination DEG]\n"
       "                     this run at a place of your own. ANGLE: a bare longitude\n"
       "                     is WEST positive, so give the map form 11.575E for east\n"
       "                     (or -11.575) and 74.006W for west; latitude is north\n"
       "                     positive (48.137N, 33.9S); decimal degrees or d:mm[:ss].\n"
       "                     ROW of the zone table 0..32 (see --list-zones; 25 is\n"
       "                     UTC-5 Eastern); magnetic declination east positive\n"
       "                     (without these: the stored place; nothing is written)\n",
       Place<&PlaceArguments::placeName>},
      {"--lat", "", A::Value, C::Free, {}, kPlaceModes, "", Place<&PlaceArguments::latitude>},
      {"--lon", "", A::Value, C::Free, {}, kPlaceModes, "", Place<&PlaceArguments::longitude>},
      {"--zone", "", A::Value, C::Words, Numbers(location::kZoneCount), kPlaceModes, "",
       Place<&PlaceArguments::zone>},
      {"--height", "", A::Value, C::Free, {}, kPlaceModes, "", Place<&PlaceArguments::height>},
      {"--declination", "", A::Value, C::Free, {}, kPlaceModes, "", Place<&PlaceArguments::declination>},
      {"--save-place",
       "",
       A::None,
       C::None,
       {},
       kSavePlace,
       "  --save-place       store the place given (--city or the options above) as the\n"
       "                     place of the program and of later runs, all or nothing, as\n"
       "                     the window's Set Location does; then end\n",
       Set<&Options::savePlace>},
      {"--list-cities",
       "",
       A::Optional,
       C::None,
       {},
       kLists,
       "  --list-cities      the cities: row, name, latitude, longitude, IANA zone,\n"
       "                     standard time (with --json: an array of objects)\n",
       ApplyListCities},
      {"--list-zones",
       "",
       A::None,
       C::None,
       {},
       kLists,
       "  --list-zones       the zone rows of --zone (with --json: an array)\n",
       SetListing<Options::Listing::Zones>},
      {"--tz",
       "",
       A::Value,
       C::Words,
       {"place"},
       kPlaceModes,
       "  --tz ZONE          the computer's zone for this run: an IANA name\n"
       "                     (Europe/Berlin) or a POSIX rule (CET-1CEST,M3.5.0,M10.5.0/3);\n"
       "                     for a defined place also its own clock\n"
       "  --tz place         the place's own clock as the computer's zone, so the\n"
       "                     local-time row and live phase times follow the place\n",
       ApplyTimeZone},
      {"--lang",
       "",
       A::Value,
       C::Words,
       {"de", "en", "en_XA", "es", "fr", "it", "ja", "pl", "pt_BR", "ru"},
       kEveryRunMode | kLists | kInformation,
       "  --lang LL[_CC]     the language of the texts for this run (de, fr, pt_BR, ...;\n"
       "                     en for English) instead of LANGUAGE, LC_ALL,\n"
       "                     LC_MESSAGES and LANG; machine output (JSON, CSV,\n"
       "                     calendars) stays English\n",
       ApplyLanguage},
      {"--picture",
       "",
       A::None,
       C::None,
       {},
       kReport | kWatch,
       "  --picture          the shaded Moon above the rows (text report and --watch):\n"
       "                     half blocks in 24-bit colour, ASCII shading without\n"
       "                     colours; turned by 180 degrees for a place south of the\n"
       "                     equator, as the Moon is seen from there\n",
       Set<&Options::picture>},
      {"--days",
       "",
       A::Value,
       C::Free,
       {},
       kDays | kEvents | kIcs,
       "  --days N [--from DATE]\n"
       "                     one line per local date (N up to 3660; DATE YYYY-MM-DD,\n"
       "                     today or tomorrow, default today): Sun rise, set, day\n"
       "                     length and civil twilight, Moon rise and set, the Moon's\n"
       "                     illuminated percentage and phase at local noon, and the\n"
       "                     phase or season event of the date (supermoons marked, an\n"
       "                     eclipse seen from the place added); --csv or --json too,\n"
       "                     or the views --twilight and --sun-hours\n",
       ApplyDays},
      {"--from",
       "",
       A::Value,
       C::Words,
       {"today", "tomorrow"},
       kDays | kEvents | kIcs | kChart,
       "",
       ApplyFrom},
      {"--csv", "", A::None, C::None, {}, kDays | kEvents, "", Set<&Options::csv>},
      {"--next", "", A::Value, C::Words, NextEventNames(), kNext,
       "  --next EVENT       the next EVENT after now (or --at): new, first-quarter,\n"
       "                     full, last-quarter, phase, equinox, solstice, season,\n"
       "                     moonrise, moonset, sunrise, sunset, civil-dawn,\n"
       "                     civil-dusk, nautical-dawn, nautical-dusk,\n"
       "                     astronomical-dawn, astronomical-dusk, golden-hour,\n"
       "                     blue-hour (the next start, morning or evening, with its\n"
       "                     end), lunar-eclipse, solar-eclipse, eclipse (the next\n"
       "                     lunar or solar eclipse any part of which is seen from\n"
       "                     the place), perigee, apogee, supermoon; repeat it or\n"
       "                     give a comma list (--next full,new); --json too\n",
       ApplyNext},
      {"--events",
       "",
       A::None,
       C::None,
       {},
       kEvents,
       "  --events [--year YYYY | --from DATE --days N] [--json | --csv]\n"
       "      [--precise-phases]\n"
       "                     every sky event of the range in time order (default: the\n"
       "                     next twelve months): phases, equinoxes and solstices (at\n"
       "                     the instants the report's rows and --days give them),\n"
       "                     perigees and apogees, lunar eclipses (contacts with the\n"
       "                     Moon's altitude here) and solar eclipses (the local\n"
       "                     circumstances, or \"not seen here\"); the distances,\n"
       "                     marks, eclipses and apsides from the precise model\n"
       "                     (Delta T, nutation, VSOP87, ELP-2000/82), which joins\n"
       "                     the phases only in the years 700 to 2900, where its full\n"
       "                     moons lie within an hour of the almanac's.\n"
       "                     --precise-phases: the precise model's own phases and\n"
       "                     seasons instead (a minute or two from the rows' near\n"
       "                     2000, days apart at -4000 and 10000), with the eclipses\n"
       "                     of every year. A supermoon is a full moon nearer than\n"
       "                     360,000 km, a micromoon one farther than 405,000 km\n"
       "                     (timeanddate.com's rule); the Earth's shadow is enlarged\n"
       "                     by 1/85 (Danjon); seen here: the Sun's or the Moon's\n"
       "                     upper limb above the horizon at some time of it\n",
       Set<&Options::events>},
      {"--year", "", A::Value, C::Free, {}, kEvents | kIcs, "", ApplyYear},
      {"--precise-phases", "", A::None, C::None, {}, kEvents, "", Set<&Options::precisePhases>},
      {"--ics",
       "",
       A::None,
       C::None,
       {},
       kIcs,
       "  --ics [--year YYYY | --from DATE --days N] [--rise-set] [--apsides]\n"
       "      [--output FILE [--force]]\n"
       "                     an iCalendar file of the phases, equinoxes and solstices\n"
       "                     (default: the next twelve months; N up to 36600, a\n"
       "                     century), with the eclipses seen from the place (from\n"
       "                     the first to the last contact, the contacts and the\n"
       "                     altitudes in the description) and supermoons marked;\n"
       "                     --rise-set adds the Sun's and the Moon's rise and set of\n"
       "                     every day (N up to 3660 then), --apsides the perigees\n"
       "                     and apogees; --output writes FILE whole or not at all,\n"
       "                     and replaces a file you cannot write (read-only) only\n"
       "                     with --force\n",
       Set<&Options::ics>},
      {"--rise-set", "", A::None, C::None, {}, kIcs, "", Set<&Options::riseSet>},
      {"--apsides", "", A::None, C::None, {}, kIcs, "", Set<&Options::apsides>},
      {"--sun-hours",
       "",
       A::None,
       C::None,
       {},
       kDays | kIcs,
       "  --sun-hours        with --days: one line per date, the morning and evening\n"
       "                     blue hour (the Sun between -8 and -4 degrees; other tools\n"
       "                     take -6 to -4) and golden hour (-4 to +6), start and end;\n"
       "                     an hour that ends after midnight belongs to the date it\n"
       "                     starts on. Every altitude is the Sun's centre's,\n"
       "                     geometric (no refraction); --csv and --json of --days\n"
       "                     carry every twilight and hour. With --ics: each day's\n"
       "                     hours as events from start to end (N up to 3660)\n",
       Set<&Options::sunHours>},
      {"--twilight",
       "",
       A::None,
       C::None,
       {},
       kDays | kIcs,
       "  --twilight         with --days: one line per date, dawn and dusk of\n"
       "                     astronomical (-18 degrees), nautical (-12) and civil (-6)\n"
       "                     twilight and the hours of dark (the Sun below -18);\n"
       "                     \"twilight all night\" when it never goes below -18, \"no\n"
       "                     civil twilight\" when it stays below -6, \"midnight sun\",\n"
       "                     \"polar night\". With --ics: the dawns and dusks as\n"
       "                     instants (N up to 3660); a day without one has no event\n"
       "                     for it\n",
       Set<&Options::twilight>},
      {"--alarm",
       "",
       A::Value,
       C::Words,
       {"10m", "30m", "1h", "2h", "1d"},
       kIcs,
       "  --alarm DURATION   with --ics: a reminder (VALARM, ACTION:DISPLAY) DURATION\n"
       "                     before the start of every event written: a whole number\n"
       "                     and m, h or d (10m, 30m, 2h, 1d), 1m to 7d\n",
       ApplyAlarm},
      {"--output", "", A::Value, C::Files, {}, kIcs | kPoster | kChart, "", ApplyOutput},
      {"--force", "", A::None, C::None, {}, kIcs | kPoster | kChart, "", Set<&Options::force>},
      {"--month",
       "",
       A::OptionalNext,
       C::None,
       {},
       kMonth,
       "  --month [YYYY-MM] [--week-start monday|sunday] [--ascii] [--json]\n"
       "                     the Moon's calendar of a month (default: this month) as\n"
       "                     cal prints one, each date with the Moon's phase at local\n"
       "                     noon (the eight moon phase symbols in a UTF-8 locale,\n"
       "                     letters with --ascii or elsewhere), its marks in colour:\n"
       "                     new moon, quarters and full moon, supermoon, micromoon,\n"
       "                     blue moon (the second full moon of the local month),\n"
       "                     perigee, apogee, an eclipse seen from the place, an\n"
       "                     equinox or solstice, today; then a legend and the\n"
       "                     month's events with their local times. Weeks start on\n"
       "                     Monday unless --week-start sunday\n",
       ApplyMonth},
      {"--week-start", "", A::Value, C::Words, {"monday", "sunday"}, kMonth, "", ApplyWeekStart},
      {"--ascii", "", A::None, C::None, {}, kMonth, "", Set<&Options::ascii>},
      {"--year-calendar",
       "",
       A::Value,
       C::Free,
       {},
       kPoster,
       "  --year-calendar YEAR [--paper a4|letter] [--output FILE [--force]]\n"
       "                     a one-page SVG poster of the year at the place: twelve\n"
       "                     rows of one Moon a day (lit as at local noon), the local\n"
       "                     times of the phases, rings for eclipses seen here and\n"
       "                     supermoons, blue moons marked; A4 (default) or Letter\n"
       "                     landscape, for black-and-white or colour printers;\n"
       "                     --output writes FILE whole or not at all\n",
       ApplyYearCalendar},
      {"--paper", "", A::Value, C::Words, {"a4", "letter"}, kPoster, "", ApplyPaper},
      {"--chart",
       "",
       A::None,
       C::None,
       {},
       kChart,
       "  --chart [--from DATE] [--json | --output FILE [--size WxH] [--force]]\n"
       "                     the day at a glance: the Sun's and the Moon's altitude\n"
       "                     over the local day of --at, DATE or today (midnight to\n"
       "                     midnight on the place's clock, -30 to +90 degrees), the\n"
       "                     night, the three twilights and daylight shaded, the blue\n"
       "                     and golden hours under them, the rises, transits and\n"
       "                     sets with their times, the displayed instant and the\n"
       "                     Moon's phase there, turned as it is seen from the place;\n"
       "                     in the terminal as wide as it is (COLUMNS), in colour or\n"
       "                     as plain text; --output writes it as an SVG picture\n"
       "                     (\"-\": standard output) of W x H pixels (default\n"
       "                     800x480), --json gives the samples every 5 minutes\n"
       "                     (altitude and azimuth of both) and the marks\n",
       Set<&Options::chart>},
      {"--size", "", A::Value, C::Free, {}, kChart, "", ApplySize},
      {"--help",
       "-h",
       A::None,
       C::None,
       {},
       kInformation,
       "  --help             show this help\n",
       Set<&Options::help>},
      {"--version",
       "",
       A::None,
       C::None,
       {},
       kInformation,
       "  --version          show the version\n",
       Set<&Options::version>},
  };
  return kTable;
}

const OptionSpec* FindOption(std::string_view name) {
  for (const OptionSpec& o : OptionTable())
    if (name == o.name || (!o.alias.empty() && name == o.alias)) return &o;
  return nullptr;
}

}  // namespace cli
