#include "cli/Options.h"

#include <cerrno>
#include <cmath>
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

std::optional<double> ParseUniversalTime(std::string_view s) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < s.size() && (s[pos] == '-' || s[pos] == '+')) negative = s[pos++] == '-';
  long year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadField(s, pos, 4, true, year) || !Expect(s, pos, '-') ||
      !ReadField(s, pos, 2, false, month) || !Expect(s, pos, '-') ||
      !ReadField(s, pos, 2, false, day))
    return std::nullopt;
  if (pos < s.size()) {
    if (s[pos] != 'T' && s[pos] != 't' && s[pos] != ' ') return std::nullopt;
    ++pos;
    if (!ReadField(s, pos, 2, false, hour) || !Expect(s, pos, ':') ||
        !ReadField(s, pos, 2, false, minute))
      return std::nullopt;
    if (Expect(s, pos, ':') && !ReadField(s, pos, 2, false, second)) return std::nullopt;
    if (pos < s.size() && (s[pos] == 'Z' || s[pos] == 'z')) ++pos;
    if (pos != s.size()) return std::nullopt;
  }
  if (negative) year = -year;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  // A day the month does not have (31 April) is refused, not carried over.
  const std::optional<double> jd = astro::TryCalendarToJulian(
      static_cast<int>(year), static_cast<int>(month - 1), static_cast<int>(day),
      static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second));
  if (!jd) return std::nullopt;
  const astro::CalendarDate back = astro::JulianToCalendar(*jd);
  if (back.day != day || back.month != month) return std::nullopt;
  return jd;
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
    if (a == "--json") {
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
      if (!valueOf(i, name, value)) return std::nullopt;
      if (value == "auto") o.colour = ColourMode::Auto;
      else if (value == "always") o.colour = ColourMode::Always;
      else if (value == "never") o.colour = ColourMode::Never;
      else {
        error = "--color takes auto, always or never, not '" + report::EchoedValue(value) + "'";
        return std::nullopt;
      }
    } else if (a == "--at" || a.rfind("--at=", 0) == 0) {
      if (!valueOf(i, "--at", value)) return std::nullopt;
      o.jd = ParseUniversalTime(value);
      if (!o.jd) {
        error = "cannot read the universal time '" + report::EchoedValue(value) + "' (use 2000-01-01T12:00:00Z)";
        return std::nullopt;
      }
    } else if (a == "--jd" || a.rfind("--jd=", 0) == 0) {
      if (!valueOf(i, "--jd", value)) return std::nullopt;
      o.jd = ParseJulianDate(value);
      if (!o.jd) {
        error = "cannot read the Julian date '" + report::EchoedValue(value) + "'";
        return std::nullopt;
      }
    } else if (a == "--tz" || a.rfind("--tz=", 0) == 0) {
      if (!valueOf(i, "--tz", value)) return std::nullopt;
      if (value.empty()) {
        error = "--tz needs a zone (Europe/Berlin, a POSIX rule, or place)";
        return std::nullopt;
      }
      o.tz = value;
    } else if (IsPlaceOption(a)) {
      const std::string name = PlaceOptionName(a);
      if (!valueOf(i, name, value)) return std::nullopt;
      StorePlaceArgument(placeArguments, name, value);
    } else {
      error = "unknown option '" + report::EchoedValue(a) + "' (try --help)";
      return std::nullopt;
    }
  }
  if (!ResolvePlaceArguments(placeArguments, o.place, error)) return std::nullopt;
  if (o.json && o.watch) {
    error = "--json and --watch cannot be used together";
    return std::nullopt;
  }
  return o;
}

std::string UsageText() {
  return "Usage: quillet-report [OPTION]...\n"
         "Print the Moon and Sun report of Quillet for the observer's place.\n"
         "\n"
         "  --at TIME          simulated mode, paused at a universal TIME\n"
         "                     (2000-01-01T12:00:00Z or \"2000-01-01 12:00:00\")\n"
         "  --jd JD            simulated mode, paused at the Julian date JD (UT)\n"
         "  --json             print one JSON object (rows, title, tip, icon, values)\n"
         "  --watch            keep running and redraw every tick; keys: f fast forward,\n"
         "                     s super fast, p pause, r run, q quit\n"
         "  --color=WHEN       colours: auto (default, when writing to a terminal),\n"
         "                     always or never; NO_COLOR in the environment means never\n"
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
         "  --help             show this help\n"
         "  --version          show the version\n"
         "\n"
         "Exit status: 0 on success, 2 for an unknown option, an unreadable time\n"
         "or a bad place.\n";
}

}  // namespace cli
