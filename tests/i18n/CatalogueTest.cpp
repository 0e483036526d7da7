#include "i18n/Catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "i18n/PluralRule.h"

namespace {

// A compiled catalogue as msgfmt lays one out (header, the two tables of
// length and offset, the strings each with its NUL), in either byte order.
std::string WriteCatalogue(std::vector<std::pair<std::string, std::string>> messages, bool bigEndian) {
  std::sort(messages.begin(), messages.end());
  const std::uint32_t n = static_cast<std::uint32_t>(messages.size());
  std::string out;
  auto put = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      const int shift = bigEndian ? (3 - i) * 8 : i * 8;
      out.push_back(static_cast<char>((v >> shift) & 0xff));
    }
  };
  const std::uint32_t originals = 28, translations = originals + 8 * n;
  std::uint32_t at = translations + 8 * n;
  put(0x950412de);
  put(0);
  put(n);
  put(originals);
  put(translations);
  put(0);
  put(0);
  std::string strings;
  std::vector<std::uint32_t> offsets;
  for (int side = 0; side < 2; ++side) {
    for (const auto& m : messages) {
      const std::string& s = side == 0 ? m.first : m.second;
      offsets.push_back(at + static_cast<std::uint32_t>(strings.size()));
      strings += s;
      strings.push_back('\0');
    }
  }
  for (std::uint32_t i = 0; i < 2 * n; ++i) {
    const auto& m = messages[i % n];
    put(static_cast<std::uint32_t>((i < n ? m.first : m.second).size()));
    put(offsets[i]);
  }
  return out + strings;
}

const std::string kGermanHeader =
    "Language: de\nContent-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n != "
    "1);\n";

std::vector<std::pair<std::string, std::string>> GermanMessages() {
  return {{"", kGermanHeader},
          {"Full moon", "Vollmond"},
          {"First quarter", "Erstes Viertel"},
          {"month\x04May", "Mai"},
          {std::string("%d day\0%d days", 14), std::string("%d Tag\0%d Tage", 14)},
          {"Untranslated", ""}};
}

TEST(Catalogue, ReadsEitherByteOrderWithContextsAndPlurals) {
  for (bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    std::string reason;
    const auto c = i18n::Catalogue::Parse(WriteCatalogue(GermanMessages(), bigEndian), &reason);
    ASSERT_TRUE(c) << reason;
    EXPECT_STREQ(c->Find("", "Full moon"), "Vollmond");
    EXPECT_STREQ(c->Find("", "First quarter"), "Erstes Viertel");
    EXPECT_STREQ(c->Find("month", "May"), "Mai");
    EXPECT_EQ(c->Find("", "May"), nullptr);  // the context is part of the key
    EXPECT_EQ(c->Find("weekday", "May"), nullptr);
    EXPECT_EQ(c->Find("", "Untranslated"), nullptr);  // an empty translation is none
    EXPECT_EQ(c->Find("", "Full"), nullptr);
    EXPECT_STREQ(c->FindPlural("", "%d day", 1), "%d Tag");
    EXPECT_STREQ(c->FindPlural("", "%d day", 0), "%d Tage");
    EXPECT_STREQ(c->FindPlural("", "%d day", 5), "%d Tage");
    EXPECT_EQ(c->HeaderField("Language"), "de");
    EXPECT_EQ(c->pluralRule().forms(), 2);
  }
}

TEST(Catalogue, RefusesDamagedFilesWithAReason) {
  const std::string good = WriteCatalogue(GermanMessages(), false);
  auto patched = [&](std::size_t at, std::uint32_t value) {
    std::string bytes = good;
    std::memcpy(bytes.data() + at, &value, 4);  // the test machines are little-endian
    return bytes;
  };
  std::string noNul = good;
  noNul.back() = 'x';  // the last string's terminator
  std::string badPlural =
      WriteCatalogue({{"", "Plural-Forms: nplurals=2; plural=(n != ;\n"}, {"a", "b"}}, false);
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"short", good.substr(0, 20)},
      {"bad magic", patched(0, 0x12345678)},
      {"revision 2", patched(4, 0x20000)},
      {"count past the end", patched(8, 0x7fffffff)},
      {"originals past the end", patched(12, 0xfffffff0)},
      {"string offset past the end", patched(28 + 4, 0xffffff00)},
      {"string length past the end", patched(28, 0xffffff00)},
      {"cut in the strings", good.substr(0, good.size() - 5)},
      {"terminator missing", noNul},
      {"plural rule unreadable", badPlural},
  };
  for (const auto& [name, bytes] : cases) {
    std::string reason;
    EXPECT_FALSE(i18n::Catalogue::Parse(bytes, &reason)) << name;
    EXPECT_FALSE(reason.empty()) << name;
  }
}

