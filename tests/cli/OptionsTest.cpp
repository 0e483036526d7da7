#include "cli/Options.h"

#include <gtest/gtest.h>
#include <iterator>
#include <fstream>
#include <map>

#include <cstdio>

#include "astro/Calendar.h"
#include "cli/OptionTable.h"
#include "tests/cli/ChildProcess.h"

namespace cli {
namespace {

TEST(ParseUniversalTime, AcceptedAndRefusedForms) {
  EXPECT_DOUBLE_EQ(*ParseUniversalTime("2000-01-01T12:00:00Z"), 2451545.0);
  EXPECT_DOUBLE_EQ(*ParseUniversalTime("2000-01-01 12:00:00"), 2451545.0);
  EXPECT_DOUBLE_EQ(*ParseUniversalTime("2000-01-01T12:00"), 2451545.0);
  EXPECT_DOUBLE_EQ(*ParseUniversalTime("2000-01-01"), 2451544.5);
  EXPECT_DOUBLE_EQ(*ParseUniversalTime("1582-10-04T00:00:00Z"), 2299159.5);
  for (const char* bad : {"", "2000", "2000-13-01", "2001-02-29", "2000-04-31T00:00:00",
                          "2000-01-01T24:00:00", "2000-01-01T12:60", "2000-01-01T12:00:00+01",
                          "tomorrow", "2000-01-01T12:00:00Zjunk", "99999999999-01-01"})
    EXPECT_FALSE(ParseUniversalTime(bad).has_value()) << bad;
}

// The forms the program itself prints are read back: with an offset (the
// local times of --json), to the minute with an offset, a bare date
// (midnight UT).
TEST(ParseUniversalTime, TakesTheFormsTheProgramPrints) {
  const double noonUt = 2461213.0;  // 2026-06-21T12:00:00Z
  const std::pair<const char*, double> cases[] = {
      {"2026-06-21T12:00:00Z", noonUt},
      {"2026-06-21T14:00:00+02:00", noonUt},
      {"2026-06-21T14:00+02:00", noonUt},
      {"2026-06-21T06:30-05:30", noonUt},
      {"2026-06-21T14:00:00+0200", noonUt},
      {"2026-06-21", noonUt - 0.5},
      {"-0001-12-31T00:00:00Z", astro::CalendarToJulian(-1, 11, 31, 0, 0, 0)},
  };
  for (const auto& [text, jd] : cases) {
    const auto got = ParseUniversalTime(text);
    ASSERT_TRUE(got.has_value()) << text;
    EXPECT_NEAR(*got, jd, 1e-9) << text;
  }
}

// A text of the right form that names no instant says why.
TEST(ParseOptions, ErrorsSayWhy) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--at", "2026-02-30"}, "2026-02-30 is not a date (the month has fewer days)"},
      {{"--at", "2026-13-01T00:00Z"},
       "2026-13-01 is not a date (months 01 to 12, and the days the month has)"},
      {{"--at", "1582-10-10T12:00:00Z"},
       "1582-10-10 falls in the ten days the Gregorian reform skipped (Thursday 1582-10-04 was "
       "followed by Friday 1582-10-15)"},
      {{"--at", "2026-06-21T24:00"},
       "the time of day in '2026-06-21T24:00' is not one (00:00:00 to 23:59:59)"},
      {{"--days", "1", "--from", "2026-02-29"}, "2026-02-29 is not a date (the month has fewer days)"},
      {{"--place-name", "X", "--lat", "91", "--lon", "1", "--zone", "1"},
       "latitude 91 is outside -90 to 90 (or 90S to 90N)"},
      {{"--place-name", "X", "--lat", "1", "--lon", "180.5E", "--zone", "1"},
       "longitude 180.5E is outside -180 to 180 (or 180E to 180W)"},
      {{"--place-name", "X", "--lat", "abc", "--lon", "1", "--zone", "1"},
       "cannot read the latitude 'abc' (use 40.714N, -33.9 or 35:05:04)"},
      {{"--month", "2026-13"}, "--month takes a month YYYY-MM (2027-01), not '2026-13'"},
      {{"--month=26-01"}, "--month takes a month YYYY-MM (2027-01), not '26-01'"},
      {{"--month=10001-01"},
       "the month '10001-01' is outside the years the report is made for, -4000 to 10000 (JD "
       "260057.5 to 5373850.5)"},
      {{"--month", "--days", "3"}, "--month cannot be used with --days, --next, --events or --ics"},
      {{"--week-start", "friday"}, "--week-start takes monday or sunday, not 'friday'"},
      {{"--year-calendar", "2027", "--month"}, "--month and --year-calendar cannot be used together"},
      {{"--year-calendar", "2027", "--paper", "a3"}, "--paper takes a4 or letter, not 'a3'"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, error).has_value()) << c.args[0];
    EXPECT_EQ(error, c.error);
  }
}

