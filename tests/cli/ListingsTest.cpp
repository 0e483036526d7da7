// --list-cities, --list-zones, the place header of the text report, and the
// shell completion of city names.

#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Listings.h"
#include "cli/OptionTable.h"
#include "location/CityTable.h"
#include "tests/cli/ChildProcess.h"

namespace {

using testing_support::RunReport;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Has(const std::string& text, const std::string& fragment) {
  return text.find(fragment) != std::string::npos;
}

TEST(Listings, CitiesOneRowEachWithHemispheresAndStandardTime) {
  const std::vector<std::string> lines = Lines(cli::CityListText());
  ASSERT_EQ(lines.size(), 1u + location::kCityTable.size());  // a header line, then 390
  EXPECT_EQ(lines[0].rfind("row  name", 0), 0u);
  struct Case {
    int row;
    const char* fragments[3];  // row and name; angles and zone; standard time
  };
  const Case cases[] = {
      {0, {"  0  Addis Ababa, Ethiopia ", " 9.0167N   38.7500E  Africa/Addis_Ababa ", " UTC+3"}},
      {1, {"  1  Adelaide, Australia", "34.9333S  138.5833E  Australia/Adelaide ", " UTC+9:30"}},
      {2, {"  2  Albuquerque, NM", "35.0844N  106.6511W  America/Denver ", " UTC-7"}},
      {244, {"244  Navy Town, AK", "52.8408N  173.1756E  America/Adak ", " UTC-10"}},
  };
  for (const Case& c : cases)
    for (const char* f : c.fragments)
      EXPECT_TRUE(Has(lines[static_cast<std::size_t>(c.row) + 1], f)) << lines[c.row + 1] << " / " << f;
  // The columns line up: every longitude ends in the same column.
  const std::size_t end = lines[1].find("E ") + 1;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const char h = lines[i][end - 1];
    EXPECT_TRUE(h == 'E' || h == 'W') << lines[i];
  }
}

TEST(Listings, JsonArraysCarryTheProgramsSignsAndTheTexts) {
  const std::string cities = cli::CityListJson();
  EXPECT_EQ(cities.rfind("{\"version\":1,\"cities\":[{\"row\":0,", 0), 0u);
  EXPECT_TRUE(Has(cities, "{\"row\":2,\"name\":\"Albuquerque, NM\",\"latitude\":35.08444"));
  EXPECT_TRUE(Has(cities, "\"longitude\":106.65111"));  // west positive, as in the report's values
  EXPECT_TRUE(Has(cities, "\"latitudeText\":\"35.0844N\",\"longitudeText\":\"106.6511W\""));
  EXPECT_TRUE(
      Has(cities,
          "\"zone\":\"America/Denver\",\"zoneHours\":7,\"utcOffset\":\"UTC-7\",\"daylight\":true}"));
  std::size_t objects = 0;
  for (std::size_t at = 0; (at = cities.find("{\"row\":", at)) != std::string::npos; ++at) ++objects;
  EXPECT_EQ(objects, 390u);
  const std::string zones = cli::ZoneListJson();
  EXPECT_TRUE(
      Has(zones, "{\"row\":25,\"label\":\"UTC-5 (Eastern)\",\"hours\":5,\"utcOffset\":\"UTC-5\"}"));
  EXPECT_EQ(Lines(cli::ZoneListText()).size(), 34u);
  EXPECT_EQ(Lines(cli::ZoneListText())[20], " 19  UTC (GMT)");
}

TEST(Listings, NamesOnceForCompletion) {
  const std::vector<std::string> names = Lines(cli::CityNamesText());
  EXPECT_EQ(names.size(), 388u);  // two names stand on two rows each
  EXPECT_EQ(names.front(), "Addis Ababa, Ethiopia");
}

