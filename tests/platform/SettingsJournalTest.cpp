#include "platform/SettingsJournal.h"

#include <gtest/gtest.h>

namespace {

using platform::DecodeSettingsJournal;
using platform::EncodeSettingsJournal;
using platform::SettingsBatch;
using platform::SettingsBytes;

SettingsBytes B(const std::string& s) { return SettingsBytes(s.begin(), s.end()); }

TEST(SettingsJournal, RoundTripsOneEntryPerNameTheLastWriteWinning) {
  const SettingsBatch batch = {{"CITY", B(std::string("Here\0", 5))},
                               {"LAT", B(std::string(8, '\xff'))},
                               {"CITY", B(std::string("There\0", 6))},
                               {"empty", {}}};
  const auto decoded = DecodeSettingsJournal(EncodeSettingsJournal(batch));
  ASSERT_TRUE(decoded);
  const SettingsBatch expected = {{"CITY", B(std::string("There\0", 6))},
                                  {"LAT", B(std::string(8, '\xff'))},
                                  {"empty", {}}};
  EXPECT_EQ(*decoded, expected);
  EXPECT_EQ(DecodeSettingsJournal(EncodeSettingsJournal({})), SettingsBatch{});
}

TEST(SettingsJournal, RefusesAnythingButOneWholeJournal) {
  const SettingsBytes good = EncodeSettingsJournal({{"LAT", B("12345678")}, {"LON", B("abc")}});
  for (std::size_t cut = 0; cut < good.size(); ++cut) {
    const SettingsBytes shorter(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_FALSE(DecodeSettingsJournal(shorter)) << "cut at " << cut;
  }
  SettingsBytes longer = good;
  longer.push_back(0);
  EXPECT_FALSE(DecodeSettingsJournal(longer));
  SettingsBytes magic = good;
  magic[0] = 'X';
  EXPECT_FALSE(DecodeSettingsJournal(magic));
  // The same name twice is not something we write.
  SettingsBytes twice = EncodeSettingsJournal({{"LAT", B("1")}, {"LAU", B("2")}});
  twice[twice.size() - 2] = 'T';  // "LAU" -> "LAT"
  EXPECT_FALSE(DecodeSettingsJournal(twice));
  // A count beyond the limit.
  SettingsBytes many = EncodeSettingsJournal({});
  many[4] = 0xff;
  many[5] = 0xff;
  EXPECT_FALSE(DecodeSettingsJournal(many));
}

}  // namespace