// --month takes its month as --month=YYYY-MM or as the next argument, or
// none (this month); a negative year only after "=".
TEST(ParseOptions, MonthTakesItsValueEitherWay) {
  struct Case {
    std::vector<std::string> args;
    bool current;
    int year, month;
  };
  const Case cases[] = {{{"--month"}, true, 0, 0},
                        {{"--month", "--city", "1"}, true, 0, 0},
                        {{"--month", "2027-01"}, false, 2027, 1},
                        {{"--month=2027-12", "--ascii"}, false, 2027, 12},
                        {{"--month=-0044-03"}, false, -44, 3}};
  for (const Case& c : cases) {
    std::string error;
    const std::optional<Options> o = ParseOptions(c.args, error);
    ASSERT_TRUE(o.has_value()) << error;
    ASSERT_TRUE(o->month.has_value());
    EXPECT_EQ(o->month->current, c.current);
    if (!c.current) {
      EXPECT_EQ(o->month->year, c.year);
      EXPECT_EQ(o->month->month, c.month);
    }
  }
}

// As users of GNU tools expect: "--" ends the options, an unknown option
// names the nearest, a bare --color means always and takes no argument.
TEST(ParseOptions, DoubleDashSuggestionsAndBareColor) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // "" when the options are accepted
  };
  const Case cases[] = {
      {{"--json", "--"}, ""},
      {{"--json", "--", "--days"}, "no arguments are taken after the options, not '--days'"},
      {{"--jsn"}, "unknown option '--jsn'; did you mean --json? (try --help)"},
      {{"--lattitude=4"}, "unknown option '--lattitude=4' (try --help)"},
      {{"--lon=4", "--lat=1", "--zone=1", "--plac-name=x"},
       "unknown option '--plac-name=x'; did you mean --place-name? (try --help)"},
      {{"--list"}, "unknown option '--list'; did you mean --list-cities or --list-zones? (try --help)"},
      {{"--zzzzzz"}, "unknown option '--zzzzzz' (try --help)"},
      {{"--event"}, "unknown option '--event'; did you mean --events? (try --help)"},
      {{"--rise-sets"}, "unknown option '--rise-sets'; did you mean --rise-set? (try --help)"},
      {{"--color", "--json"}, ""},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto o = ParseOptions(c.args, error);
    EXPECT_EQ(o.has_value(), c.error[0] == '\0') << c.args[0];
    EXPECT_EQ(error, c.error) << c.args[0];
  }
  std::string error;
  const auto bare = ParseOptions({"--color", "--json"}, error);
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->colour, ColourMode::Always);
  EXPECT_TRUE(bare->json);  // not taken as --color's value
  const auto never = ParseOptions({"--colour=never"}, error);
  ASSERT_TRUE(never);
  EXPECT_EQ(never->colour, ColourMode::Never);
}