TEST(ReportProcess, ListingsAndTheHeaderOfTheTextReport) {
  const std::string env = "TZ=Europe/Berlin XDG_CONFIG_HOME=/nonexistent";
  auto r = RunReport(env, "--list-cities");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Lines(r.out).size(), 391u);
  r = RunReport(env, "--list-zones --json");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("{\"version\":1,\"zones\":[{\"row\":0,\"label\":\"UTC+13\"", 0), 0u) << r.out;
  // The header echoes the resolved place, so a wrong sign shows at once;
  // December in Berlin: the computer keeps standard time.
  r = RunReport(env, "--city berlin --at 2026-12-01T12:00:00Z");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("              Place: Berlin, Germany, 52.5167N 13.4000E\n"
                        "               Zone: UTC+1 (Europe/Berlin)",
                        0),
            0u)
      << r.out;
  EXPECT_TRUE(
      Has(r.out,
          "; rise, transit and set below in UTC+1\n\n     Universal time: 12:00:00  1 December 2026\n"))
      << r.out;
  r = RunReport(env, "--place-name Here --lat 48.137N --lon 11.575E --zone 18 --jd 2451545");
  EXPECT_TRUE(Has(r.out, "Place: Here, 48.1370N 11.5750E\n")) << r.out;
  EXPECT_TRUE(Has(r.out, "Zone: row 18, UTC+1;")) << r.out;
  r = RunReport(env, "--place-name Here --lat 48.137 --lon 11.575 --zone 18 --jd 2451545");
  EXPECT_TRUE(Has(r.out, "Place: Here, 48.1370N 11.5750W\n")) << r.out;  // a bare number is west
  r = RunReport(env, "--json --jd 2451545");
  EXPECT_EQ(r.out.rfind("{\"version\":1,\"mode\":\"simulated\"", 0), 0u) << r.out.substr(0, 80);
}

