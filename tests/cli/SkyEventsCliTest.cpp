// --events and the --next names of the sky events, run as a child process
// and read back with python3's json.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/ChildProcess.h"

namespace {

std::string RunSky(const std::string& args, int* status = nullptr) {
  const testing_support::ChildResult r = testing_support::RunReport("TZ=Europe/Berlin", args);
  if (status != nullptr) *status = r.status;
  return r.out;
}

std::string Python(const std::string& script, const std::string& json, const std::string& name,
                   int& status) {
  const std::string path = testing::TempDir() + "/" + name;
  std::ofstream(path) << json;
  const std::string scriptPath = path + ".py";
  std::ofstream(scriptPath) << script;
  std::string out;
  FILE* p = popen(("/usr/bin/python3 " + scriptPath + " " + path + " 2>&1").c_str(), "r");
  char buffer[4096];
  while (p != nullptr && std::fgets(buffer, sizeof buffer, p) != nullptr) out += buffer;
  status = p != nullptr ? pclose(p) : -1;
  return out;
}

TEST(SkyEventsCli, EventsOfAYearAsJson) {
  const std::string json = RunSky("--city berlin --events --year 2026 --json");
  int status = 0;
  const std::string out = Python(
      "import json,sys,jsonschema\n"
      "d=json.load(open(sys.argv[1]))\n"
      "jsonschema.validate(d, json.load(open('" QUILLET_SOURCE_DIR
      "/docs/schema/quillet-report-events.schema.json')))\n"
      "assert d['version']==1 and d['place'].startswith('Berlin')\n"
      "ev=d['events']\n"
      "jds=[e['jd'] for e in ev]\n"
      "assert jds==sorted(jds)\n"
      "base={'event','name','local','ut','jd','utcOffset','zone'}\n"
      "for e in ev: assert base<=set(e), e\n"
      "for e in ev:\n"
      "  if e['event'] in ('full-moon','perigee','apogee'): assert 350000<e['distanceKm']<410000, e\n"
      "  if e['event']=='full-moon': assert isinstance(e['supermoon'],bool) and "
      "isinstance(e['micromoon'],bool)\n"
      "  if e['event']=='lunar-eclipse':\n"
      "    c=e['contacts']; keys=[k for k in ('P1','U1','U2','U3','U4','P4') if k in c]\n"
      "    t=[c[k]['ut'] for k in keys]; assert t==sorted(t), e\n"
      "    assert all(-90<=c[k]['moonAltitude']<=90 for k in keys)\n"
      "  if e['event']=='solar-eclipse' and e['here']:\n"
      "    h=e['here']; assert h['start']['ut']<=h['maximum']['ut']<=h['end']['ut'] and "
      "0<h['obscuration']<=1\n"
      "kinds=[e['event'] for e in ev]\n"
      "full=[e for e in ev if e['event']=='full-moon']\n"
      "sol=[e for e in ev if e['event']=='solar-eclipse']\n"
      "lun=[e for e in ev if e['event']=='lunar-eclipse']\n"
      "print(len(full), kinds.count('perigee'), kinds.count('march-equinox'), len(sol), len(lun),\n"
      "      sum(e['supermoon'] for e in full), sum(e['micromoon'] for e in full),\n"
      "      sol[1]['type'], sol[1]['here']['type'], sol[1]['greatestLongitude']<0, lun[0]['type'],\n"
      "      lun[0]['seenHere'], lun[1]['seenHere'])\n",
      json, "events-2026.json", status);
  ASSERT_EQ(status, 0) << out;
  // 2026: 13 full moons (two in May), 14 perigees, the annular eclipse of 17 February
  // (not seen) and the total one of 12 August (partial in Berlin), the
  // total lunar eclipse of 3 March (Moon down) and the partial one of
  // 28 August (seen); the supermoon of 24 December, the micromoons of
  // 31 May and 30 June.
  EXPECT_EQ(out, "13 14 1 2 2 1 2 total partial True total False True\n");
}

TEST(SkyEventsCli, NextEclipseIsOneSeenHere) {
  const std::string json = RunSky(
      "--city berlin --at 2026-01-01T00:00:00Z --next solar-eclipse,eclipse,lunar-eclipse --json");
  int status = 0;
  const std::string out = Python(
      "import json,sys\n"
      "n=json.load(open(sys.argv[1]))['next']\n"
      "print(n[0]['ut'][:10], n[0]['here'], n[1]['ut'][:10], n[1]['event'], n[2]['ut'][:10], "
      "n[2]['seenHere'],\n"
      "      n[0]['inSeconds']>0, n[1]['in'] != '')\n",
      json, "next-eclipse.json", status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(out, "2026-02-17 None 2026-08-12 solar-eclipse 2026-03-03 False True True\n");
}

TEST(SkyEventsCli, TextAndCsv) {
  const std::string text = RunSky("--city berlin --events --from 2026-08-12 --days 17");
  EXPECT_NE(text.find("Solar eclipse     total, greatest at 65.2N 25.2W; here partial"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Lunar eclipse     partial"), std::string::npos) << text;
  const std::string csv = RunSky("--city berlin --events --from 2026-08-12 --days 17 --csv");
  EXPECT_EQ(csv.rfind("local,ut,event,name,distanceKm,", 0), 0u) << csv;
  EXPECT_NE(csv.find(",solar-eclipse,Solar eclipse,,,,total,"), std::string::npos) << csv;
  // --next full carries the full moon's distance and marks (the precise model's same full moon).
  const std::string full = RunSky("--city berlin --at 2026-12-01T00:00:00Z --next full --json");
  EXPECT_NE(full.find("\"event\":\"full-moon\""), std::string::npos) << full;
  EXPECT_NE(full.find("\"distanceKm\":356738,\"supermoon\":true,\"micromoon\":false"), std::string::npos)
      << full;
  int status = 0;
  RunSky("--events --next full", &status);
  EXPECT_EQ(status, 2);
  RunSky("--year 2026", &status);
  EXPECT_EQ(status, 2);
}

}  // namespace

namespace {

TEST(SkyEventsCli, AtTheEdgeOfAPath) {
  // Eden, Texas, 1.4 km inside the northern limit of the annular path of
  // 14 October 2023: NASA's Besselian elements give 67 s of annularity
  // (16:49:28 to 16:50:35 UT from those of DE431, BesselianContacts; here
  // 16:49:27 to 16:50:35).
  const std::string eden = RunSky(
      "--place-name Eden --lat 31.216246N --lon 99.843965W --zone 19 --events --from 2023-10-13 "
      "--days 3");
  EXPECT_NE(eden.find("Solar eclipse     annular, greatest at 11.4N 83.1W; here annular"),
            std::string::npos)
      << eden;
  EXPECT_NE(eden.find("central 16:49 (+44) max 16:50 (+44) central end 16:51 (+44)"), std::string::npos)
      << eden;
  // 3 November 2013, the century's longest hybrid eclipse.
  const std::string hybrid = RunSky("--city berlin --events --from 2013-11-03 --days 1");
  EXPECT_NE(hybrid.find("Solar eclipse     hybrid, greatest at 3.5N 11.7W"), std::string::npos)
      << hybrid;
}

TEST(SkyEventsCli, DaysMarkEclipsesSeenHereAndSupermoons) {
  const std::string august = RunSky("--city berlin --days 20 --from 2026-08-10 --color=never");
  EXPECT_NE(august.find("New moon 19:37, Solar eclipse 20:08"), std::string::npos) << august;
  EXPECT_NE(august.find("Lunar eclipse 6:12"), std::string::npos) << august;
  const std::string december = RunSky("--city berlin --days 5 --from 2026-12-22 --color=never");
  EXPECT_NE(december.find("Full moon 2:29 (supermoon)"), std::string::npos) << december;
  // March 2026: a total lunar eclipse, but the Moon is down in Berlin.
  const std::string march = RunSky("--city berlin --days 3 --from 2026-03-02 --color=never");
  EXPECT_EQ(march.find("eclipse"), std::string::npos) << march;
  const std::string csv = RunSky("--city berlin --days 1 --from 2026-08-12 --csv");
  EXPECT_NE(csv.find("New moon;Solar eclipse,2026-08-12T19:37:37+02:00;2026-08-12T20:08:26+02:00"),
            std::string::npos)
      << csv;
}

}  // namespace

namespace {

// Beyond the years the two models agree (700 to 2900) the precise model
// joins nothing to the almanac's phases: no eclipse beside a full moon days
// away, no supermoon apart from the full moon, and each output says where
// the models part; inside, the marks are there.
TEST(SkyEventsCli, ModelsPartBeyondTheSpanAndEachOutputSaysSo) {
  struct Case {
    const char* args;
    std::vector<std::string> present, absent;
  };
  // The note's first words (--days wraps it at 80 columns).
  const std::string note = "Beyond the years 700 to 2900 the precise model's full moons part";
  const Case cases[] = {
      {"--city berlin --days 5 --from 9999-10-16 --color=never",
       {"Full moon 12:27", note},
       {"Lunar eclipse", "Solar eclipse", "(supermoon)"}},
      {"--city berlin --next full,supermoon --at 10000-12-20T00:00:00Z",
       {"Full moon          Thu +10001-01-04  2:50 CET", "no distance (",
        "next supermoon: none found: ", "given for the years 700 to 2900 only"},
       {" km"}},
      {"--city berlin --next full,supermoon --at 10000-12-20T00:00:00Z --json",
       {"{\"asked\":\"supermoon\",\"event\":\"\"}"},
       {"distanceKm"}},
      {"--city berlin --events --from -3999-06-01 --days 120",
       {"Perigee", "Full moon", note},
       {"Lunar eclipse", "Solar eclipse", "supermoon\n", "micromoon\n"}},
      {"--city berlin --events --year 9999 --csv", {",full-moon,Full moon,,,,"}, {"eclipse"}},
      // Inside the span: the marks, and no note.
      {"--city berlin --events --year 2850", {"Lunar eclipse", "Solar eclipse", " km"}, {note}},
      {"--city berlin --days 5 --from 2026-12-22 --color=never", {"Full moon 2:29 (supermoon)"}, {note}},
      // The precise model alone: its phases and eclipses at every year, said so.
      {"--city berlin --events --year 9999 --precise-phases",
       {"Lunar eclipse", "Phases and seasons of the precise model (--precise-phases)"},
       {note}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    int status = -1;
    const std::string out = RunSky(c.args, &status);
    EXPECT_EQ(status, 0);
    for (const std::string& s : c.present) EXPECT_NE(out.find(s), std::string::npos) << s << "\n" << out;
    for (const std::string& s : c.absent) EXPECT_EQ(out.find(s), std::string::npos) << s << "\n" << out;
  }
  int status = 0;
  RunSky("--city berlin --days 3 --precise-phases", &status);
  EXPECT_EQ(status, 2);
}

// A full moon nearer than 360,000 km whose distance rounds to 360,000 (22
// August 2537, 359,999.6 km) prints 359,999 beside its supermoon mark, in
// every output that prints it.
TEST(SkyEventsCli, ASupermoonsDistanceNeverReads360000) {
  const char* const runs[] = {
      "--city berlin --next full --at 2537-08-15T00:00:00Z",
      "--city berlin --next full,supermoon --at 2537-08-15T00:00:00Z --json",
      "--city berlin --events --from 2537-08-20 --days 5",
      "--city berlin --events --from 2537-08-20 --days 5 --json",
      "--city berlin --events --from 2537-08-20 --days 5 --csv",
      "--city berlin --days 2 --from 2537-08-22 --json",
      "--city berlin --ics --from 2537-08-20 --days 5",
  };
  for (const char* args : runs) {
    SCOPED_TRACE(args);
    int status = -1;
    std::string out = RunSky(args, &status);
    EXPECT_EQ(status, 0);
    for (std::size_t at = out.find("\r\n "); at != std::string::npos; at = out.find("\r\n ", at))
      out.erase(at, 3);
    EXPECT_NE(out.find("359999"), std::string::npos) << out;
    EXPECT_EQ(out.find("360000"), std::string::npos) << out;
    EXPECT_NE(out.find("upermoon"), std::string::npos) << out;
  }
}

}  // namespace
