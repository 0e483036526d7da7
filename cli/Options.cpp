#include "cli/Options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "astro/Calendar.h"
#include "report/SafeText.h"

namespace cli {
namespace {

// Reads an unsigned decimal field of exactly `digits` digits (or at least
// `digits` when `atLeast`), advancing `pos`.
bool ReadField(std::string_view s, std::size_t& pos, std::size_t digits, bool atLeast, long& out) {
  std::size_t start = pos;
  while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && (atLeast || pos - start < digits))
    ++pos;
  const std::size_t n = pos - start;
  if (n == 0 || (!atLeast && n != digits) || (atLeast && (n < digits || n > 6))) return false;
  out = std::strtol(std::string(s.substr(start, n)).c_str(), nullptr, 10);
  return true;
}

bool Expect(std::string_view s, std::size_t& pos, char c) {
  if (pos < s.size() && s[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

}  // namespace

// YYYY-MM-DD (a sign and more digits for the years outside 0 to 9999, as
// --at takes them: -0001-12-31, 10000-01-01), a day the month has, within
// the supported years.
std::optional<astro::CalendarDate> ParseDate(std::string_view s, bool* outOfRange,
                                             std::string* why) {
  if (s.find_first_of("Tt :") != std::string_view::npos) return std::nullopt;
  const std::optional<double> jd = ParseUniversalTime(s, outOfRange, why);
  if (!jd) return std::nullopt;
  return astro::JulianToCalendar(*jd + 0.5);
}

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

// Every option's name, for the suggestion after an unknown one.
const std::vector<std::string>& OptionNames() {
  static const std::vector<std::string> kNames = {
      "--at", "--jd", "--json", "--watch", "--help", "--version", "--list-cities",
      "--list-zones", "--picture", "--color", "--colour", "--tz", "--days", "--from", "--year",
      "--csv", "--next", "--ics", "--rise-set", "--precise-phases", "--output", "--force", "--city", "--place-name", "--lat",
      "--lon", "--zone", "--height", "--declination", "--save-place"};
  return kNames;
}

std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// The options `given` (its name before any '=') begins, else the one
// nearest to it within two edits; "" when none is near.
std::string NearestOption(std::string_view given) {
  const std::string_view name = given.substr(0, given.find('='));
  if (name.size() > 40) return {};
  std::string best, begins;  // the nearest; the options `name` begins ("a or b")
  std::size_t bestDistance = 3;
  for (const std::string& o : OptionNames()) {
    const std::size_t d = EditDistance(name, o);
    if (d < bestDistance) {
      bestDistance = d;
      best = o;
    }
    if (name.size() >= 4 && o.compare(0, name.size(), name) == 0)
      begins += (begins.empty() ? "" : " or ") + o;
  }
  if (!begins.empty()) return begins;
  return best;
}

}  // namespace

const std::vector<std::string>& NextEventNames() {
  static const std::vector<std::string> kNames = {
      "new",    "first-quarter", "full",   "last-quarter", "phase",   "equinox",
      "solstice", "season",      "moonrise", "moonset",    "sunrise", "sunset",
      "lunar-eclipse", "solar-eclipse", "eclipse", "perigee", "apogee", "supermoon"};
  return kNames;
}

std::optional<double> ParseUniversalTime(std::string_view s, bool* outOfRange, std::string* why) {
  if (outOfRange != nullptr) *outOfRange = false;
  if (why != nullptr) why->clear();
  auto refuse = [&](const std::string& reason) -> std::optional<double> {
    if (why != nullptr) *why = reason;
    return std::nullopt;
  };
  std::size_t pos = 0;
  bool negative = false;
  if (pos < s.size() && (s[pos] == '-' || s[pos] == '+')) negative = s[pos++] == '-';
  long year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  long offsetMinutes = 0;  // east positive: the time given is UT + offset
  if (!ReadField(s, pos, 4, true, year) || !Expect(s, pos, '-') ||
      !ReadField(s, pos, 2, false, month) || !Expect(s, pos, '-') ||
      !ReadField(s, pos, 2, false, day))
    return std::nullopt;
  const std::string dateText(s.substr(0, pos));
  if (pos < s.size()) {
    if (s[pos] != 'T' && s[pos] != 't' && s[pos] != ' ') return std::nullopt;
    ++pos;
    if (!ReadField(s, pos, 2, false, hour) || !Expect(s, pos, ':') ||
        !ReadField(s, pos, 2, false, minute))
      return std::nullopt;
    if (Expect(s, pos, ':') && !ReadField(s, pos, 2, false, second)) return std::nullopt;
    if (pos < s.size() && (s[pos] == 'Z' || s[pos] == 'z')) {
      ++pos;
    } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
      // An offset as we print it: +02:00, -05:30 (or +0200).
      const bool west = s[pos++] == '-';
      long oh = 0, om = 0;
      if (!ReadField(s, pos, 2, false, oh)) return std::nullopt;
      Expect(s, pos, ':');
      if (!ReadField(s, pos, 2, false, om)) return std::nullopt;
      if (oh > 23 || om > 59) return refuse("the offset of '" + std::string(s) + "' is not one (hours 00 to 23, minutes 00 to 59)");
      offsetMinutes = (west ? -1 : 1) * (oh * 60 + om);
    }
    if (pos != s.size()) return std::nullopt;
  }
  if (negative) year = -year;
  if (year < astro::kFirstSupportedYear || year > astro::kLastSupportedYear) {
    if (outOfRange != nullptr) *outOfRange = true;
    return std::nullopt;
  }
  if (month < 1 || month > 12 || day < 1 || day > 31)
    return refuse(dateText + " is not a date (months 01 to 12, and the days the month has)");
  if (hour > 23 || minute > 59 || second > 59)
    return refuse("the time of day in '" + std::string(s) + "' is not one (00:00:00 to 23:59:59)");
  // A day the month does not have (31 April) is refused, not carried over.
  const std::optional<double> jd = astro::TryCalendarToJulian(
      static_cast<int>(year), static_cast<int>(month - 1), static_cast<int>(day),
      static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second));
  if (!jd) return std::nullopt;
  const astro::CalendarDate back = astro::JulianToCalendar(*jd);
  if (back.day != day || back.month != month) {
    if (year == 1582 && month == 10 && day >= 5 && day <= 14)
      return refuse(dateText + " falls in the ten days the Gregorian reform skipped "
                               "(Thursday 1582-10-04 was followed by Friday 1582-10-15)");
    return refuse(dateText + " is not a date (the month has fewer days)");
  }
  const double utc = *jd - static_cast<double>(offsetMinutes) / 1440.0;
  if (!astro::InSupportedRange(utc)) {
    if (outOfRange != nullptr) *outOfRange = true;
    return std::nullopt;
  }
  return utc;
}