// Runs the completion function (the script the build writes from the
// option table) in bash for the words given and prints COMPREPLY one a line.
std::string Complete(const std::string& words) {
  const std::string script =
      "source '" QUILLET_COMPLETION_SCRIPT
      "'; "
      "COMP_WORDS=(" +
      words +
      "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
      "_quillet_report; (( ${#COMPREPLY[@]} == 0 )) || printf '%s\\n' \"${COMPREPLY[@]}\"";
  std::string quoted;
  for (char c : script) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  FILE* pipe = popen(("bash -c '" + quoted + "' 2>/dev/null").c_str(), "r");
  std::string out;
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

TEST(BashCompletion, CityNamesComeQuoted) {
  const std::string report = "'" QUILLET_REPORT_BINARY "'";
  EXPECT_EQ(Complete(report + " --city berl"), "Berlin\\,\\ Germany\n");
  EXPECT_EQ(Complete(report + " --city 'New\\ Y'"), "New\\ York\\,\\ NY\n");
  EXPECT_EQ(Complete(report + " --city '\"sao'"), "\"Sao Paulo, Brazil\"\n");
  EXPECT_EQ(Complete(report + " --city Lond"), "London\\,\\ ON\nLondon\\,\\ UK\n");
  EXPECT_EQ(Complete(report + " --list"), "--list-cities\n--list-zones\n");
}

std::string LinesOf(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += w + "\n";
  return text;
}

// The completion offers every option of the table, each once (one whose
// value only follows "=" with the "="), and nothing else.
TEST(BashCompletion, OffersEveryOptionOfTheTable) {
  std::vector<std::string> expected;
  for (const cli::OptionSpec& o : cli::OptionTable())
    for (const std::string_view name : {o.name, o.alias})
      if (name.rfind("--", 0) == 0)
        expected.push_back(
            std::string(name) +
            (o.argument == cli::Argument::Optional && o.completion != cli::Completion::None ? "=" : ""));
  std::vector<std::string> offered = Lines(Complete("quillet-report --"));
  std::sort(offered.begin(), offered.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(offered, expected);
  EXPECT_EQ(Complete("quillet-report --col"), "--color=\n--colour=\n");
  EXPECT_EQ(Complete("quillet-report --json --ev"), "--events\n");
}

// After an option, its values: the words of the table, file names, nothing
// for a free value; the values after "--color=" as bash splits it.
TEST(BashCompletion, OffersTheValuesOfEachOption) {
  int words = 0;
  for (const cli::OptionSpec& o : cli::OptionTable()) {
    if (o.completion == cli::Completion::Words) {
      EXPECT_EQ(Complete("quillet-report " + std::string(o.name) + " ''"), LinesOf(o.words)) << o.name;
      ++words;
    } else if (o.completion == cli::Completion::Free) {
      EXPECT_EQ(Complete("quillet-report " + std::string(o.name) + " ''"), "") << o.name;
    }
  }
  EXPECT_EQ(words, 9);  // --color, --zone, --tz, --lang, --from, --next, --alarm, --week-start, --paper
  struct Case {
    const char* words;
    const char* offered;
  };
  const Case cases[] = {
      {"--color = al", "always\n"},
      {"--colour = ''", "auto\nalways\nnever\n"},
      {"--next lu", "lunar-eclipse\n"},
      {"--zone 3", "3\n30\n31\n32\n"},
      {"--from to", "today\ntomorrow\n"},
      {"--tz p", "place\n"},
      {"--alarm 1", "10m\n1h\n1d\n"},
      {"--week-start s", "sunday\n"},
      {"--paper l", "letter\n"},
      {"--days 3 --at 2", ""},
      {"--output '" QUILLET_SOURCE_DIR "/packaging/quillet-report.bash-completion.i'",
       QUILLET_SOURCE_DIR "/packaging/quillet-report.bash-completion.in\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Complete(std::string("quillet-report ") + c.words), c.offered) << c.words;
}

// In an interactive bash with bash-completion loaded, on a terminal (a pty
// from script(1)): Tab completes a name with an apostrophe inside the quote
// it was begun with, and a name by a later word of it; the command line
// that results gives the program the whole name as one argument. (A shell
// function stands in for the program, printing its arguments; the city
// list comes from the real one.)
TEST(BashCompletion, TabInAnInteractiveShellQuotesNamesAndFindsAnyWord) {
  ASSERT_EQ(access("/usr/share/bash-completion/bash_completion", R_OK), 0)
      << "bash-completion is not installed (scripts/setup-debian installs it)";
  const std::string dir = testing::TempDir() + "/completion-pty";
  std::filesystem::create_directories(dir);
  const std::string input = dir + "/keys";
  {
    std::ofstream keys(input, std::ios::binary);
    keys << "source /usr/share/bash-completion/bash_completion; source '" QUILLET_COMPLETION_SCRIPT
            "'; quillet-report() { if [[ $1 == "
            "--list-cities=names ]]; then command '" QUILLET_REPORT_BINARY
            "' \"$@\"; else printf '<%s>' \"$@\"; echo; fi; }\n"
            "quillet-report --city 'devil\t\n"
            "quillet-report --city petersb\t\n"
            "exit\n";
  }
  FILE* pipe = popen(("TERM=dumb timeout -s KILL 30 script -qec 'env -i TERM=dumb PATH=/usr/bin:/bin "
                      "HOME=" +
                      dir + " bash --norc --noprofile -i' /dev/null < '" + input + "'")
                         .c_str(),
                     "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  EXPECT_NE(out.find("<--city><Devil's Postpile NM, CA>"), std::string::npos) << out;
  EXPECT_NE(out.find("<--city><St. Petersburg, Russia>"), std::string::npos) << out;
}

}  // namespace

namespace {

// Every field name the JSON outputs carry, and whether the table of JSON
// fields (docs/schema/README.md, linked from the README) names each of them.
TEST(ReadmeJsonFields, EveryFieldIsDocumented) {
  // The tables live beside the schemas, linked from the README.
  std::ifstream in(QUILLET_SOURCE_DIR "/docs/schema/README.md");
  ASSERT_TRUE(in);
  const std::string section((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ifstream readmeIn(QUILLET_SOURCE_DIR "/README.md");
  const std::string readme((std::istreambuf_iterator<char>(readmeIn)), std::istreambuf_iterator<char>());
  EXPECT_NE(readme.find("](docs/schema/README.md)"), std::string::npos);
  const std::regex key("\"([A-Za-z][A-Za-z0-9]*)\":");
  const std::string env = "TZ=UTC XDG_CONFIG_HOME=/nonexistent";
  for (const char* args :
       {"--json --jd 2451545 --city 2", "--list-cities --json", "--list-zones --json"}) {
    const std::string out = testing_support::RunReport(env, args).out;
    std::set<std::string> keys;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), key); it != std::sregex_iterator(); ++it)
      keys.insert((*it)[1]);
    EXPECT_GT(keys.size(), 3u) << args;
    for (const std::string& k : keys)
      EXPECT_NE(section.find("`" + k + "`"), std::string::npos)
          << args << ": " << k << " is not in the README";
  }
}

}  // namespace
