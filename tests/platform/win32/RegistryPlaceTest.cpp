// The place the desktop program stores through the registry store is the
// one the terminal report shows; and a process killed in the middle of an
// OK leaves exactly the old or exactly the new place in the key.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "cli/JsonReport.h"
#include "cli/Session.h"
#include "location/LocationDialog.h"
#include "tests/support/TypedPlace.h"
#include "location/Settings.h"
#include "platform/Clock.h"
#include "platform/Autostart.h"
#include "platform/RegistrySettingsStore.h"
#include "platform/SettingsJournal.h"
#include "platform/Win32Zone.h"
#include "platform/WideText.h"
#include "tests/platform/win32/Win32Test.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

using Typed = testing_support::TypedPlace;
constexpr Typed kPlaces[2] = {{"Old Cabin", "12.5", "-33.25", "4.5", "100", 3},
                              {"Z\xC3\xBCrich Sternwarte", "47.377", "-8.551", "2.9", "1500", 18}};

constexpr const char* kChildKeyVariable = "QUILLET_COMMIT_CHILD_KEY";

platform::RegistrySettingsStore Store(const std::string& path, bool readOnly) {
  return platform::RegistrySettingsStore(path, readOnly, {std::string(location::kValueCity)});
}

bool Commit(location::ObserverLocation& place, platform::SettingsStore& store,
            platform::SystemZone& zone, const Typed& t) {
  return testing_support::TypeAndCommit(place, store, zone, t);
}

// Which of the two places the key holds whole: 0, 1, or -1 for anything else.
int StoredPlace(platform::SettingsStore& store) {
  platform::FakeZone zone;
  location::ObserverLocation place;
  if (!store.OpenKey(false)) return -1;
  const auto index = store.QueryValue(location::kValueCityIndex, 8);
  if (!index || index->size() != 8 || (*index)[0] != 0xff) return -1;
  location::ReadDefinedPlace(place, store, zone, true);
  store.CloseKey();
  for (int i = 0; i < 2; ++i) {
    const Typed& t = kPlaces[i];
    if (place.name == t.name && place.latitude == std::atof(t.lat) &&
        place.longitude == std::atof(t.lon) && place.magneticDeclination == std::atof(t.decl) &&
        place.heightFeet == std::atof(t.height) && place.zoneIndex == t.zoneRow &&
        (*index)[4] == t.zoneRow)
      return i;
  }
  return -1;
}

TEST(RegistryPlace, TheReportShowsThePlaceStoredThroughTheRegistry) {
  const std::string path = win32_test::ScratchKeyPath();
  platform::Win32Zone zone;
  platform::SystemClock clock;
  {
    platform::RegistrySettingsStore store = Store(path, false);
    location::ObserverLocation place;
    location::ReadStartupSettings(place, store, zone);
    ASSERT_TRUE(Commit(place, store, zone, kPlaces[1]));
  }
  platform::RegistrySettingsStore reader = Store(path, true);
  platform::ReadOnlySettings settings(reader);
  cli::Session session(clock, zone, &settings);
  session.Start();
  session.SetTime(2451545.0);
  const std::string json = cli::ReportToJson(session);
  EXPECT_NE(json.find("Location: Z\xC3\xBCrich Sternwarte"), std::string::npos) << json;
  EXPECT_EQ(session.engine.observer.name, "Z\xC3\xBCrich Sternwarte");
  EXPECT_DOUBLE_EQ(session.engine.observer.latitude, 47.377);
  EXPECT_EQ(session.engine.observer.zoneIndex, 18);

  // A city chosen later: only "locindex" changes, and the report follows.
  {
    platform::RegistrySettingsStore store = Store(path, false);
    ASSERT_TRUE(store.OpenKey(false));
    location::ObserverLocation berlin;
    berlin.cityIndex = 31;
    ASSERT_TRUE(location::WriteCityIndex(berlin, store));
  }
  cli::Session again(clock, zone, &settings);
  again.Start();
  EXPECT_NE(cli::ReportToJson(again).find("Location: Berlin, Germany"), std::string::npos);
  win32_test::DeleteScratchKey(path);
}

// The child of the test below: the program's start, then one OK after
// another into the key it is given, until it is killed. Not run by itself.
TEST(DISABLED_RegistryCommitChild, CommitsUntilKilled) {
  const char* path = std::getenv(kChildKeyVariable);
  ASSERT_NE(path, nullptr);
  platform::RegistrySettingsStore store = Store(path, false);
  platform::FakeZone zone;
  location::ObserverLocation place;
  location::ReadStartupSettings(place, store, zone);
  for (int i = 1;; ++i)
    if (!Commit(place, store, zone, kPlaces[i % 2])) std::_Exit(3);
}

