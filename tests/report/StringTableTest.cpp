#include "report/StringTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace report {
namespace {

TEST(LoadText, TextsAreExactWithTheirBlanks) {
  TextRing ring;
  EXPECT_STREQ(ring.LoadText(47 + 2), "February");
  EXPECT_STREQ(ring.LoadText(96), "minute ");
  EXPECT_STREQ(ring.LoadText(98), "hour ");
  EXPECT_STREQ(ring.LoadText(17), "      Universal time:");
  EXPECT_STREQ(ring.LoadText(44), "                  Soltice:");
  EXPECT_STREQ(ring.LoadText(19), "");   // row 3 has no label
  EXPECT_STREQ(ring.LoadText(500), "");  // no such id
}

TEST(LoadText, TheEleventhCallReusesTheFirstBuffer) {
  TextRing ring;
  const char* first = ring.LoadText(48);
  for (int i = 1; i < 10; ++i) ring.LoadText(48 + i);
  EXPECT_STREQ(first, "January");  // still valid after nine more
  const char* eleventh = ring.LoadText(102);
  EXPECT_EQ(eleventh, first);
  EXPECT_STREQ(first, "Selvar");
  EXPECT_EQ(ring.nextIndex(), 1);
}

TEST(LoadText, CutsToTheLimit) {
  TextRing ring;
  EXPECT_STREQ(ring.LoadText(3, 9), "TRUEPHASE");
  EXPECT_EQ(std::strlen(ring.LoadText(3)), std::string("TRUEPHASE called with invalid phase selector.").size());
}

}  // namespace
}  // namespace report
