// Type-ahead in the city and zone lists: one search while the letters come
// quickly, a new one after a pause or after a letter nothing begins with.

#include "location/TypeAhead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "location/CityTable.h"
#include "location/ZoneTable.h"

namespace {

using List = location::TypeAhead::List;

struct Key {
  const char* text;  // one character, UTF-8
  long long atMs;
};

std::string RowName(List list, int row) {
  if (row < 0) return "(none)";
  return list == List::Cities ? location::kCityTable[static_cast<std::size_t>(row)].name
                              : location::kTimeZoneTable[static_cast<std::size_t>(row)].label;
}

// Each run of keys at its instants; the row the last key selects, and what
// the search holds after it.
TEST(TypeAhead, OneSearchUntilAPauseOrAMiss) {
  struct Case {
    const char* name;
    List list;
    std::vector<Key> keys;
    const char* row;
    const char* search;
  };
  constexpr long long kPause = location::kTypeAheadPauseMs;
  const Case cases[] = {
      {"city, the whole beginning",
       List::Cities,
       {{"T", 0}, {"o", 150}, {"k", 300}, {"y", 450}, {"o", 600}},
       "Tokyo, Japan",
       "Tokyo"},
      {"city, accents ignored",
       List::Cities,
       {{"m", 0}, {"o", 100}, {"n", 200}, {"t", 300}, {"r", 400}, {"\xC3\xA9", 500}},
       "Montreal, QC",
       "montr\xC3\xA9"},
      {"city, a pause starts again", List::Cities, {{"T", 0}, {"o", kPause}}, "Oklahoma City, OK", "o"},
      {"city, just under the pause is one search",
       List::Cities,
       {{"T", 0}, {"o", kPause - 1}},
       "Tokyo, Japan",
       "To"},
      {"city, a miss starts again at that letter",
       List::Cities,
       {{"T", 0}, {"o", 100}, {"k", 200}, {"y", 300}, {"o", 400}, {"M", 500}},
       "Madrid, Spain",
       "M"},
      {"zone, without the leading blank",
       List::Zones,
       {{"U", 0}, {"T", 90}, {"C", 180}, {"-", 270}, {"5", 360}},
       " UTC-5 (Eastern)",
       "UTC-5"},
      {"zone, a miss starts again",
       List::Zones,
       {{"U", 0},
        {"T", 90},
        {"C", 180},
        {"-", 270},
        {"5", 360},
        {"u", 450},
        {"t", 540},
        {"c", 630},
        {"-", 720},
        {"8", 810}},
       " UTC-8 (Pacific)",
       "utc-8"},
      {"zone, a pause starts again",
       List::Zones,
       {{"U", 0}, {"T", 90}, {"C", 180}, {"+", 270}, {"U", 270 + kPause}},
       " UTC+13",
       "U"},
      {"zone, nothing begins with it", List::Zones, {{"x", 0}}, "(none)", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    location::TypeAhead typing(c.list);
    int row = -1;
    for (const Key& k : c.keys) row = typing.Typed(k.text, k.atMs);
    EXPECT_EQ(RowName(c.list, row), c.row);
    EXPECT_EQ(typing.search(), c.search);
  }
}

}  // namespace
