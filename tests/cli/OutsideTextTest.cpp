// Text from outside (typed or stored names, bad option values) never
// reaches the terminal with control characters, error messages stay one
// short line, and JSON is always valid UTF-8.

#include <gtest/gtest.h>

#include "tests/cli/ReportRun.h"
#include "tests/support/ScratchFiles.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "location/Settings.h"
#include "platform/FileSettingsStore.h"
#include "report/Presentation.h"
#include "report/SafeText.h"
#include "report/StringTable.h"

namespace {

using testing_support::RunReportExactly;

bool IsValidUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = report::Utf8SequenceAt(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// No C0 control but the newline, no DEL, no C1, nothing that is not UTF-8.
bool TerminalClean(const std::string& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if ((c < 0x20 && c != '\n') || c == 0x7f) return false;
    if (c == 0xc2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xa0) return false;
  }
  return IsValidUtf8(s);
}

TEST(SafeText, ControlsAndBrokenUtf8) {
  struct Case {
    std::string in, terminal, json;
  };
  const std::vector<Case> cases = {
      {"Plain, Zoë", "Plain, Zoë", "Plain, Zoë"},
      {"\x1b[2Jx\n", "?[2Jx?", "\x1b[2Jx\n"},
      {"a\x7f"
       "b\xc2\x9b"
       "c",
       "a?b?c",
       "a\x7f"
       "b\xc2\x9b"
       "c"},
      {"\xff\xfe", "??", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xc3", "?", "\xEF\xBF\xBD"},                                    // cut sequence
      {"\xc0\xaf", "??", "\xEF\xBF\xBD\xEF\xBF\xBD"},                   // overlong
      {"\xed\xa0\x80", "???", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
      {"\xf0\x9f\x8c\x95", "\xf0\x9f\x8c\x95", "\xf0\x9f\x8c\x95"},
      // Bidirectional overrides and isolates reorder a terminal's line;
      // their neighbours (U+2029, U+206A) are plain text.
      {"a\u202eb\u202ac\u2066d\u2069e", "a?b?c?d?e", "a\u202eb\u202ac\u2066d\u2069e"},
      // The marks, invisible, move the neutral characters around them.
      {"a\u200eb\u200fc\u061cd", "a?b?c?d", "a\u200eb\u200fc\u061cd"},
      {"\u2029\u206a\u2065", "\u2029\u206a\u2065", "\u2029\u206a\u2065"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(report::TerminalSafe(c.in), c.terminal) << c.in;
    EXPECT_EQ(report::ValidUtf8(c.in), c.json) << c.in;
  }
  // For files: valid UTF-8, no controls but newline and tab.
  const Case files[] = {{"a\xc2\x9b"
                         "31mRED\xff\xfe",
                         "", "a31mRED\xEF\xBF\xBD\xEF\xBF\xBD"},
                        {"x\x1b[2J\x7f\ty\nz\r", "", "x[2J\ty\nz"},
                        {"S\xc3\xa3o \u202e\u2067\u200f!", "", "S\xc3\xa3o !"}};
  for (const Case& c : files) EXPECT_EQ(report::FileSafe(c.in), c.json) << c.in;
  // For JSON, whose writer escapes controls: valid UTF-8 without bidirectional controls.
  EXPECT_EQ(report::DataSafe("a\x1b\u202eb\u2066\xff\u2029"),
            "a\x1b"
            "b\xEF\xBF\xBD\u2029");
  // Zone abbreviations: the zone database's forms, nothing else.
  for (const char* plain : {"CEST", "+0545", "-03", "ChST", "Z"})
    EXPECT_EQ(report::ZoneAbbreviation(plain), plain);
  for (const char* odd : {"", "C\x1b]0;x\x07", "CE ST", "M\xc3\xa9Z", "ABCDEFGHIJK", "A\u202e"})
    EXPECT_EQ(report::ZoneAbbreviation(odd), "") << odd;
  EXPECT_EQ(report::CutOnCharacter("ab\xc3\xa9", 3), "ab");
  EXPECT_EQ(report::CutOnCharacter("ab\xf0\x9f\x8c\x95", 5), "ab");
  EXPECT_EQ(report::CutOnCharacter("abcd", 3), "abc");
  EXPECT_EQ(report::EchoedValue(std::string(100000, 'x')), std::string(60, 'x') + "...");
  EXPECT_EQ(report::EchoedValue(std::string(60, 'x')), std::string(60, 'x'));
  std::string euros;
  for (int i = 0; i < 70; ++i) euros += "\xe2\x82\xac";
  EXPECT_EQ(report::EchoedValue(euros), euros.substr(0, 180) + "...");
}

TEST(SafeText, TipIsCutOnACharacterBoundary) {
  report::TextRing ring;
  for (std::size_t pad = 0; pad < 4; ++pad) {
    std::string name(pad, 'x');
    for (int i = 0; i < 20; ++i) name += "\xe2\x82\xac";
    const std::string tip = report::FormatTip(ring, {14, 23, 0}, name);
    EXPECT_LE(tip.size(), 63u);
    EXPECT_GE(tip.size(), 61u);
    EXPECT_TRUE(IsValidUtf8(tip)) << pad;
  }
}

std::vector<std::string> Environment(const std::string& config) {
  return {"TZ=UTC", "LC_ALL=C", "XDG_CONFIG_HOME=" + config};
}

// A typed name and a stored one with ESC sequences and C1 controls: the
// text report shows them with '?' instead; JSON keeps them escaped, valid.
TEST(ReportProcess, NamesFromOutsideReachNoTerminalRaw) {
  const std::string hostile =
      "Evil\x1b]0;title\x07\x1b[2J\xc2\x9b"
      "31m\r\nX\xff";
  const std::string dir = testing_support::ScratchDirectory("cli-hostile");
  {
    platform::FileSettingsStore store(platform::SettingsPathIn(dir));
    location::ObserverLocation p;
    p.name = hostile;
    p.cityIndex = -1;
    ASSERT_TRUE(store.OpenKey(true));
    ASSERT_TRUE(location::StorePlace(p, store, true));
  }
  const std::vector<std::string> at = {"--at", "2026-03-01T00:00:00Z"};
  std::vector<std::vector<std::string>> runs = {at};
  runs.push_back(at);
  for (const char* a : {"--place-name", hostile.c_str(), "--lat", "1", "--lon", "2", "--zone", "3"})
    runs.back().push_back(a);
  for (const auto& args : runs) {
    const auto text = RunReportExactly(args, Environment(dir));
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Evil?]0;title??[2J?31m??X?"), std::string::npos) << text.out;
    EXPECT_TRUE(TerminalClean(text.out));
    std::vector<std::string> json = args;
    json.push_back("--json");
    const auto j = RunReportExactly(json, Environment(dir));
    ASSERT_EQ(j.status, 0) << j.err;
    EXPECT_TRUE(IsValidUtf8(j.out));
    EXPECT_EQ(j.out.find('\x1b'), std::string::npos);
    EXPECT_NE(j.out.find("Evil\\u001b]0;title"), std::string::npos);
    EXPECT_NE(j.out.find("X\xEF\xBF\xBD"), std::string::npos);
  }
}

// Bad values are echoed without their control characters and cut to 60
// characters: the message stays one line of sane length.
TEST(ReportProcess, ErrorMessagesEchoValuesSafelyAndShort) {
  const std::string dir = testing_support::ScratchDirectory("cli-echo");
  const std::string huge(100000, 'z');
  const std::vector<std::vector<std::string>> cases = {
      {"--at", "bad\n\x1b[31mtime"},
      {"--color", huge},
      {"--city", "\x1b[2J" + huge},
      {"--place-name", "x", "--lat",
       "9\x9b"
       "1",
       "--lon", "1", "--zone", "1"},
      {"--tz", "Nowhere/\x1b[5m" + huge},
      {"--\x1b[1mbogus"},
  };
  for (const auto& args : cases) {
    const auto r = RunReportExactly(args, Environment(dir));
    EXPECT_EQ(r.status, 2) << r.err;
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_TRUE(TerminalClean(r.err)) << r.err;
    EXPECT_LT(r.err.size(), 300u) << r.err;
  }
}

// The almanac's headers (--days, --next, --events) and the calendar's name and
// descriptions: a C1 CSI, a bidirectional override and broken bytes in the
// place name reach neither the terminal raw nor the file (the override is
// dropped there, the broken bytes are U+FFFD).
TEST(ReportProcess, AlmanacAndCalendarTakeThePlaceNameThroughTheSafePath) {
  const std::string dir = testing_support::ScratchDirectory("cli-almanac-name");
  const std::string name =
      "a\xc2\x9b"
      "31mRED\xe2\x80\xae"
      "x\xff\xfe";
  const std::vector<std::string> place = {"--place-name", name,  "--lat",  "40N",
                                          "--lon",        "74W", "--zone", "25"};
  for (const std::vector<std::string>& what :
       {std::vector<std::string>{"--days", "1", "--from", "2026-06-01"},
        std::vector<std::string>{"--next", "full", "--at", "2026-06-01T00:00:00Z"},
        std::vector<std::string>{"--events", "--year", "2027"}}) {
    std::vector<std::string> args = what;
    args.insert(args.end(), place.begin(), place.end());
    const auto r = RunReportExactly(args, Environment(dir));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("a?31mRED?x??", 0), 0u) << r.out;
    EXPECT_TRUE(TerminalClean(r.out)) << r.out;
    EXPECT_EQ(r.out.find("\xe2\x80\xae"), std::string::npos);
  }
  std::vector<std::string> ics = {"--ics", "--from", "2026-06-01", "--days", "31"};
  ics.insert(ics.end(), place.begin(), place.end());
  const auto r = RunReportExactly(ics, Environment(dir));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(IsValidUtf8(r.out));
  EXPECT_EQ(r.out.find("\xc2\x9b"), std::string::npos);
  EXPECT_NE(r.out.find("X-WR-CALNAME:Moon and Sun: a31mREDx\xEF\xBF\xBD\xEF\xBF\xBD\r\n"),
            std::string::npos)
      << r.out.substr(0, 400);
}

// A version 2 zone file whose two clocks (UTC+1 and, from 29 March to 25
// October 2026, UTC+2 with daylight saving) are both named `abbreviation`,
// whatever its bytes; no rule after the last change.
std::string ZoneFileNamed(const std::string& abbreviation) {
  auto be = [](std::string& s, std::uint64_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  const std::int64_t changes[] = {1774746000, 1792890000};  // 2026-03-29 01:00Z, 2026-10-25 01:00Z
  const std::uint32_t chars = static_cast<std::uint32_t>(abbreviation.size() + 1);
  std::string s;
  for (int block = 0; block < 2; ++block) {
    s += "TZif2";
    s.append(15, '\0');
    for (std::uint32_t n : {0u, 0u, 0u, 2u, 2u, chars}) be(s, n, 4);
    for (std::int64_t t : changes) be(s, static_cast<std::uint64_t>(t), block == 0 ? 4 : 8);
    s += '\1';
    s += '\0';
    for (int type = 0; type < 2; ++type) {
      be(s, type == 0 ? 3600u : 7200u, 4);
      s.push_back(static_cast<char>(type));
      s.push_back('\0');  // both at the first name
    }
    s += abbreviation;
    s += '\0';
  }
  return s + "\n\n";
}

// Any bidirectional control, raw: the embeddings, overrides, isolates and marks.
bool HasBidiControl(const std::string& s) {
  for (const char* c : {"\u202a", "\u202b", "\u202c", "\u202d", "\u202e", "\u2066", "\u2067", "\u2068",
                        "\u2069", "\u200e", "\u200f", "\u061c"})
    if (s.find(c) != std::string::npos) return true;
  return false;
}

// For a file: valid UTF-8, and no control character but the line ends
// (CR LF in iCalendar and CSV) and, in text, the newline.
bool FileClean(const std::string& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if ((c < 0x20 && c != '\n' && c != '\r') || c == 0x7f) return false;
    if (c == 0xc2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xa0) return false;
  }
  return IsValidUtf8(s);
}

// The longest run of `c` in `s`.
std::size_t LongestRun(const std::string& s, char c) {
  std::size_t longest = 0, run = 0;
  for (const char x : s) {
    run = x == c ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// Each hostile text as the place's name and as both abbreviations of a
// crafted zone file (the place's clock through --tz and the computer's zone
// through TZ, under a scratch TZDIR), through every output: no control
// character, escape sequence, broken byte or bidirectional control reaches
// the terminal or a file, and no text grows past what is stored of it.
TEST(ReportProcess, EveryOutputTakesHostileTextThroughTheSafePath) {
  const std::string longText = std::string(3000, 'W') + "\x1b[5m";
  const std::vector<std::string> hostile = {
      "T\x1b]0;pwned\x07X",  // sets a terminal's title
      "C\x1b[2J\xc2\x9b"
      "31m\r\nD\x7f",                                        // CSI, C1 CSI, line ends, DEL
      "B\xff\xfe\xc3(\xed\xa0\x80",                          // not UTF-8
      "R\u202eA\u202aB\u2066C\u2069D\u200eE\u200fF\u061cG",  // bidirectional controls
      longText,
  };
  const std::string config = testing_support::ScratchDirectory("cli-hostile-outputs");
  const std::string zones = config + "/zones";
  ASSERT_EQ(::mkdir(zones.c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((zones + "/Test").c_str(), 0700), 0);
  enum class Kind { Terminal, Json, File };
  struct Output {
    std::vector<std::string> args;
    Kind kind;
  };
  const std::vector<Output> outputs = {
      {{"--at", "2026-03-29T12:00:00Z"}, Kind::Terminal},
      {{"--at", "2026-03-29T12:00:00Z", "--json"}, Kind::Json},
      {{"--next", "full,sunrise,lunar-eclipse", "--at", "2026-03-20T00:00:00Z"}, Kind::Terminal},
      {{"--next", "full,sunrise,lunar-eclipse", "--at", "2026-03-20T00:00:00Z", "--json"}, Kind::Json},
      {{"--events", "--year", "2026"}, Kind::Terminal},
      {{"--events", "--year", "2026", "--csv"}, Kind::File},
      {{"--events", "--year", "2026", "--json"}, Kind::Json},
      {{"--days", "3", "--from", "2026-03-28"}, Kind::Terminal},
      {{"--days", "3", "--from", "2026-03-28", "--csv"}, Kind::File},
      {{"--days", "3", "--from", "2026-03-28", "--json"}, Kind::Json},
      {{"--ics", "--from", "2026-03-01", "--days", "200", "--rise-set"}, Kind::File},
  };
  for (const std::string& text : hostile) {
    {
      std::ofstream f(zones + "/Test/Hostile", std::ios::binary | std::ios::trunc);
      f << ZoneFileNamed(text);
    }
    const std::vector<std::string> env = {"TZ=Test/Hostile", "TZDIR=" + zones, "LC_ALL=C",
                                          "XDG_CONFIG_HOME=" + config};
    std::vector<Output> runs = outputs;
    for (Output& o : runs)
      for (const char* a : {"--place-name", text.c_str(), "--lat", "52N", "--lon", "13E", "--zone", "6",
                            "--tz", "Test/Hostile"})
        o.args.push_back(a);
    runs.push_back({{"--list-cities"}, Kind::Terminal});
    runs.push_back({{"--list-zones"}, Kind::Terminal});
    for (const Output& o : runs) {
      const auto r = RunReportExactly(o.args, env);
      std::string what;
      for (std::size_t k = 0; k < o.args.size() && o.args[k] != "--place-name"; ++k)
        what += o.args[k] + " ";
      what += "(" + report::EchoedValue(text) + ")";
      ASSERT_EQ(r.status, 0) << what << ": " << r.err;
      EXPECT_TRUE(TerminalClean(r.err)) << what;
      switch (o.kind) {
        case Kind::Terminal: EXPECT_TRUE(TerminalClean(r.out)) << what << "\n" << r.out; break;
        case Kind::File: EXPECT_TRUE(FileClean(r.out)) << what << "\n" << r.out.substr(0, 2000); break;
        case Kind::Json:
          // The writer escapes every control ("\u001b"), never writes one raw.
          EXPECT_TRUE(FileClean(r.out) && r.out.find('\r') == std::string::npos) << what << "\n"
                                                                                 << r.out;
          break;
      }
      EXPECT_FALSE(HasBidiControl(r.out)) << what;
      // Nothing longer than the 49 bytes a place name keeps.
      EXPECT_LE(LongestRun(r.out, 'W'), 49u) << what;
    }
    // The crafted file is the clock read: its change of offset shows.
    const auto days = RunReportExactly(runs[7].args, env);
    EXPECT_NE(days.out.find("UTC+1 to UTC+2"), std::string::npos) << days.out;
  }
}

}  // namespace
