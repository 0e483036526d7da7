// The terminal report in other languages, through the catalogues the build
// compiled (<build>/share/locale, found relative to the program).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "i18n/TextWidth.h"
#include "tests/cli/ReportRun.h"

namespace {

using testing_support::RunReportExactly;

const std::vector<std::string> kAt = {"--at", "2027-01-03T12:00:00Z", "--city", "31"};

std::vector<std::string> Env(std::vector<std::string> more) {
  std::vector<std::string> env = {"TZ=Europe/Berlin", "XDG_CONFIG_HOME=/nonexistent/quillet-test",
                                  "PATH=/usr/bin:/bin"};
  env.insert(env.end(), more.begin(), more.end());
  return env;
}

testing_support::ReportRun RunIn(std::vector<std::string> args, std::vector<std::string> env) {
  args.insert(args.end(), kAt.begin(), kAt.end());
  return RunReportExactly(args, Env(std::move(env)));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Takes the place header (the lines up to the first blank one) off `lines`.
std::vector<std::string> TakeHeader(std::vector<std::string>& lines) {
  std::vector<std::string> head;
  while (!lines.empty() && !lines.front().empty()) {
    head.push_back(lines.front());
    lines.erase(lines.begin());
  }
  return head;
}

// The line's label (up to the first ": " or ":" before a value) and where
// its value starts, in columns.
struct Split {
  std::string label, value;
  std::size_t valueColumn = 0;
};
Split SplitLine(const std::string& line) {
  Split s;
  const std::size_t start = line.find_first_not_of(' ');
  const std::size_t colon = line.find(": ", start == std::string::npos ? 0 : start);
  if (start == std::string::npos || colon == std::string::npos || start > 20) return s;
  s.label = line.substr(start, colon + 1 - start);
  s.value = line.substr(colon + 2);
  s.valueColumn = i18n::DisplayWidth(line.substr(0, colon + 2));
  return s;
}

TEST(LanguageCli, GermanByOptionKeepsTheNumbersAndTheColumns) {
  const auto english = RunIn({}, {"LC_ALL=C"});
  const auto german = RunIn({"--lang", "de"}, {"LC_ALL=C"});
  ASSERT_EQ(english.status, 0) << english.err;
  ASSERT_EQ(german.status, 0) << german.err;
  EXPECT_EQ(german.err, "");
  std::vector<std::string> en = Lines(english.out), de = Lines(german.out);
  // The zone line, longer in German, goes on under itself: the rows follow.
  const std::vector<std::string> head = TakeHeader(de);
  ASSERT_EQ(head.size(), 3u);
  EXPECT_EQ(head[2], "                     Auf- und Untergang sowie Durchgang unten in UTC+1");
  TakeHeader(en);
  ASSERT_EQ(en.size(), de.size());
  auto find = [&](const std::string& label) -> std::string {
    for (const std::string& line : de)
      if (SplitLine(line).label == label) return line;
    return {};
  };
  // The almanacs' terms, the month in its place, the numbers as they were.
  const std::string phase = find("Mondphase:");
  ASSERT_FALSE(phase.empty()) << german.out;
  EXPECT_EQ(SplitLine(phase).valueColumn, 21u);  // right-aligned in 20 columns, as the English labels
  EXPECT_NE(german.out.find(" : : Abnehmende Sichel : :"), std::string::npos);
  EXPECT_NE(find("Weltzeit:").find("12:00:00  3 Januar 2027"), std::string::npos) << find("Weltzeit:");
  EXPECT_NE(find("Mondalter:").find(" Tage, "), std::string::npos);
  EXPECT_FALSE(find("Erstes Viertel:").empty());
  EXPECT_FALSE(find("Vollmond:").empty());
  EXPECT_FALSE(find("Letztes Viertel:").empty());
  EXPECT_FALSE(find("Letzter Neumond:").empty());
  // Each line: the same numbers in the same order as the English one.
  auto digits = [](const std::string& s) {
    std::string d;
    for (char c : s)
      if (c >= '0' && c <= '9') d += c;
    return d;
  };
  for (std::size_t i = 0; i < en.size(); ++i) EXPECT_EQ(digits(de[i]), digits(en[i])) << de[i];
}

// The Moon's age in Polish and Russian takes each number's plural form
// (25 days, 15 hours, 4 minutes: three forms of the rule), as does the tip.
TEST(LanguageCli, PolishAndRussianPluralFormsOfTheAge) {
  const auto polish = RunIn({"--lang", "pl"}, {"LC_ALL=C"});
  EXPECT_NE(polish.out.find("Wiek Księżyca: 25 dni, 15 godzin, 04 minuty"), std::string::npos)
      << polish.out;
  const auto russian = RunIn({"--lang", "ru_RU"}, {"LC_ALL=C"});
  EXPECT_NE(russian.out.find("Возраст Луны: 25 дней, 15 часов, 04 минуты"), std::string::npos)
      << russian.out;
  const auto tip = RunIn({"--lang", "pl", "--json"}, {"LC_ALL=C"});
  EXPECT_NE(tip.out.find("Księżyc: 25 dni 15 godzin. \\nPołożenie: "), std::string::npos) << tip.out;
}

TEST(LanguageCli, JapaneseFromLangLinesUpByColumns) {
  const auto japanese = RunIn({}, {"LANG=ja_JP.UTF-8"});
  ASSERT_EQ(japanese.status, 0) << japanese.err;
  EXPECT_NE(japanese.out.find("月齢:"), std::string::npos) << japanese.out;
  EXPECT_NE(japanese.out.find("新月"), std::string::npos);
  EXPECT_NE(japanese.out.find("満月:"), std::string::npos);
  int labelled = 0;
  for (const std::string& line : Lines(japanese.out)) {
    const Split s = SplitLine(line);
    if (s.label.empty() || s.label.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == 0) continue;
    // Wide characters take two columns: the value still starts at column 21.
    EXPECT_EQ(s.valueColumn, 21u) << line;
    ++labelled;
  }
  EXPECT_GE(labelled, 20);
  // The C locale keeps English whatever LANGUAGE asks.
  const auto c = RunIn({}, {"LC_ALL=C", "LANGUAGE=ja"});
  EXPECT_NE(c.out.find("Age of moon:"), std::string::npos);
}

TEST(LanguageCli, PseudoLanguageMarksEveryLabelAndFitsWhereEnglishFits) {
  const auto english = RunIn({}, {"LC_ALL=C"});
  const auto pseudo = RunIn({"--lang", "en_XA"}, {"LC_ALL=C"});
  ASSERT_EQ(pseudo.status, 0) << pseudo.err;
  std::vector<std::string> en = Lines(english.out), xa = Lines(pseudo.out);
  // The place header (up to its blank line) may take more lines; each fits.
  for (const std::string& line : TakeHeader(xa)) EXPECT_LE(i18n::DisplayWidth(line), 80u) << line;
  ASSERT_EQ(TakeHeader(en).size(), 2u);
  ASSERT_EQ(en.size(), xa.size());
  int labels = 0;
  for (std::size_t i = 0; i < xa.size(); ++i) {
    if (i18n::DisplayWidth(en[i]) <= 80) {
      EXPECT_LE(i18n::DisplayWidth(xa[i]), 80u) << xa[i];
    }
    const std::size_t start = xa[i].find_first_not_of(' ');
    if (start == std::string::npos || start > 20 || SplitLine(en[i]).label.empty()) continue;
    // Every label of the English line is translated: bracketed, no plain letter left.
    const std::string label = xa[i].substr(start, xa[i].find("] ", start) + 1 - start);
    EXPECT_EQ(label.front(), '[') << xa[i];
    EXPECT_EQ(label.find_first_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
              std::string::npos)
        << xa[i];
    ++labels;
  }
  EXPECT_GE(labels, 21);  // the rows' labels
}

TEST(LanguageCli, LanguageWithoutCatalogueIsEnglishWithOneLine) {
  const auto english = RunIn({}, {"LC_ALL=C"});
  const auto dutch = RunIn({"--lang", "nl_NL"}, {"LC_ALL=C"});
  EXPECT_EQ(dutch.status, 0);
  EXPECT_EQ(dutch.out, english.out);
  EXPECT_EQ(dutch.err,
            "quillet-report: no catalogue for the language nl_NL; the texts stay in English\n");
  // English asked for: English, nothing said; a name that is no language: refused.
  EXPECT_EQ(RunIn({"--lang", "en"}, {"LANG=de_DE.UTF-8"}).out, english.out);
  const auto bad = RunIn({"--lang", "../de"}, {"LC_ALL=C"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "quillet-report: --lang takes a language such as de, fr or pt_BR, not '../de'\n");
}

}  // namespace
