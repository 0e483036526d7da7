#include "cli/Options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "astro/Calendar.h"
#include "cli/OptionTable.h"
#include "i18n/Messages.h"
#include "report/SafeText.h"

namespace cli {
namespace {

// Reads an unsigned decimal field of exactly `digits` digits (or at least
// `digits` when `atLeast`), advancing `pos`.
bool ReadField(std::string_view s, std::size_t& pos, std::size_t digits, bool atLeast, long& out) {
  std::size_t start = pos;
  while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && (atLeast || pos - start < digits)) ++pos;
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
std::optional<astro::CalendarDate> ParseDate(std::string_view s, bool* outOfRange, std::string* why) {
  if (s.find_first_of("Tt :") != std::string_view::npos) return std::nullopt;
  const std::optional<double> jd = ParseUniversalTime(s, outOfRange, why);
  if (!jd) return std::nullopt;
  return astro::JulianToCalendar(*jd + 0.5);
}

namespace {

// Every option's name and long alias, for the suggestion after an unknown
// one.
const std::vector<std::string_view>& SuggestedNames() {
  static const std::vector<std::string_view> kNames = [] {
    std::vector<std::string_view> names;
    for (const OptionSpec& o : OptionTable()) {
      names.push_back(o.name);
      if (o.alias.rfind("--", 0) == 0) names.push_back(o.alias);
    }
    return names;
  }();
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
// nearest to it within two edits (of two as near, the first of the table);
// "" when none is near.
std::string NearestOption(std::string_view given) {
  const std::string_view name = given.substr(0, given.find('='));
  if (name.size() > 40) return {};
  std::string_view best;
  std::string begins;  // the options `name` begins ("a or b")
  std::size_t bestDistance = 3;
  for (const std::string_view o : SuggestedNames()) {
    const std::size_t d = EditDistance(name, o);
    if (d < bestDistance) {
      bestDistance = d;
      best = o;
    }
    if (name.size() >= 4 && o.compare(0, name.size(), name) == 0)
      begins += (begins.empty() ? "" : " or ") + std::string(o);
  }
  if (!begins.empty()) return begins;
  return std::string(best);
}

}  // namespace

const std::vector<std::string>& NextEventNames() {
  static const std::vector<std::string> kNames = {"new",
                                                  "first-quarter",
                                                  "full",
                                                  "last-quarter",
                                                  "phase",
                                                  "equinox",
                                                  "solstice",
                                                  "season",
                                                  "moonrise",
                                                  "moonset",
                                                  "sunrise",
                                                  "sunset",
                                                  "civil-dawn",
                                                  "civil-dusk",
                                                  "nautical-dawn",
                                                  "nautical-dusk",
                                                  "astronomical-dawn",
                                                  "astronomical-dusk",
                                                  "golden-hour",
                                                  "blue-hour",
                                                  "lunar-eclipse",
                                                  "solar-eclipse",
                                                  "eclipse",
                                                  "perigee",
                                                  "apogee",
                                                  "supermoon"};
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
  if (!ReadField(s, pos, 4, true, year) || !Expect(s, pos, '-') || !ReadField(s, pos, 2, false, month) ||
      !Expect(s, pos, '-') || !ReadField(s, pos, 2, false, day))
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
      if (oh > 23 || om > 59)
        return refuse("the offset of '" + std::string(s) +
                      "' is not one (hours 00 to 23, minutes 00 to 59)");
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
  const std::optional<double> jd =
      astro::TryCalendarToJulian(static_cast<int>(year), static_cast<int>(month - 1),
                                 static_cast<int>(day), static_cast<int>(hour), static_cast<int>(minute),
                                 static_cast<int>(second));
  if (!jd) return std::nullopt;
  const astro::CalendarDate back = astro::JulianToCalendar(*jd);
  if (back.day != day || back.month != month) {
    if (year == 1582 && month == 10 && day >= 5 && day <= 14)
      return refuse(dateText +
                    " falls in the ten days the Gregorian reform skipped "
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
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      // The end of the options; the program takes no other arguments.
      if (i + 1 < args.size()) {
        error =
            "no arguments are taken after the options, not '" + report::EchoedValue(args[i + 1]) + "'";
        return std::nullopt;
      }
      break;
    }
    const std::size_t equals = a.find('=');
    const std::string name = a.substr(0, equals);
    const OptionSpec* option = FindOption(name);
    std::optional<std::string> value;
    if (equals != std::string::npos) value = a.substr(equals + 1);
    bool known = option != nullptr && (option->argument != Argument::None || !value);
    if (known && option->argument == Argument::OptionalNext && !value && i + 1 < args.size() &&
        !args[i + 1].empty() && args[i + 1][0] != '-')
      value = args[++i];
    if (known && option->argument == Argument::Value && !value) {
      if (i + 1 >= args.size()) {
        error = "option " + name + " needs a value";
        return std::nullopt;
      }
      value = args[++i];
    }
    if (std::string why; known && !option->apply(o, placeArguments, value, why)) {
      if (!why.empty()) {
        error = why;
        return std::nullopt;
      }
      known = false;  // no form of the option (--list-cities=all)
    }
    if (!known) {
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
  const bool calendar = o.month || o.yearCalendar;
  const bool almanac = o.days || o.ics || !o.next.empty() || o.events || calendar;
  auto refuse = [&](const std::string& message) {
    error = message;
    return std::nullopt;
  };
  if (almanac && o.watch)
    return refuse("--watch cannot be used with --days, --next, --ics, --month or --year-calendar");
  if (o.month && o.yearCalendar) return refuse("--month and --year-calendar cannot be used together");
  if (calendar && (o.days || o.ics || !o.next.empty() || o.events))
    return refuse(std::string(o.month ? "--month" : "--year-calendar") +
                  " cannot be used with --days, --next, --events or --ics");
  if (o.yearCalendar && o.json)
    return refuse("--year-calendar writes SVG; it cannot be used with --json");
  if (o.weekStart && !o.month) return refuse("--week-start goes with --month");
  if (o.ascii && !o.month) return refuse("--ascii goes with --month");
  if (o.paper && !o.yearCalendar) return refuse("--paper goes with --year-calendar");
  if (o.chart && (almanac || o.watch))
    return refuse(
        "--chart cannot be used with --days, --events, --next, --ics, --month, --year-calendar or "
        "--watch");
  if (o.chart && o.picture) return refuse("--picture goes with the report and --watch");
  if (o.chart && o.listing != Options::Listing::None)
    return refuse("--list-cities and --list-zones cannot be used with --chart");
  if (o.chart && o.json && o.output)
    return refuse("--chart writes SVG to --output; --json goes to standard output");
  if (o.size && (!o.chart || !o.output)) return refuse("--size goes with --chart --output");
  if (o.ics && !o.next.empty()) return refuse("--next cannot be used with --ics");
  const bool daily = o.riseSet || o.sunHours || o.twilight;  // --ics with events every day
  if (o.days && *o.days > kMaxAlmanacDays && !o.events && (!o.ics || daily))
    return refuse("--days takes at most " + std::to_string(kMaxAlmanacDays) + " days" +
                  (o.ics ? std::string(" with --rise-set, --sun-hours or --twilight") : std::string()) +
                  "; up to " + std::to_string(kMaxCalendarDays) + " for --ics of phases and seasons");
  if (o.days && !o.next.empty()) return refuse("--next cannot be used with --days");
  if (o.events && (o.ics || !o.next.empty()))
    return refuse("--events cannot be used with --ics or --next");
  if (o.events && o.days && *o.days > kMaxCalendarDays)
    return refuse("--events takes at most " + std::to_string(kMaxCalendarDays) + " days");
  if (o.ics && (o.json || o.csv))
    return refuse("--ics writes iCalendar; it cannot be used with --json or --csv");
  if (o.csv && !o.events && (!o.days || o.ics)) return refuse("--csv goes with --days or --events");
  if (o.csv && o.json) return refuse("--csv and --json cannot be used together");
  if ((o.twilight || o.sunHours) && !o.ics && (!o.days || o.events))
    return refuse(std::string(o.twilight ? "--twilight" : "--sun-hours") + " goes with --days or --ics");
  if (!o.ics && o.twilight && o.sunHours)
    return refuse("--twilight and --sun-hours are two views of --days: one at a time");
  if (!o.ics && (o.twilight || o.sunHours) && (o.csv || o.json))
    return refuse(std::string(o.twilight ? "--twilight" : "--sun-hours") +
                  " is a text view; --csv and --json of --days carry every twilight and hour");
  if (o.from && !o.days && !o.ics && !o.events && !o.chart)
    return refuse("--from goes with --days, --events, --ics or --chart");
  if (o.year && !o.ics && !o.events) return refuse("--year goes with --ics or --events");
  if (o.year && (o.from || o.days)) return refuse("--year cannot be used with --from or --days");
  if (o.riseSet && !o.ics) return refuse("--rise-set goes with --ics");
  if (o.apsides && !o.ics) return refuse("--apsides goes with --ics");
  if (o.alarmMinutes > 0 && !o.ics) return refuse("--alarm goes with --ics");
  if (o.precisePhases && !o.events) return refuse("--precise-phases goes with --events");
  if (o.output && !o.ics && !o.yearCalendar && !o.chart)
    return refuse("--output goes with --ics, --year-calendar or --chart");
  if (o.force && !o.output) return refuse("--force goes with --output");
  if (o.savePlace && !o.place)
    return refuse("--save-place needs a place: --city, or --place-name, --lat, --lon and --zone");
  if (almanac && o.picture) return refuse("--picture goes with the report and --watch");
  if (almanac && o.listing != Options::Listing::None)
    return refuse(
        "--list-cities and --list-zones cannot be used with --days, --next, --ics, --month or "
        "--year-calendar");
  return o;
}

std::string UsageText() {
  // TRANSLATORS: --help keeps its columns: the option names as they are,
  // the descriptions from the 22nd column, lines of at most 80 columns.
  std::string text = i18n::Tr(
      "Usage: quillet-report [OPTION]...\n"
      "Print the Moon and Sun report of Quillet for the observer's place.\n"
      "\n");
  // The report's options, then the almanac's, then the information.
  const std::string_view almanacHeading =
      i18n::Tr("\nThe almanac, in the place's own clock (its zone with its summer time):\n");
  bool almanac = false, information = false;
  for (const OptionSpec& o : OptionTable()) {
    if (o.help.empty()) continue;
    if (!almanac && (o.modes & ~kAlmanacModes) == 0) {
      text += almanacHeading;
      almanac = true;
    }
    if (!information && o.modes == kInformation) {
      text += "\n";
      information = true;
    }
    text += i18n::TrView("", o.help);
  }
  return text + "\n" +
         i18n::Tr(
             "Exit status: 0 on success, 1 when the --output file cannot be written or\n"
             "an --ics range holds no event, 2 for an unknown option, an unreadable time\n"
             "or a bad place.\n");
}

}  // namespace cli
