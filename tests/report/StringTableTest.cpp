#include "report/StringTable.h"

#include <gtest/gtest.h>

#include <cctype>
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
  EXPECT_STREQ(first, "Quillet");
  EXPECT_EQ(ring.nextIndex(), 1);
}

// The texts that carry the program's name carry one name.
TEST(LoadText, TheProgramIsNamedQuilletWhereverItsNameAppears) {
  const struct {
    int id;
    const char* text;
  } kNamed[] = {
      {4, "Quillet: Internal Error"},  // the caption of the phase selector's error
      {102, "Quillet"},                // the window's title before the first pass, the tray tip
      {103, "QUILLET.chm"},            // never opened: the help is a text file
      {104, "QUILLET.ini"},            // never opened: the settings keep their own path
  };
  TextRing ring;
  for (const auto& n : kNamed) EXPECT_STREQ(ring.LoadText(n.id), n.text) << n.id;
  for (int id = 0; id < 500; ++id) {
    std::string text = ring.LoadText(id);
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(text.find("selvar"), std::string::npos) << id;
  }
}

TEST(LoadText, CutsToTheLimit) {
  TextRing ring;
  EXPECT_STREQ(ring.LoadText(3, 9), "TRUEPHASE");
  EXPECT_EQ(std::strlen(ring.LoadText(3)),
            std::string("TRUEPHASE called with invalid phase selector.").size());
}

}  // namespace
}  // namespace report