// --alarm: a whole number and one unit, a minute to a week; every other
// text is refused with the forms it takes.
TEST(ParseOptions, AlarmTakesAWholeNumberAndOneUnit) {
  const std::pair<const char*, int> taken[] = {{"10m", 10},     {"30m", 30},       {"1m", 1},
                                               {"2h", 120},     {"1d", 1440},      {"7d", 10080},
                                               {"168h", 10080}, {"10080m", 10080}, {"090m", 90}};
  for (const auto& [text, minutes] : taken) {
    std::string error;
    const auto o = ParseOptions({"--ics", "--alarm", text}, error);
    ASSERT_TRUE(o) << text << ": " << error;
    EXPECT_EQ(o->alarmMinutes, minutes) << text;
  }
  const char* const refused[] = {"",     "0m",    "0d",  "30",   "m",          "30M",
                                 "1.5h", "-5m",   "+5m", "8d",   "169h",       "10081m",
                                 "30 m", "1h30m", "1w",  "30mm", "999999999m", "\xd9\xa3m"};
  for (const char* text : refused) {
    std::string error;
    EXPECT_FALSE(ParseOptions({"--ics", "--alarm", text}, error)) << text;
    EXPECT_EQ(error.rfind("--alarm takes a time before each event: a whole number and m, h or d "
                          "(10m, 30m, 2h, 1d), from 1m to 7d; not '",
                          0),
              0u)
        << text << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(ParseOptions({"--alarm", "30m"}, error));
  EXPECT_EQ(error, "--alarm goes with --ics");
  EXPECT_FALSE(ParseOptions({"--next", "full", "--sun-hours"}, error));
  EXPECT_EQ(error, "--sun-hours goes with --days or --ics");
  EXPECT_FALSE(ParseOptions({"--ics", "--twilight", "--days", "3661"}, error));
  EXPECT_EQ(error.rfind("--days takes at most 3660 days with --rise-set, --sun-hours or --twilight", 0),
            0u)
      << error;
}

// A place name longer than the stored 49 bytes is cut, with a note.
TEST(ParseOptions, ACutPlaceNameCarriesANote) {
  std::string error;
  const auto o =
      ParseOptions({"--place-name", std::string(60, 'n'), "--lat", "1", "--lon", "1", "--zone", "1"},
                   error);
  ASSERT_TRUE(o && o->place) << error;
  EXPECT_EQ(o->place->name, std::string(49, 'n'));
  EXPECT_EQ(o->place->note, "the place name is cut to its first 49 bytes, as it is stored: '" +
                                std::string(49, 'n') + "'");
  const auto shortName =
      ParseOptions({"--place-name", "Short", "--lat", "1", "--lon", "1", "--zone", "1"}, error);
  ASSERT_TRUE(shortName && shortName->place);
  EXPECT_EQ(shortName->place->note, "");
  // A blank name is "Defined place", as OK in the window makes it, and no cut.
  for (const std::string blank : {std::string(), std::string("  "), std::string(60, ' ')}) {
    const auto o2 =
        ParseOptions({"--place-name", blank, "--lat", "1", "--lon", "1", "--zone", "1"}, error);
    ASSERT_TRUE(o2 && o2->place) << error;
    EXPECT_EQ(o2->place->name, "Defined place") << '"' << blank << '"';
    EXPECT_EQ(o2->place->note, "");
  }
}

// Every date of the supported years reads (the calendar's round trip used
// to refuse about three quarters of the days before -4716 and accept the
// rest); every date outside them is refused as outside, with a message
// naming the range. The same for --jd.
TEST(ParseUniversalTime, TheSupportedYearsWholeAndNothingOutside) {
  struct Case {
    const char* text;
    bool read;
  };
  const Case cases[] = {
      {"-4000-01-01T00:00:00Z", true},  {"-4000-03-01T00:00:00Z", true},
      {"-3999-02-29", false},           {"-4000-02-29", true},
      {"10000-12-31T23:59:59Z", true},  {"9999-06-15", true},
      {"-4001-12-31T23:59:59Z", false}, {"-9999-03-01T00:00:00Z", false},
      {"-10000-03-01", false},          {"10001-01-01", false},
      {"999999-01-01", false},
  };
  for (const Case& c : cases) {
    bool outOfRange = false;
    const auto jd = ParseUniversalTime(c.text, &outOfRange);
    EXPECT_EQ(jd.has_value(), c.read) << c.text;
    std::string error;
    const auto o = ParseOptions({"--at", c.text}, error);
    EXPECT_EQ(o.has_value(), c.read) << c.text;
    if (c.read) {
      EXPECT_TRUE(astro::InSupportedRange(*jd)) << c.text;
    } else if (std::string(c.text) != "-3999-02-29") {  // not a day of the calendar
      EXPECT_TRUE(outOfRange) << c.text;
      EXPECT_NE(error.find("-4000 to 10000"), std::string::npos) << error;
    }
  }
  // Every day of a year before -4716 (once refused three times in four).
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= 28; ++day) {
      char text[32];
      std::snprintf(text, sizeof text, "-3998-%02d-%02dT06:00:00Z", month, day);
      EXPECT_TRUE(ParseUniversalTime(text).has_value()) << text;
    }
  std::string error;
  for (const char* jd : {"-2e9", "0", "260057.4", "5373850.5", "1.7e7"}) {
    EXPECT_FALSE(ParseOptions({"--jd", jd}, error)) << jd;
    EXPECT_NE(error.find("-4000 to 10000"), std::string::npos) << error;
  }
  for (const char* jd : {"260057.5", "2451545", "5373850.4"})
    EXPECT_TRUE(ParseOptions({"--jd", jd}, error)) << jd;
}

