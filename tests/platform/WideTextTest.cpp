#include "platform/WideText.h"

#include <gtest/gtest.h>

namespace {

using platform::Utf16FromUtf8;
using platform::Utf8FromUtf16;

TEST(WideText, RoundTripsEveryPlane) {
  const std::string texts[] = {"",
                               "Berlin, Germany",
                               "Z\xC3\xBCrich",
                               "\xE6\x9D\xB1\xE4\xBA\xAC",
                               "moon \xF0\x9F\x8C\x95 phase",
                               std::string("a\0b", 3)};
  for (const std::string& t : texts) EXPECT_EQ(Utf8FromUtf16(Utf16FromUtf8(t)), t) << t;
  EXPECT_EQ(Utf16FromUtf8("Z\xC3\xBCrich"), u"Z\u00FCrich");
  EXPECT_EQ(Utf16FromUtf8("\xF0\x9F\x8C\x95"), std::u16string({0xD83C, 0xDF15}));
}

TEST(WideText, MalformedInputBecomesReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"a\xC3", u"a\uFFFD"},            // cut short
      {"\xC3(", u"\uFFFD("},            // no continuation
      {"\x80x", u"\uFFFDx"},            // stray continuation
      {"\xC0\xAF", u"\uFFFD\uFFFD"},    // overlong, impossible lead
      {"\xE0\x80\xAF", u"\uFFFD"},      // overlong three-byte form
      {"\xED\xA0\x80", u"\uFFFD"},      // a surrogate in UTF-8
      {"\xF4\x90\x80\x80", u"\uFFFD"},  // beyond U+10FFFF
      {"\xFF ok", u"\uFFFD ok"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16);
  EXPECT_EQ(Utf8FromUtf16(std::u16string({u'a', 0xD800, u'b'})),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(Utf8FromUtf16(std::u16string({0xDC00})), "\xEF\xBF\xBD");
}

}  // namespace