TEST(RegistryPlace, AKilledOkLeavesTheOldOrTheNewPlaceNeverAMixture) {
  const char* env = std::getenv("QUILLET_KILLS");
  const int kills = env != nullptr ? std::atoi(env) : 30;
  const std::string path = win32_test::ScratchKeyPath();
  platform::FakeZone zone;
  {
    platform::RegistrySettingsStore store = Store(path, false);
    location::ObserverLocation place;
    location::ReadStartupSettings(place, store, zone);
    ASSERT_TRUE(Commit(place, store, zone, kPlaces[0]));
  }
  const std::string self = platform::ModulePath();
  ASSERT_FALSE(self.empty());
  const std::u16string command16 =
      platform::Utf16FromUtf8("\"" + self +
                              "\" --gtest_also_run_disabled_tests "
                              "--gtest_filter=DISABLED_RegistryCommitChild.CommitsUntilKilled");
  SetEnvironmentVariableA(kChildKeyVariable, path.c_str());

  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> delayMs(0, 30);
  int seen[2] = {0, 0};
  int journals = 0;
  for (int k = 0; k < kills; ++k) {
    // Wait for the child to be committing: the height changes with every OK.
    const std::string before = win32_test::ReadRaw(path, "HEIGHT").bytes;
    std::wstring command(command16.begin(), command16.end());
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                               nullptr, nullptr, &si, &pi));
    for (int wait = 0; wait < 500 && win32_test::ReadRaw(path, "HEIGHT").bytes == before; ++wait)
      Sleep(2);
    Sleep(static_cast<DWORD>(delayMs(random)));
    ASSERT_TRUE(TerminateProcess(pi.hProcess, 9));
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    ASSERT_EQ(code, 9u) << "the committing child ended by itself";
    if (win32_test::ReadRaw(path, std::string(platform::kJournalValueName)).type != 0xFFFFFFFFu)
      ++journals;
    // What a reader sees (the journal read over the values) ...
    platform::RegistrySettingsStore reader = Store(path, true);
    const int read = StoredPlace(reader);
    ASSERT_NE(read, -1) << "after kill " << k << " the key holds neither place whole";
    // ... is what stays once the next writer has opened the key.
    platform::RegistrySettingsStore writer = Store(path, false);
    EXPECT_EQ(StoredPlace(writer), read) << "after kill " << k;
    EXPECT_EQ(win32_test::ReadRaw(path, std::string(platform::kJournalValueName)).type, 0xFFFFFFFFu);
    ++seen[read];
  }
  SetEnvironmentVariableA(kChildKeyVariable, nullptr);
  std::printf("kills %d: old/new place %d/%d, mixtures 0, kills that left a journal %d\n", kills,
              seen[0], seen[1], journals);
  win32_test::DeleteScratchKey(path);
}

constexpr const char* kRaceChildVariable = "QUILLET_RACE_CHILD";  // "<key path>|<place 0 or 1>"
constexpr int kRaceCommits = 60;

// The child of the test below: kRaceCommits OKs of one place into the key,
// each followed by a read of what the key holds; its exit code is the
// number of reads that found neither place whole (101: an OK failed).
TEST(DISABLED_RegistryRaceChild, CommitsItsPlace) {
  const char* env = std::getenv(kRaceChildVariable);
  ASSERT_NE(env, nullptr);
  const std::string arg = env;
  const std::string path = arg.substr(0, arg.find('|'));
  const int mine = arg.back() - '0';
  platform::RegistrySettingsStore store = Store(path, false);
  platform::FakeZone zone;
  location::ObserverLocation place;
  location::ReadStartupSettings(place, store, zone);
  int mixtures = 0;
  for (int i = 0; i < kRaceCommits; ++i) {
    if (!Commit(place, store, zone, kPlaces[mine])) std::_Exit(101);
    platform::RegistrySettingsStore reader = Store(path, true);
    if (StoredPlace(reader) == -1) ++mixtures;
  }
  std::_Exit(std::min(mixtures, 100));
}

// Two processes committing a place each into one key at once: their OKs
// run one after the other, so no read ever finds a place mixed from both,
// and the key ends with one of them whole.
TEST(RegistryPlace, TwoProcessesCommittingAtOnceNeverMixTheirPlaces) {
  const std::string path = win32_test::ScratchKeyPath();
  const std::string self = platform::ModulePath();
  ASSERT_FALSE(self.empty());
  const std::u16string command16 =
      platform::Utf16FromUtf8("\"" + self +
                              "\" --gtest_also_run_disabled_tests "
                              "--gtest_filter=DISABLED_RegistryRaceChild.CommitsItsPlace");
  PROCESS_INFORMATION children[2]{};
  for (int k = 0; k < 2; ++k) {
    SetEnvironmentVariableA(kRaceChildVariable, (path + "|" + std::to_string(k)).c_str());
    std::wstring command(command16.begin(), command16.end());
    STARTUPINFOW si{};
    si.cb = sizeof si;
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                               nullptr, nullptr, &si, &children[k]));
  }
  SetEnvironmentVariableA(kRaceChildVariable, nullptr);
  for (int k = 0; k < 2; ++k) {
    WaitForSingleObject(children[k].hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(children[k].hProcess, &code);
    CloseHandle(children[k].hProcess);
    CloseHandle(children[k].hThread);
    EXPECT_EQ(code, 0u) << "child " << k << ": reads of a mixed place (101: an OK failed)";
  }
  platform::RegistrySettingsStore reader = Store(path, true);
  EXPECT_NE(StoredPlace(reader), -1);
  win32_test::DeleteScratchKey(path);
}

}  // namespace
