#include "almanac/ICalendar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ICalendar, TextValuesAreEscaped) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"London, UK", "London\\, UK"},
      {"a;b\\c", "a\\;b\\\\c"},
      {"two\nlines", "two\\nlines"},
      {"bell\a and tab\t gone", "bell and tab gone"},
      {"S\xc3\xa3o Paulo", "S\xc3\xa3o Paulo"},
  };
  for (const Case& c : cases) EXPECT_EQ(report::EscapeText(c.in), c.out) << c.in;
}

TEST(ICalendar, LinesFoldAt75OctetsBetweenCharacters) {
  // 80 two-byte characters after a 12-octet name: folded lines of at most
  // 75 octets, each continuation starting with a blank, no character cut.
  std::string line = "DESCRIPTION:";
  for (int i = 0; i < 80; ++i) line += "\xc3\xa9";
  const std::string folded = report::FoldLine(line);
  std::string joined;
  std::size_t start = 0;
  int parts = 0;
  while (start < folded.size()) {
    const std::size_t end = folded.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    std::string part = folded.substr(start, end - start);
    EXPECT_LE(part.size(), 75u);
    if (parts > 0) {
      ASSERT_EQ(part[0], ' ');
      part.erase(0, 1);
    }
    EXPECT_NE(static_cast<unsigned char>(part[0]) & 0xC0, 0x80) << parts;
    joined += part;
    start = end + 2;
    ++parts;
  }
  EXPECT_EQ(joined, line);
  EXPECT_EQ(parts, 3);
  EXPECT_EQ(report::FoldLine("VERSION:2.0"), "VERSION:2.0\r\n");
}

}  // namespace