TEST(ParseJulianDate, PlainFiniteNumbersOnly) {
  EXPECT_DOUBLE_EQ(*ParseJulianDate("2451545.0"), 2451545.0);
  EXPECT_DOUBLE_EQ(*ParseJulianDate("2.4445e6"), 2444500.0);
  for (const char* bad : {"", "nan", "inf", "1e400", "2451545x", " 2451545", "0x10", "1e300"})
    EXPECT_FALSE(ParseJulianDate(bad).has_value()) << bad;
}

TEST(ParseOptions, ErrorsAreOneLineMessages) {
  std::string error;
  EXPECT_FALSE(ParseOptions({"--frobnicate"}, error));
  EXPECT_NE(error.find("--frobnicate"), std::string::npos);
  EXPECT_FALSE(ParseOptions({"--jd"}, error));
  EXPECT_FALSE(ParseOptions({"--color=sometimes"}, error));
  EXPECT_FALSE(ParseOptions({"--json", "--watch"}, error));
  const auto ok = ParseOptions({"--json", "--color=never", "--at", "2000-01-01T12:00:00Z"}, error);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(ok->json);
  EXPECT_EQ(ok->colour, ColourMode::Never);
  EXPECT_DOUBLE_EQ(*ok->jd, 2451545.0);
}

TEST(ParseOptions, ListingsAndPicture) {
  struct Case {
    std::vector<std::string> args;
    Options::Listing listing;
    bool picture;
  };
  const Case cases[] = {
      {{"--list-cities"}, Options::Listing::Cities, false},
      {{"--list-cities=names"}, Options::Listing::CityNames, false},
      {{"--json", "--list-zones"}, Options::Listing::Zones, false},
      {{"--picture", "--watch"}, Options::Listing::None, true},
  };
  std::string error;
  for (const Case& c : cases) {
    const auto o = ParseOptions(c.args, error);
    ASSERT_TRUE(o) << c.args[0];
    EXPECT_EQ(o->listing, c.listing) << c.args[0];
    EXPECT_EQ(o->picture, c.picture) << c.args[0];
  }
  EXPECT_FALSE(ParseOptions({"--list-cities=all"}, error));
  EXPECT_FALSE(ParseOptions({"--picture=yes"}, error));
  // The first words about angles give the rule and the map form.
  const std::string help = UsageText();
  const std::size_t angle = help.find("ANGLE:");
  ASSERT_NE(angle, std::string::npos);
  EXPECT_LT(help.find("WEST positive", angle), help.find("d:mm[:ss]", angle));
  EXPECT_NE(help.find("11.575E", angle), std::string::npos);
}

// Whether `text` names the option `name` as a whole word (--days, not
// --days-of).
bool NamesOption(std::string_view text, std::string_view name) {
  auto namePart = [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; };
  for (std::size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
    const std::size_t end = at + name.size();
    if ((at == 0 || !namePart(text[at - 1])) && (end == text.size() || !namePart(text[end])))
      return true;
  }
  return false;
}

// Every option of the table and its long alias is suggested for a typo of
// it (its last letter doubled), alone or among the options it begins.
TEST(ParseOptions, EveryOptionIsSuggestedForATypo) {
  int names = 0;
  for (const OptionSpec& o : OptionTable())
    for (const std::string_view name : {o.name, o.alias}) {
      if (name.rfind("--", 0) != 0) continue;
      const std::string typo = std::string(name) + name.back();
      std::string error;
      EXPECT_FALSE(ParseOptions({typo}, error)) << typo;
      const std::size_t at = error.find("did you mean ");
      ASSERT_NE(at, std::string::npos) << error;
      const std::string suggestion = error.substr(at + 13, error.find('?', at) - at - 13);
      EXPECT_TRUE(NamesOption(suggestion, name)) << typo << ": " << error;
      ++names;
    }
  EXPECT_EQ(names, static_cast<int>(OptionTable().size()) + 1);  // and --colour
}

