// Finding a city from what a person types, and the suggestions when
// nothing fits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "location/CityMatch.h"
#include "location/CityTable.h"

namespace {

using location::CityMatch;
using location::MatchCity;
using location::MatchWords;

std::vector<std::string> Names(const std::vector<int>& rows) {
  std::vector<std::string> out;
  for (int r : rows) out.emplace_back(location::kCityTable[static_cast<std::size_t>(r)].name);
  return out;
}

TEST(CityMatch, FoldsCaseAccentsAndPunctuation) {
  using W = std::vector<std::string>;
  EXPECT_EQ(MatchWords("Sao Paulo, Brazil"), (W{"sao", "paulo", "brazil"}));
  EXPECT_EQ(MatchWords("S\u00c3O-PAULO  brazil"), (W{"sao", "paulo", "brazil"}));
  EXPECT_EQ(MatchWords("Sa\u0303o Paulo"), (W{"sao", "paulo"}));  // combining tilde
  EXPECT_EQ(MatchWords("St. John's"), (W{"st", "john", "s"}));
  EXPECT_EQ(MatchWords("Stra\u00dfe \u00c6r\u00f8 \u0141\u00f3d\u017a \u0152uvre \u00de\u00f3r"),
            (W{"strasse", "aero", "lodz", "oeuvre", "thor"}));
  EXPECT_EQ(MatchWords("Bra\u0219ov \u021aara"), (W{"brasov", "tara"}));
  EXPECT_EQ(MatchWords("\u00d7x\u00f7y\u00bfz"), (W{"x", "y", "z"}));
  // Other scripts are kept as they are; bytes that are not UTF-8 separate.
  EXPECT_EQ(MatchWords("\u041c\u043e\u0441\u043a\u0432\u0430 1"),
            (W{"\u041c\u043e\u0441\u043a\u0432\u0430", "1"}));
  EXPECT_EQ(MatchWords("ab\xff"
                       "cd\xc3"),
            (W{"ab", "cd"}));
  EXPECT_EQ(MatchWords("\xe0\x80\xaf"
                       "x"),
            (W{"x"}));  // an overlong form
  EXPECT_TRUE(MatchWords(" ,.-'").empty());
}

TEST(CityMatch, FindsOneCity) {
  struct Case {
    const char* text;
    const char* name;
  };
  const Case cases[] = {
      {"Albuquerque, NM", "Albuquerque, NM"},
      {"albu", "Albuquerque, NM"},
      {"sao paulo", "Sao Paulo, Brazil"},
      {"S\u00e3o Paulo", "Sao Paulo, Brazil"},
      {"SAOPAULO", "Sao Paulo, Brazil"},
      {"sao paulo brazil", "Sao Paulo, Brazil"},
      {"port au prince", "Port-au-Prince, Haiti"},
      {"st petersburg", "St. Petersburg, Russia"},
      {"petersburg", "St. Petersburg, Russia"},  // a later word
      {"Cairo", "Cairo, Egypt"},                 // the duplicate rows count once
      {"panama city", "Panama City, Panama"},
      {"ulan ude", "Ulan-Ude, Buryatia"},
      {"qausuittuq", "Qausuittuq (Resolute Bay), NU"},
      {"resolute", "Qausuittuq (Resolute Bay), NU"},
  };
  for (const Case& c : cases) {
    const CityMatch m = MatchCity(c.text);
    ASSERT_EQ(m.kind, CityMatch::Kind::Found) << c.text;
    EXPECT_STREQ(location::kCityTable[static_cast<std::size_t>(m.row)].name, c.name) << c.text;
  }
  // The first of two rows with the same name.
  EXPECT_EQ(MatchCity("Cairo").row, 55);
}

TEST(CityMatch, AmbiguousTextsListEveryNameOnce) {
  CityMatch m = MatchCity("jackson");  // two cities of that name, neither names its zone
  ASSERT_EQ(m.kind, CityMatch::Kind::Ambiguous);
  EXPECT_EQ(Names(m.candidates),
            (std::vector<std::string>{"Jackson, MS", "Jackson, WY", "Jacksonville, FL"}));
  // Of two cities of the same name, the one its zone is named after is meant.
  m = MatchCity("london");
  ASSERT_EQ(m.kind, CityMatch::Kind::Found);
  EXPECT_STREQ(location::kCityTable[static_cast<std::size_t>(m.row)].name, "London, UK");
  EXPECT_EQ(MatchCity("London, ON").row, 205);
  m = MatchCity("saint john");  // three names begin so, two of them are "Saint John"
  ASSERT_EQ(m.kind, CityMatch::Kind::Ambiguous);
  EXPECT_EQ(Names(m.candidates),
            (std::vector<std::string>{"Saint John's, NL", "Saint John, NB", "Saint John, VI"}));
  m = MatchCity("san");
  ASSERT_EQ(m.kind, CityMatch::Kind::Ambiguous);
  EXPECT_GT(m.candidates.size(), 10u);
  for (const std::string& n : Names(m.candidates)) EXPECT_EQ(n.rfind("San", 0), 0u) << n;
  m = MatchCity("cai");
  ASSERT_EQ(m.kind, CityMatch::Kind::Found);  // Cairo twice is one name
}

TEST(CityMatch, AWholeCityPartDecidesBetweenLongerNames) {
  // "victoria" is the whole city part of "Victoria, BC" and takes it though
  // another name begins so too; "mesa" is no name's whole city part.
  std::vector<location::CityRecord> table(4, location::kCityTable[0]);
  table[0].name = "Victoria, BC";
  table[1].name = "Victoria Falls, Zimbabwe";
  table[2].name = "Mesa Verde NP, CO";
  table[3].name = "Mesa Arch, UT";
  CityMatch m = MatchCity("victoria", table);
  ASSERT_EQ(m.kind, CityMatch::Kind::Found);
  EXPECT_EQ(m.row, 0);
  m = MatchCity("mesa", table);
  EXPECT_EQ(m.kind, CityMatch::Kind::Ambiguous);
  EXPECT_EQ(m.candidates, (std::vector<int>{2, 3}));
}

TEST(CityMatch, SuggestsTheNearestNames) {
  struct Case {
    const char* text;
    std::vector<std::string> suggestions;
  };
  const Case cases[] = {
      {"Berlln", {"Berlin, Germany"}},
      {"Brelin", {"Berlin, Germany"}},  // a transposition is one edit
      {"Tokio", {"Tokyo, Japan"}},
      {"sidney", {"Sydney, Australia"}},
      {"reykjavick", {"Reykjavik, Iceland"}},
      {"petersbrug", {"St. Petersburg, Russia"}},
      {"xq", {}},        // too short to guess
      {"zzzzzzzz", {}},  // nothing near
      {"", {}},
  };
  for (const Case& c : cases) {
    const CityMatch m = MatchCity(c.text);
    EXPECT_EQ(m.kind, CityMatch::Kind::NoMatch) << c.text;
    EXPECT_EQ(Names(m.suggestions), c.suggestions) << c.text;
  }
  // At most three, all equally near.
  const CityMatch m = MatchCity("Portlend");
  EXPECT_EQ(Names(m.suggestions), (std::vector<std::string>{"Portland, ME", "Portland, OR"}));
}

// Type-ahead: the whole typed beginning, case and accents ignored.
TEST(TypeAheadRow, MatchesTheWholeTypedBeginning) {
  struct Case {
    const char* typed;
    const char* name;  // nullptr: no row
  };
  const Case cases[] = {
      {"Tokyo", "Tokyo, Japan"},
      {"tok", "Tokyo, Japan"},
      {"TOKYO, J", "Tokyo, Japan"},
      {"Montr\xc3\xa9", "Montreal, QC"},
      {"new y", "New York, NY"},
      {"Oklahoma", "Oklahoma City, OK"},
      {"zzz", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const int row = location::TypeAheadRow(c.typed, location::kCityTable);
    if (c.name == nullptr) {
      EXPECT_EQ(row, -1) << c.typed;
    } else {
      ASSERT_GE(row, 0) << c.typed;
      EXPECT_STREQ(location::kCityTable[static_cast<std::size_t>(row)].name, c.name) << c.typed;
    }
  }
  // A blank typed last asks for a following word.
  const int newRow = location::TypeAheadRow("new ", location::kCityTable);
  ASSERT_GE(newRow, 0);
  EXPECT_EQ(std::string(location::kCityTable[static_cast<std::size_t>(newRow)].name).rfind("New ", 0),
            0u);
}

}  // namespace
