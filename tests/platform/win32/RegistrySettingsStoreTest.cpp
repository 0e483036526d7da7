// The registry settings store, in scratch keys: values and their registry
// types, read-only opening, batches, the journal that makes a commit whole,
// and the local-machine key read when the user's is absent.

#include <gtest/gtest.h>

#include "platform/RegistrySettingsStore.h"
#include "platform/SettingsJournal.h"
#include "tests/platform/win32/Win32Test.h"

namespace {

using platform::RegistrySettingsStore;
using platform::SettingsBytes;

SettingsBytes Bytes(const std::string& s) { return SettingsBytes(s.begin(), s.end()); }
std::string Text(const SettingsBytes& b) { return std::string(b.begin(), b.end()); }
std::string Text(const std::optional<SettingsBytes>& b) { return b ? Text(*b) : "(absent)"; }

class RegistryStore : public ::testing::Test {
 protected:
  void TearDown() override { win32_test::DeleteScratchKey(path); }
  RegistrySettingsStore Writable() { return RegistrySettingsStore(path, false, {"CITY"}); }
  RegistrySettingsStore Reader() { return RegistrySettingsStore(path, true, {"CITY"}); }
  const std::string path = win32_test::ScratchKeyPath();
};

TEST_F(RegistryStore, KeepsBinaryValuesAndTheTextValueAsUtf16) {
  {
    RegistrySettingsStore store = Writable();
    ASSERT_TRUE(store.OpenKey(false));
    store.BeginBatch();
    EXPECT_TRUE(store.SetValue("CITY", Bytes(std::string("Z\xC3\xBCrich") + '\0')));
    EXPECT_TRUE(store.SetValue("LAT", Bytes(std::string("\x01\x02\x00\x04\x05\x06\x07\x08", 8))));
    EXPECT_TRUE(store.CommitBatch()) << store.LastError();
    EXPECT_EQ(store.LastError(), "");
    store.CloseKey();
  }
  const win32_test::RawValue city = win32_test::ReadRaw(path, "CITY");
  EXPECT_EQ(city.type, 1u);  // REG_SZ
  EXPECT_EQ(city.bytes, std::string("Z\0\xFC\0r\0i\0c\0h\0\0\0", 14));
  const win32_test::RawValue lat = win32_test::ReadRaw(path, "LAT");
  EXPECT_EQ(lat.type, 3u);  // REG_BINARY
  EXPECT_EQ(lat.bytes, std::string("\x01\x02\x00\x04\x05\x06\x07\x08", 8));
  EXPECT_EQ(win32_test::ReadRaw(path, std::string(platform::kJournalValueName)).type, 0xFFFFFFFFu)
      << "the journal is gone after the commit";

  RegistrySettingsStore again = Reader();
  ASSERT_TRUE(again.OpenKey(false));
  EXPECT_EQ(again.source(), RegistrySettingsStore::Source::kUser);
  EXPECT_EQ(Text(again.QueryValue("CITY", 50)), std::string("Z\xC3\xBCrich") + '\0');
  EXPECT_EQ(Text(again.QueryValue("LAT", 8)), std::string("\x01\x02\x00\x04\x05\x06\x07\x08", 8));
  EXPECT_EQ(Text(again.QueryValue("LAT", 4)), std::string("\x01\x02\x00\x04", 4));
  EXPECT_FALSE(again.QueryValue("LON", 8));
}

TEST_F(RegistryStore, ReadOnlyOpeningCreatesNothingAndRefusesWrites) {
  RegistrySettingsStore store = Reader();
  ASSERT_TRUE(store.OpenKey(true));
  EXPECT_EQ(store.source(), RegistrySettingsStore::Source::kNone);
  EXPECT_FALSE(store.QueryValue("locindex", 8));
  EXPECT_FALSE(store.SetValue("locindex", Bytes("12345678")));
  store.BeginBatch();
  store.SetValue("locindex", Bytes("12345678"));
  EXPECT_FALSE(store.CommitBatch());
  EXPECT_NE(store.LastError(), "");
  store.CloseKey();
  EXPECT_FALSE(win32_test::KeyExists(path));
  EXPECT_EQ(store.Where(), "HKEY_CURRENT_USER\\" + path);
}

TEST_F(RegistryStore, BatchReadsTheOldValuesAndCancelKeepsThem) {
  RegistrySettingsStore store = Writable();
  ASSERT_TRUE(store.OpenKey(false));
  EXPECT_FALSE(win32_test::KeyExists(path)) << "created with the first write only";
  ASSERT_TRUE(store.SetValue("HEIGHT", Bytes("old-----")));
  EXPECT_TRUE(win32_test::KeyExists(path));
  store.BeginBatch();
  EXPECT_TRUE(store.SetValue("HEIGHT", Bytes("new-----")));
  EXPECT_EQ(Text(store.QueryValue("HEIGHT", 8)), "old-----");
  store.CancelBatch();
  EXPECT_EQ(Text(store.QueryValue("HEIGHT", 8)), "old-----");
  EXPECT_EQ(win32_test::ReadRaw(path, "HEIGHT").bytes, "old-----");
  // The journal's name is ours: it cannot be written as a setting.
  EXPECT_FALSE(store.SetValue(platform::kJournalValueName, Bytes("x")));
}

// A process killed after writing the journal: every reader sees the new
// values whole; the next writable opening applies them and drops the journal.
TEST_F(RegistryStore, AWholeJournalLeftByAKillCountsAndIsCompletedByTheNextWriter) {
  ASSERT_TRUE(win32_test::WriteRaw(path, "LAT", "old-lat-"));
  ASSERT_TRUE(win32_test::WriteRaw(path, "LON", "old-lon-"));
  const SettingsBytes journal =
      platform::EncodeSettingsJournal({{"LAT", Bytes("new-lat-")},
                                       {"LON", Bytes("new-lon-")},
                                       {"CITY", Bytes(std::string("Neu") + '\0')}});
  ASSERT_TRUE(win32_test::WriteRaw(path, std::string(platform::kJournalValueName), Text(journal)));
  // As if the kill came after the first value had been applied.
  ASSERT_TRUE(win32_test::WriteRaw(path, "LAT", "new-lat-"));

  RegistrySettingsStore reader = Reader();
  ASSERT_TRUE(reader.OpenKey(false));
  EXPECT_EQ(Text(reader.QueryValue("LAT", 8)), "new-lat-");
  EXPECT_EQ(Text(reader.QueryValue("LON", 8)), "new-lon-");
  EXPECT_EQ(Text(reader.QueryValue("CITY", 50)), std::string("Neu") + '\0');
  reader.CloseKey();
  EXPECT_EQ(win32_test::ReadRaw(path, "LON").bytes, "old-lon-") << "a reader writes nothing";

  RegistrySettingsStore writer = Writable();
  ASSERT_TRUE(writer.OpenKey(false));
  writer.CloseKey();
  EXPECT_EQ(win32_test::ReadRaw(path, "LON").bytes, "new-lon-");
  EXPECT_EQ(win32_test::ReadRaw(path, "CITY").type, 1u);
  EXPECT_EQ(win32_test::ReadRaw(path, std::string(platform::kJournalValueName)).type, 0xFFFFFFFFu);
}

TEST_F(RegistryStore, AnUnreadableJournalIsNeverApplied) {
  ASSERT_TRUE(win32_test::WriteRaw(path, "LAT", "old-lat-"));
  SettingsBytes journal = platform::EncodeSettingsJournal({{"LAT", Bytes("new-lat-")}});
  journal.pop_back();  // cut short: not a journal we wrote
  ASSERT_TRUE(win32_test::WriteRaw(path, std::string(platform::kJournalValueName), Text(journal)));
  RegistrySettingsStore writer = Writable();
  ASSERT_TRUE(writer.OpenKey(false));
  EXPECT_EQ(Text(writer.QueryValue("LAT", 8)), "old-lat-");
  writer.CloseKey();
  EXPECT_EQ(win32_test::ReadRaw(path, "LAT").bytes, "old-lat-");
  EXPECT_EQ(win32_test::ReadRaw(path, std::string(platform::kJournalValueName)).type, 0xFFFFFFFFu);
}

TEST_F(RegistryStore, TheMachineKeyCountsWhileTheUserHasNoneAndIsCopiedByTheFirstCommit) {
  ASSERT_TRUE(
      win32_test::WriteRaw(path, "locindex", std::string("\xff\xff\xff\xff\x05\0\0\0", 8), true));
  ASSERT_TRUE(win32_test::WriteRaw(path, "LAT", "machine-", true));
  {
    RegistrySettingsStore reader = Reader();
    ASSERT_TRUE(reader.OpenKey(false));
    EXPECT_EQ(reader.source(), RegistrySettingsStore::Source::kMachine);
    EXPECT_EQ(Text(reader.QueryValue("LAT", 8)), "machine-");
  }
  RegistrySettingsStore store = Writable();
  ASSERT_TRUE(store.OpenKey(false));
  ASSERT_TRUE(store.SetValue("LON", Bytes("user-lon")));
  store.CloseKey();
  EXPECT_EQ(win32_test::ReadRaw(path, "LAT").bytes, "machine-") << "carried into the user's key";
  EXPECT_EQ(win32_test::ReadRaw(path, "locindex").bytes, std::string("\xff\xff\xff\xff\x05\0\0\0", 8));
  EXPECT_EQ(win32_test::ReadRaw(path, "LON").bytes, "user-lon");
  EXPECT_EQ(win32_test::ReadRaw(path, "LON", true).type, 0xFFFFFFFFu)
      << "the machine key is never written";

  // From now on the user's key is the one read.
  ASSERT_TRUE(win32_test::WriteRaw(path, "LAT", "changed-", true));
  ASSERT_TRUE(store.OpenKey(false));
  EXPECT_EQ(store.source(), RegistrySettingsStore::Source::kUser);
  EXPECT_EQ(Text(store.QueryValue("LAT", 8)), "machine-");
}

TEST_F(RegistryStore, AFailedCommitSaysWhyAndWhere) {
  RegistrySettingsStore store = Writable();
  ASSERT_TRUE(store.OpenKey(false));
  ASSERT_TRUE(store.SetValue("LAT", Bytes("first---")));
  win32_test::DeleteScratchKey(path);  // the key goes while the store holds it
  store.BeginBatch();
  store.SetValue("LAT", Bytes("second--"));
  EXPECT_FALSE(store.CommitBatch());
  EXPECT_NE(store.LastError().find(path), std::string::npos) << store.LastError();
  EXPECT_EQ(Text(store.QueryValue("LAT", 8)), "first---") << "what the store held stays";
}

}  // namespace