// The plural rules as their catalogues write them, against the same rule
// written out in C++ for n = 0 .. 200.
TEST(PluralRule, EvaluatesTheLanguagesRulesForCountsUpTo200) {
  struct Case {
    const char* language;
    const char* forms;
    int count;
    int (*expected)(std::uint64_t);
  };
  const Case cases[] = {
      {"pl", "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);", 3,
       [](std::uint64_t n) {
         if (n == 1) return 0;
         const auto t = n % 10, h = n % 100;
         return t >= 2 && t <= 4 && (h < 12 || h > 14) ? 1 : 2;
       }},
      {"ru",
       "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? "
       "1 : 2);",
       3,
       [](std::uint64_t n) {
         const auto t = n % 10, h = n % 100;
         if (t == 1 && h != 11) return 0;
         return t >= 2 && t <= 4 && (h < 12 || h > 14) ? 1 : 2;
       }},
      {"ja", "nplurals=1; plural=0;", 1, [](std::uint64_t) { return 0; }},
      {"fr", "nplurals=2; plural=(n > 1);", 2, [](std::uint64_t n) { return n <= 1 ? 0 : 1; }},
      {"de", "nplurals=2; plural=(n != 1);", 2, [](std::uint64_t n) { return n == 1 ? 0 : 1; }},
  };
  for (const Case& c : cases) {
    const auto rule = i18n::PluralRule::Parse(c.forms);
    ASSERT_TRUE(rule) << c.language;
    EXPECT_EQ(rule->forms(), c.count) << c.language;
    for (std::uint64_t n = 0; n <= 200; ++n)
      EXPECT_EQ(rule->FormFor(n), c.expected(n)) << c.language << " n=" << n;
  }
  // A few answers by hand: Polish 2, 5, 22, 112, 122; Russian 21, 11, 104.
  const auto pl = i18n::PluralRule::Parse(cases[0].forms);
  const auto ru = i18n::PluralRule::Parse(cases[1].forms);
  EXPECT_EQ(pl->FormFor(2), 1);
  EXPECT_EQ(pl->FormFor(5), 2);
  EXPECT_EQ(pl->FormFor(22), 1);
  EXPECT_EQ(pl->FormFor(112), 2);
  EXPECT_EQ(pl->FormFor(122), 1);
  EXPECT_EQ(ru->FormFor(21), 0);
  EXPECT_EQ(ru->FormFor(11), 2);
  EXPECT_EQ(ru->FormFor(104), 1);
}

TEST(PluralRule, ArithmeticPrecedenceAndDivisionByZero) {
  struct Case {
    const char* expression;
    std::uint64_t n;
    int form;
  };
  const Case cases[] = {
      {"2 + 3 * 4 - 13", 0, 1},  // 14 - 13
      {"(2 + 3) * 4 - 19", 0, 1},
      {"n / 0", 7, 0},  // division by zero gives 0
      {"n % 0 + 2", 7, 2},
      {"!n", 0, 1},
      {"!!n", 5, 1},
      {"n == 3 ? 4 : n != 4 ? 2 : 5", 3, 4},
      {"n == 3 ? 4 : n != 4 ? 2 : 5", 4, 5},
      {"n == 3 ? 4 : n != 4 ? 2 : 5", 9, 2},
      {"n <= 2 && n >= 2 || n > 8", 2, 1},
      {"n < 2 || n > 8", 5, 0},
      {"n - 1", 0, 0},  // unsigned: wraps past the last form, so 0
      {"99", 0, 0},     // past the last form
  };
  for (const Case& c : cases) {
    const auto rule = i18n::PluralRule::Parse(std::string("nplurals=6; plural=") + c.expression + ";");
    ASSERT_TRUE(rule) << c.expression;
    EXPECT_EQ(rule->FormFor(c.n), c.form) << c.expression << " n=" << c.n;
  }
}

TEST(PluralRule, RefusesMalformedAndHostileRules) {
  const std::string deep =
      "nplurals=2; plural=" + std::string(5000, '(') + "n" + std::string(5000, ')') + ";";
  std::string longChain = "nplurals=2; plural=n";
  for (int i = 0; i < 3000; ++i) longChain += "+n";
  const std::string bangs = "nplurals=2; plural=" + std::string(10000, '!') + "n;";
  const std::string cases[] = {"",
                               "plural=n != 1;",
                               "nplurals=2;",
                               "nplurals=0; plural=0;",
                               "nplurals=x; plural=0;",
                               "nplurals=2; plural=n +;",
                               "nplurals=2; plural=(n;",
                               "nplurals=2; plural=n ? 1;",
                               "nplurals=2; plural=m;",
                               "nplurals=2; plural=99999999999999999999999;",
                               "nplurals=2; plural=n = 1;",
                               deep,
                               longChain,
                               bangs};
  for (const std::string& text : cases)
    EXPECT_FALSE(i18n::PluralRule::Parse(text)) << text.substr(0, 60);
}

}  // namespace