std::optional<double> ParseJulianDate(std::string_view text) {
  const std::string s(text);
  if (s.empty()) return std::nullopt;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(s.c_str(), &end);
  if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  // The calendar arithmetic holds 32-bit day counts: about +-5.8 million years.
  if (std::fabs(v) > 2.0e9) return std::nullopt;
  return v;
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  PlaceArguments placeArguments;
  auto valueOf = [&](std::size_t& i, const std::string& name,
                     std::string& value) -> bool {
    const std::string& a = args[i];
    if (a.size() > name.size() && a.compare(0, name.size() + 1, name + "=") == 0) {
      value = a.substr(name.size() + 1);
      return true;
    }
    if (a == name) {
      if (i + 1 >= args.size()) {
        error = "option " + name + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    }
    return false;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string value;
    if (a == "--") {
      // The end of the options; the program takes no other arguments.
      if (i + 1 < args.size()) {
        error = "no arguments are taken after the options, not '" + report::EchoedValue(args[i + 1]) + "'";
        return std::nullopt;
      }
      break;
    } else if (a == "--save-place") {
      o.savePlace = true;
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "--watch") {
      o.watch = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--list-cities" || a == "--list-cities=names" || a == "--list-zones") {
      o.listing = a == "--list-zones"   ? Options::Listing::Zones
                  : a == "--list-cities" ? Options::Listing::Cities
                                         : Options::Listing::CityNames;
    } else if (a == "--picture") {
      o.picture = true;
    } else if (a == "--color" || a.rfind("--color=", 0) == 0 || a == "--colour" ||
               a.rfind("--colour=", 0) == 0) {
      const std::string name = a.rfind("--colour", 0) == 0 ? "--colour" : "--color";
      // Bare, it means always (as in GNU tools) and takes no next argument.
      if (a == name) value = "always";
      else if (!valueOf(i, name, value)) return std::nullopt;
      if (value == "auto") o.colour = ColourMode::Auto;
      else if (value == "always") o.colour = ColourMode::Always;
      else if (value == "never") o.colour = ColourMode::Never;
      else {
        error = "--color takes auto, always or never, not '" + report::EchoedValue(value) + "'";
        return std::nullopt;
      }
    } else if (a == "--at" || a.rfind("--at=", 0) == 0) {
      if (!valueOf(i, "--at", value)) return std::nullopt;
      bool outOfRange = false;
      std::string why;
      o.jd = ParseUniversalTime(value, &outOfRange, &why);
      if (!o.jd) {
        error = outOfRange ? "the universal time '" + report::EchoedValue(value) + "' is outside " +
                                 SupportedRangeText()
                : !why.empty() ? why
                               : "cannot read the universal time '" + report::EchoedValue(value) +
                                     "' (use 2000-01-01T12:00:00Z, 2026-06-21T12:00+02:00 or "
                                     "2026-06-21)";
        return std::nullopt;
      }
    } else if (a == "--jd" || a.rfind("--jd=", 0) == 0) {
      if (!valueOf(i, "--jd", value)) return std::nullopt;
      o.jd = ParseJulianDate(value);
      if (!o.jd) {
        error = "cannot read the Julian date '" + report::EchoedValue(value) + "'";
        return std::nullopt;
      }
      if (!astro::InSupportedRange(*o.jd)) {
        error = "the Julian date '" + report::EchoedValue(value) + "' is outside " +
                SupportedRangeText();
        o.jd.reset();
        return std::nullopt;
      }
    } else if (a == "--tz" || a.rfind("--tz=", 0) == 0) {
      if (!valueOf(i, "--tz", value)) return std::nullopt;
      if (value.empty()) {
        error = "--tz needs a zone (Europe/Berlin, a POSIX rule, or place)";
        return std::nullopt;
      }
      o.tz = value;
    } else if (a == "--days" || a.rfind("--days=", 0) == 0) {
      if (!valueOf(i, "--days", value)) return std::nullopt;
      o.days = ParseCount(value, 1, kMaxCalendarDays);
      if (!o.days) {
        error = "--days takes a number of days from 1 to " + std::to_string(kMaxAlmanacDays) +
                " (" + std::to_string(kMaxCalendarDays) + " for a calendar of phases and seasons), not '" +
                value + "'";
        return std::nullopt;
      }
    } else if (a == "--from" || a.rfind("--from=", 0) == 0) {
      if (!valueOf(i, "--from", value)) return std::nullopt;
      FromDate f;
      if (value == "today") {
        f.kind = FromDate::Kind::Today;
      } else if (value == "tomorrow") {
        f.kind = FromDate::Kind::Tomorrow;
      } else if (std::string why; const std::optional<astro::CalendarDate> d =
                                       ParseDate(value, nullptr, &why)) {
        f.kind = FromDate::Kind::Date;
        f.date = *d;
      } else if (bool outOfRange = false; !ParseDate(value, &outOfRange) && outOfRange) {
        error = "the date '" + report::EchoedValue(value) + "' is outside " + SupportedRangeText();
        return std::nullopt;
      } else {
        error = !why.empty() ? why
                           : "--from takes a date YYYY-MM-DD, today or tomorrow, not '" +
                                 report::EchoedValue(value) + "'";
        return std::nullopt;
      }
      o.from = f;
    } else if (a == "--year" || a.rfind("--year=", 0) == 0) {
      if (!valueOf(i, "--year", value)) return std::nullopt;
      o.year = ParseCount(value, 1, 9999);
      if (!o.year) {
        error = "--year takes a year 1 to 9999, not '" + value + "'";
        return std::nullopt;
      }
    } else if (a == "--next" || a.rfind("--next=", 0) == 0) {
      if (!valueOf(i, "--next", value)) return std::nullopt;
      std::size_t start = 0;
      while (start <= value.size()) {
        const std::size_t comma = std::min(value.find(',', start), value.size());
        const std::string name = value.substr(start, comma - start);
        bool known = false;
        for (const std::string& n : NextEventNames()) known = known || n == name;
        if (!known) {
          std::string all;
          for (const std::string& n : NextEventNames()) all += (all.empty() ? "" : ", ") + n;
          error = "--next takes " + all + "; not '" + name + "'";
          return std::nullopt;
        }
        o.next.push_back(name);
        start = comma + 1;
      }
    } else if (a == "--output" || a.rfind("--output=", 0) == 0) {
      if (!valueOf(i, "--output", value)) return std::nullopt;
      if (value.empty()) {
        error = "--output needs a file name";
        return std::nullopt;
      }
      o.output = value;
    } else if (a == "--force") {
      o.force = true;
    } else if (a == "--csv") {
      o.csv = true;
    } else if (a == "--events") {
      o.events = true;
    } else if (a == "--apsides") {
      o.apsides = true;
    } else if (a == "--precise-phases") {
      o.precisePhases = true;

    } else if (a == "--ics") {
      o.ics = true;
    } else if (a == "--rise-set") {
      o.riseSet = true;
    } else if (IsPlaceOption(a)) {
      const std::string name = PlaceOptionName(a);
      if (!valueOf(i, name, value)) return std::nullopt;
      StorePlaceArgument(placeArguments, name, value);
    } else {
      const std::string near = a.rfind("--", 0) == 0 ? NearestOption(a) : std::string();
      error = "unknown option '" + report::EchoedValue(a) + "'" +
              (near.empty() ? " (try --help)" : "; did you mean " + near + "? (try --help)");
      return std::nullopt;
    }
  }
  if (!ResolvePlaceArguments(placeArguments, o.place, error)) return std::nullopt;
  if (o.json && o.watch) {
    error = "--json and --watch cannot be used together";
    return std::nullopt;
  }
  // The almanac's options: what goes with what.
  const bool almanac = o.days || o.ics || !o.next.empty() || o.events;
  auto refuse = [&](const std::string& message) {
    error = message;
    return std::nullopt;
  };
  if (almanac && o.watch) return refuse("--watch cannot be used with --days, --next or --ics");
  if (o.ics && !o.next.empty()) return refuse("--next cannot be used with --ics");
  if (o.days && *o.days > kMaxAlmanacDays && !o.events && (!o.ics || o.riseSet))
    return refuse("--days takes at most " + std::to_string(kMaxAlmanacDays) + " days" +
                  (o.ics ? std::string(" with --rise-set") : std::string()) + "; up to " +
                  std::to_string(kMaxCalendarDays) + " for --ics of phases and seasons");
  if (o.days && !o.next.empty()) return refuse("--next cannot be used with --days");
  if (o.events && (o.ics || !o.next.empty())) return refuse("--events cannot be used with --ics or --next");
  if (o.events && o.days && *o.days > kMaxCalendarDays)
    return refuse("--events takes at most " + std::to_string(kMaxCalendarDays) + " days");
  if (o.ics && (o.json || o.csv)) return refuse("--ics writes iCalendar; it cannot be used with --json or --csv");
  if (o.csv && !o.events && (!o.days || o.ics)) return refuse("--csv goes with --days or --events");
  if (o.csv && o.json) return refuse("--csv and --json cannot be used together");
  if (o.from && !o.days && !o.ics && !o.events) return refuse("--from goes with --days, --events or --ics");
  if (o.year && !o.ics && !o.events) return refuse("--year goes with --ics or --events");
  if (o.year && (o.from || o.days)) return refuse("--year cannot be used with --from or --days");
  if (o.riseSet && !o.ics) return refuse("--rise-set goes with --ics");
  if (o.apsides && !o.ics) return refuse("--apsides goes with --ics");
  if (o.precisePhases && !o.events) return refuse("--precise-phases goes with --events");
  if (o.output && !o.ics) return refuse("--output goes with --ics");
  if (o.force && !o.output) return refuse("--force goes with --output");
  if (o.savePlace && !o.place)
    return refuse("--save-place needs a place: --city, or --place-name, --lat, --lon and --zone");
  if (almanac && o.picture) return refuse("--picture goes with the report and --watch");
  if (almanac && o.listing != Options::Listing::None)
    return refuse("--list-cities and --list-zones cannot be used with --days, --next or --ics");
  return o;
}

std::string UsageText() {
  return "Usage: quillet-report [OPTION]...\n"
         "Print the Moon and Sun report of Quillet for the observer's place.\n"
         "\n"
         "  --at TIME          simulated mode, paused at TIME: universal time\n"
         "                     (2000-01-01T12:00:00Z, \"2000-01-01 12:00\", 2000-01-01 for\n"
         "                     midnight UT) or with an offset (2026-06-21T14:00+02:00)\n"
         "  --jd JD            simulated mode, paused at the Julian date JD (UT)\n"
         "  --json             print one JSON object (version, mode, rows, values, ...)\n"
         "  --watch            keep running and redraw every tick; keys: f fast forward,\n"
         "                     s super fast, p pause, r run, q quit\n"
         "  --color[=WHEN]     colours: auto (default, when writing to a terminal that\n"
         "                     is not TERM=dumb), always (--color alone) or never;\n"
         "                     NO_COLOR in the environment means never\n"
         "  --city CITY        this run at a city of the list: its name, a beginning\n"
         "                     of it or of a word of it (case, accents and punctuation\n"
         "                     do not count), or its row 0..389 (see --list-cities)\n"
         "  --place-name TEXT --lat ANGLE --lon ANGLE --zone ROW\n"
         "      [--height FEET] [--declination DEG]\n"
         "                     this run at a place of your own. ANGLE: a bare longitude\n"
         "                     is WEST positive, so give the map form 11.575E for east\n"
         "                     (or -11.575) and 74.006W for west; latitude is north\n"
         "                     positive (48.137N, 33.9S); decimal degrees or d:mm[:ss].\n"
         "                     ROW of the zone table 0..32 (see --list-zones; 25 is\n"
         "                     UTC-5 Eastern); magnetic declination east positive\n"
         "                     (without these: the stored place; nothing is written)\n"
         "  --save-place       store the place given (--city or the options above) as the\n"
         "                     place of the program and of later runs, all or nothing, as\n"
         "                     the window's Set Location does; then end\n"
         "  --list-cities      the cities: row, name, latitude, longitude, IANA zone,\n"
         "                     standard time (with --json: an array of objects)\n"
         "  --list-zones       the zone rows of --zone (with --json: an array)\n"
         "  --tz ZONE          the computer's zone for this run: an IANA name\n"
         "                     (Europe/Berlin) or a POSIX rule (CET-1CEST,M3.5.0,M10.5.0/3);\n"
         "                     for a defined place also its own clock\n"
         "  --tz place         the place's own clock as the computer's zone, so the\n"
         "                     local-time row and live phase times follow the place\n"
         "  --picture          the shaded Moon above the rows (text report and --watch):\n"
         "                     half blocks in 24-bit colour, ASCII shading without\n"
         "                     colours; turned by 180 degrees for a place south of the\n"
         "                     equator, as the Moon is seen from there\n"
         "\n"
         "The almanac, in the place's own clock (its zone with its summer time):\n"
         "  --days N [--from DATE]\n"
         "                     one line per local date (N up to 3660; DATE YYYY-MM-DD,\n"
         "                     today or tomorrow, default today): Sun rise, set, day\n"
         "                     length and civil twilight, Moon rise and set, the Moon's\n"
         "                     illuminated percentage and phase at local noon, and the\n"
         "                     phase or season event of the date (supermoons marked, an\n"
         "                     eclipse seen from the place added); --csv or --json too\n"
         "  --next EVENT       the next EVENT after now (or --at): new, first-quarter,\n"
         "                     full, last-quarter, phase, equinox, solstice, season,\n"
         "                     moonrise, moonset, sunrise, sunset, lunar-eclipse,\n"
         "                     solar-eclipse, eclipse (the next lunar or solar eclipse\n"
         "                     any part of which is seen from the place), perigee,\n"
         "                     apogee, supermoon; repeat it or give a comma list\n"
         "                     (--next full,new); --json too\n"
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
         "                     upper limb above the horizon at some time of it\n"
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
         "                     with --force\n"
         "\n"
         "  --help             show this help\n"
         "  --version          show the version\n"
         "\n"
         "Exit status: 0 on success, 1 when the --output file cannot be written or\n"
         "an --ics range holds no event, 2 for an unknown option, an unreadable time\n"
         "or a bad place.\n";
}

}  // namespace cli