// Every option of the table is named in --help, in lines of its own that
// begin with its name or in the lines of the option it goes with; and
// --help names no option the table does not hold.
TEST(Usage, EveryOptionOfTheTableIsInTheHelp) {
  const std::string help = UsageText();
  for (const OptionSpec& o : OptionTable()) {
    EXPECT_TRUE(NamesOption(help, o.name)) << o.name;
    if (!o.help.empty()) {
      EXPECT_EQ(o.help.rfind("  " + std::string(o.name), 0), 0u) << o.help;
    }
  }
  for (std::size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
    std::size_t end = at + 2;
    while (end < help.size() && ((help[end] >= 'a' && help[end] <= 'z') || help[end] == '-')) ++end;
    if (end == at + 2) continue;
    EXPECT_NE(FindOption(help.substr(at, end - at)), nullptr) << help.substr(at, end - at);
  }
}

// The modes of the table are the parser's rules: an option that chooses no
// mode of its own is taken in every run mode the table gives it and
// refused in every other.
TEST(OptionTable, ModesAreThoseTheParserTakes) {
  const std::pair<unsigned, std::vector<std::string>> modes[] = {{kReport, {}},
                                                                 {kWatch, {"--watch"}},
                                                                 {kDays, {"--days", "3"}},
                                                                 {kNext, {"--next", "full"}},
                                                                 {kEvents, {"--events"}},
                                                                 {kIcs, {"--ics"}},
                                                                 {kMonth, {"--month"}},
                                                                 {kPoster, {"--year-calendar", "2027"}},
                                                                 {kChart, {"--chart"}}};
  const std::string chooseMode[] = {"--watch", "--days",          "--next",       "--events",
                                    "--ics",   "--list-cities",   "--list-zones", "--save-place",
                                    "--month", "--year-calendar", "--chart"};
  const std::vector<std::string> place = {"--place-name", "X", "--lat",  "1",
                                          "--lon",        "1", "--zone", "1"};
  std::vector<std::string> withHeight = place, withDeclination = place;
  withHeight.insert(withHeight.end(), {"--height", "10"});
  withDeclination.insert(withDeclination.end(), {"--declination", "2"});
  const std::map<std::string, std::vector<std::string>> examples = {
      {"--at", {"--at", "2000-01-01"}},
      {"--jd", {"--jd=2451545"}},
      {"--json", {"--json"}},
      {"--color", {"--color=never"}},
      {"--city", {"--city", "1"}},
      {"--place-name", place},
      {"--lat", place},
      {"--lon", place},
      {"--zone", place},
      {"--height", withHeight},
      {"--declination", withDeclination},
      {"--tz", {"--tz=place"}},
      {"--lang", {"--lang", "de"}},
      {"--picture", {"--picture"}},
      {"--from", {"--from", "today"}},
      {"--csv", {"--csv"}},
      {"--year", {"--year", "2027"}},
      {"--precise-phases", {"--precise-phases"}},
      {"--rise-set", {"--rise-set"}},
      {"--apsides", {"--apsides"}},
      {"--output", {"--output", "x.ics"}},
      {"--sun-hours", {"--sun-hours"}},
      {"--twilight", {"--twilight"}},
      {"--alarm", {"--alarm", "30m"}},
      {"--force", {"--output", "x.ics", "--force"}},
      {"--week-start", {"--week-start", "sunday"}},
      {"--ascii", {"--ascii"}},
      {"--paper", {"--paper=letter"}},
      {"--size", {"--output", "x.svg", "--size", "640x400"}}};
  int checked = 0;
  for (const OptionSpec& o : OptionTable()) {
    if (o.modes == kInformation ||
        std::find(std::begin(chooseMode), std::end(chooseMode), o.name) != std::end(chooseMode))
      continue;
    const auto example = examples.find(std::string(o.name));
    ASSERT_NE(example, examples.end()) << o.name << " has no example in this test";
    for (const auto& [mode, chosen] : modes) {
      std::vector<std::string> args = chosen;
      args.insert(args.end(), example->second.begin(), example->second.end());
      std::string error;
      EXPECT_EQ(ParseOptions(args, error).has_value(), (o.modes & mode) != 0)
          << o.name << " in mode " << mode << ": " << error;
      ++checked;
    }
  }
  EXPECT_EQ(checked, static_cast<int>(examples.size() * std::size(modes)));
}

