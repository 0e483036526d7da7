#include "astro/DialogInteger.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogInteger, StrictNumbersOnly) {
  struct Case {
    const char* text;
    bool isSigned;
    std::optional<int> value;
  } cases[] = {
      {"2001", true, 2001},
      {"-44", true, -44},
      {"  29", false, 29},
      {"0", false, 0},
      {"", true, std::nullopt},
      {"-", true, std::nullopt},
      {"-5", false, std::nullopt},  // a minus sign in an unsigned field
      {"+5", true, std::nullopt},
      {"12a", false, std::nullopt},
      {"1 2", false, std::nullopt},
      {"2147483647", true, 2147483647},
      {"2147483648", true, std::nullopt},  // overflows a signed field
      {"-2147483648", true, -2147483647 - 1},
      {"-2147483649", true, std::nullopt},
      {"4294967295", false, -1},  // the same 32 bits as the unchanged marker
      {"4294967294", false, -2},
      {"4294967296", false, std::nullopt},  // overflows an unsigned field
      {"99999999999999999999", false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(astro::ReadDialogInteger(c.text, c.isSigned), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
