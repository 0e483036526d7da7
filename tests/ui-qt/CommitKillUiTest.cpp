// The desktop program killed at random moments during OK in Define mode:
// the settings file holds exactly the old or exactly the new place after
// every kill. A child copy of this test program runs the window and presses
// OK in the Select location dialog again and again, alternating two places;
// this test kills it (SIGKILL) and reads what is stored.
// QUILLET_KILLS sets the number of kills (a short run by default).

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QAbstractButton>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "location/Settings.h"
#include "platform/FileSettingsStore.h"
#include "tests/support/ScratchFiles.h"
#include "tests/ui-qt/UiTestSupport.h"
#include "ui-qt/SelectLocationDialog.h"

namespace {

namespace f = shell::field;

// The texts typed, the rows of the N/S, W/E and W/E lists, and the place
// they make (north, west and east positive).
struct Typed {
  const char *name, *lat, *lon, *decl, *height;
  int latRow, lonRow, declRow, zoneRow;
  double latitude, longitude, declination, heightFeet;
};
constexpr Typed kPlaces[2] = {{"Old Cabin", "12.5", "33.25", "4.5", "100", 0, 0, 1, 3, 12.5, 33.25, 4.5,
                               100.0},
                              {"New Lighthouse by the sea", "45.75", "120.5", "7.25", "2500", 1, 1, 0,
                               27, -45.75, -120.5, -7.25, 2500.0}};

constexpr int kReadyFd = 9;  // where the child says it runs

template <typename W>
W* Control(QDialog& d, const shell::DialogFieldName& id) {
  return d.findChild<W*>(ui::ObjectName(id));
}

// OK in Define mode with the place's texts, through the dialog's widgets,
// from the window's menu.
void CommitThroughTheWindow(ui::MainWindow& w, const Typed& t) {
  uitest::WhenDialogOpens<ui::SelectLocationDialog>([&t](ui::SelectLocationDialog& d) {
    Control<QAbstractButton>(d, f::kDefine)->click();
    Control<QLineEdit>(d, f::kPlaceName)->setText(QString::fromLatin1(t.name));
    Control<QLineEdit>(d, f::kLatitude)->setText(QString::fromLatin1(t.lat));
    Control<QLineEdit>(d, f::kLongitude)->setText(QString::fromLatin1(t.lon));
    Control<QLineEdit>(d, f::kDeclination)->setText(QString::fromLatin1(t.decl));
    Control<QLineEdit>(d, f::kHeight)->setText(QString::fromLatin1(t.height));
    Control<QComboBox>(d, f::kLatitudeSide)->setCurrentIndex(t.latRow);
    Control<QComboBox>(d, f::kLongitudeSide)->setCurrentIndex(t.lonRow);
    Control<QComboBox>(d, f::kDeclinationSide)->setCurrentIndex(t.declRow);
    Control<QComboBox>(d, f::kZoneList)->setCurrentIndex(t.zoneRow);
    Control<QAbstractButton>(d, f::kOk)->click();
    if (d.isVisible()) std::_Exit(3);  // OK did not close: the loop must not go on silently
  });
  w.Command(ui::command::kSetLocation);
}

// Which place the file holds whole: 0, 1, or -1 for anything else.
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
    if (place.name == t.name && place.latitude == t.latitude && place.longitude == t.longitude &&
        place.magneticDeclination == t.declination && place.heightFeet == t.heightFeet &&
        place.zoneIndex == t.zoneRow && (*index)[4] == t.zoneRow)
      return i;
  }
  return -1;
}

// The child: the window over the given configuration folder, then OK after
// OK. Runs only when asked to (ctest does not list it).
TEST(SelectLocationKill, OkAfterOk) {
  const char* config = std::getenv("QUILLET_OK_LOOP_CONFIG");
  if (config == nullptr) GTEST_SKIP() << "the committing child of KilledOkLeavesTheOldOrTheNewPlace";
  uitest::Shell s;
  // The scratch folders this process made, for the parent to remove after
  // the kill (no exit handler runs then).
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string made = s.config + "\n" + (runtime != nullptr ? runtime : "") + "\n";
  s.config = config;
  ui::MainWindow& w = s.Start(false);
  for (int i = 1;; ++i) {
    CommitThroughTheWindow(w, kPlaces[i % 2]);
    if (i == 1) (void)!::write(kReadyFd, made.data(), made.size());
  }
}

TEST(SelectLocationKill, KilledOkLeavesTheOldOrTheNewPlace) {
  const char* env = std::getenv("QUILLET_KILLS");
  const int kills = env != nullptr ? std::atoi(env) : 10;
  const std::string config = testing_support::ScratchDirectory("ui-kill");
  ASSERT_FALSE(config.empty());
  const std::string path = platform::SettingsPathIn(config);
  {
    uitest::Shell s;
    s.config = config;
    CommitThroughTheWindow(s.Start(false), kPlaces[0]);
  }
  ASSERT_EQ(StoredPlace(path), 0) << testing_support::ReadFile(path);
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
  int seen[2] = {0, 0};
  for (int k = 0; k < kills; ++k) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::dup2(ready[1], kReadyFd);  // not standard output: the test program prints there
      ::close(ready[0]);
      ::close(ready[1]);
      ::setenv("QUILLET_OK_LOOP_CONFIG", config.c_str(), 1);
      ::unsetenv("QUILLET_KILLS");
      ::execl("/proc/self/exe", "ui_tests", "--gtest_filter=SelectLocationKill.OkAfterOk",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ready[1]);
    // Once the child's window runs and its first OK is done, kill it at a
    // random moment of the OKs that follow.
    pollfd p{ready[0], POLLIN, 0};
    char buf[4096];
    ASSERT_EQ(::poll(&p, 1, 30000), 1) << "the committing child never got going";
    const ssize_t n = ::read(ready[0], buf, sizeof buf);
    ASSERT_GT(n, 0) << "the committing child ended";
    ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(ready[0]);
    // Its scratch folders: one path a line, each under /tmp/quillet-.
    std::string lines(buf, static_cast<std::size_t>(n));
    for (std::size_t at = 0, end; (end = lines.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string made = lines.substr(at, end - at);
      if (made.rfind("/tmp/quillet-", 0) == 0) std::filesystem::remove_all(made);
    }
    ASSERT_TRUE(WIFSIGNALED(status)) << "the committing child ended by itself";
    const int stored = StoredPlace(path);
    ASSERT_NE(stored, -1) << "after kill " << k << " the file holds neither place whole";
    ++seen[stored];
  }
  int temporaries = 0;
  for (const auto& e : std::filesystem::directory_iterator(config + "/quillet"))
    if (e.path().filename() != "settings" && e.path().filename() != "settings.lock") ++temporaries;
  std::printf("desktop kills %d: old/new place %d/%d, mixtures 0, temporary files left %d\n", kills,
              seen[0], seen[1], temporaries);
  // Once they are older than a minute, the next start's write removes them.
  const timespec old[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
  for (const auto& e : std::filesystem::directory_iterator(config + "/quillet"))
    if (e.path().filename() != "settings" && e.path().filename() != "settings.lock")
      ::utimensat(AT_FDCWD, e.path().c_str(), old, AT_SYMLINK_NOFOLLOW);
  {
    uitest::Shell s;
    s.config = config;
    s.Start(false);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(config + "/quillet"),
                          std::filesystem::directory_iterator{}),
            2);  // the settings and the commits' lock file
  EXPECT_NE(StoredPlace(path), -1);
}

}  // namespace