TEST(TerminalReport, ExitStatusTwoForBadInput) {
  using testing_support::RunReport;
  EXPECT_EQ(RunReport("TZ=UTC", "--bogus").status, 2);
  EXPECT_EQ(RunReport("TZ=UTC", "--at 2000-02-30T00:00:00Z").status, 2);
  EXPECT_EQ(RunReport("TZ=UTC", "--jd banana").status, 2);
  const auto help = RunReport("TZ=UTC", "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--watch"), std::string::npos);
}

}  // namespace
// Every option --help names is in the manual page (as \-\-name), and the
// page's synopsis holds no option the program does not take.
TEST(Usage, EveryOptionOfTheHelpIsInTheManualPage) {
  std::ifstream in(std::string(QUILLET_SOURCE_DIR) + "/packaging/quillet-report.1.in");
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(page.empty());
  const std::string help = UsageText();
  int options = 0;
  for (std::size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
    std::size_t end = at + 2;
    while (end < help.size() && ((help[end] >= 'a' && help[end] <= 'z') || help[end] == '-')) ++end;
    const std::string name = help.substr(at + 2, end - at - 2);
    if (name.empty()) continue;
    std::string manual = "\\-\\-";
    for (char c : name) manual += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(page.find(manual), std::string::npos) << "--" << name;
    ++options;
  }
  EXPECT_GT(options, 25);
}

// The manual page's options, against the table: every option of the table
// is described in the OPTIONS section, one with lines of its own in --help
// under a heading (.TP) of its own; and the page names no option the table
// does not hold.
TEST(Usage, TheManualPageHoldsTheOptionsOfTheTable) {
  std::ifstream in(std::string(QUILLET_SOURCE_DIR) + "/packaging/quillet-report.1.in");
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(page.empty());
  // The page's text with its minus signs plain: \-\-list\-cities is --list-cities.
  for (std::size_t at = page.find("\\-"); at != std::string::npos; at = page.find("\\-", at))
    page.erase(at, 1);
  auto namePart = [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; };
  // `name` whole in `text` (the letters of a font escape such as \fB may
  // come before it).
  auto names = [&](std::string_view text, std::string_view name) {
    for (std::size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
      const std::size_t end = at + name.size();
      if ((at == 0 || text[at - 1] != '-') && (end == text.size() || !namePart(text[end]))) return true;
    }
    return false;
  };
  const std::size_t start = page.find("\n.SH OPTIONS\n");
  ASSERT_NE(start, std::string::npos);
  const std::string options = page.substr(start, page.find("\n.SH ", start + 1) - start);
  std::vector<std::string> headings;  // the line after each .TP
  for (std::size_t at = options.find("\n.TP\n"); at != std::string::npos;
       at = options.find("\n.TP\n", at + 1)) {
    const std::size_t line = at + 5;
    headings.push_back(options.substr(line, options.find('\n', line) - line));
  }
  for (const OptionSpec& o : OptionTable()) {
    for (const std::string_view name : {o.name, o.alias})
      if (!name.empty()) {
        EXPECT_TRUE(names(options, name)) << name << " is not in the page's OPTIONS";
      }
    if (o.help.empty()) continue;
    bool heading = false;
    for (const std::string& h : headings) heading = heading || names(h, o.name);
    EXPECT_TRUE(heading) << o.name << " has no heading of its own in the page";
  }
  for (std::size_t at = page.find("--"); at != std::string::npos; at = page.find("--", at + 2)) {
    std::size_t end = at + 2;
    while (end < page.size() && namePart(page[end])) ++end;
    if (end == at + 2 || !(page[at + 2] >= 'a' && page[at + 2] <= 'z')) continue;
    EXPECT_NE(FindOption(page.substr(at, end - at)), nullptr) << page.substr(at, end - at);
  }
}

}  // namespace cli
