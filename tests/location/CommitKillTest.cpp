// A kill at any moment of an OK leaves exactly the old or exactly the new
// place in the settings file, and the temporary files such kills leave are
// removed by a later write once they are stale.
//
// A child process commits two defined places in turn through the dialog's
// logic and the settings file, as the desktop program does at OK; the test
// kills it (SIGKILL) at random moments and reads what is stored each time.
// QUILLET_KILLS sets the number of kills (a short run by default).

#include <gtest/gtest.h>

#include "tests/support/ScratchFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "location/LocationDialog.h"
#include "tests/support/TypedPlace.h"
#include "location/Settings.h"
#include "platform/FileSettingsStore.h"

namespace {

using Typed = testing_support::TypedPlace;
constexpr Typed kPlaces[2] = {{"Old Cabin", "12.5", "-33.25", "4.5", "100", 3},
                              {"New Lighthouse by the sea", "-45.75", "120.5", "-7.25", "2500", 27}};

void Commit(location::ObserverLocation& place, platform::SettingsStore& store,
            platform::SystemZone& zone, const Typed& t) {
  if (!testing_support::TypeAndCommit(place, store, zone, t)) std::_Exit(3);
}

// Which of the two places the file holds whole: 0, 1, or -1 for anything else.
int StoredPlace(const std::string& path) {
  platform::FileSettingsStore store(path);
  platform::FakeZone zone;
  location::ObserverLocation place;
  if (!store.OpenKey(false) || store.unreadable()) return -1;
  const auto index = store.QueryValue(location::kValueCityIndex, 8);
  if (!index || index->size() != 8 || (*index)[0] != 0xff) return -1;
  location::ReadDefinedPlace(place, store, zone, true);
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

int TemporaryFiles(const std::string& dir) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().rfind("settings.", 0) == 0 &&
        e.path().filename() != "settings.lock")
      ++n;
  return n;
}

TEST(CommitKill, KilledOkLeavesTheOldOrTheNewPlaceNeverAMixture) {
  const char* env = std::getenv("QUILLET_KILLS");
  const int kills = env != nullptr ? std::atoi(env) : 40;
  const std::string dir = testing_support::ScratchDirectory("kill");
  ASSERT_FALSE(dir.empty());
  const std::string path = dir + "/settings";
  {
    platform::FileSettingsStore store(path);
    platform::FakeZone zone;
    location::ObserverLocation place;
    location::ReadStartupSettings(place, store, zone);
    Commit(place, store, zone, kPlaces[0]);
  }
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
  int seen[2] = {0, 0};
  for (int k = 0; k < kills; ++k) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The program's start, then one OK after another.
      platform::FileSettingsStore store(path);
      platform::FakeZone zone;
      location::ObserverLocation place;
      location::ReadStartupSettings(place, store, zone);
      for (int i = 1;; ++i) Commit(place, store, zone, kPlaces[i % 2]);
    }
    ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the committing child ended by itself";
    const int stored = StoredPlace(path);
    ASSERT_NE(stored, -1) << "after kill " << k << " the file holds neither place whole";
    ++seen[stored];
  }
  std::printf("kills %d: old/new place %d/%d, mixtures 0, temporary files left %d\n", kills, seen[0],
              seen[1], TemporaryFiles(dir));
  // The temporary files the kills left, once older than a minute, go with
  // the next write; the settings file stays.
  const timespec old[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename() != "settings" && e.path().filename() != "settings.lock")
      ::utimensat(AT_FDCWD, e.path().c_str(), old, AT_SYMLINK_NOFOLLOW);
  {
    platform::FileSettingsStore store(path);
    platform::FakeZone zone;
    location::ObserverLocation place;
    location::ReadStartupSettings(place, store, zone);
  }
  EXPECT_EQ(TemporaryFiles(dir), 0);
  EXPECT_NE(StoredPlace(path), -1);
}

}  // namespace
