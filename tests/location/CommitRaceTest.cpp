// Two processes committing through the settings file at the same time lose
// nothing: the terminal's --save-place alternating Berlin and Tokyo, while
// a child toggles "Moon as Seen from Here" in a loop through the shell's
// options commit, as the desktop program does. Each side is the only
// writer of its own values, so each checks before every commit that its
// last one is still in the file, and the file holds both last commits at
// the end.

#include <gtest/gtest.h>

#include "tests/support/ScratchFiles.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "location/CityMatch.h"
#include "location/Settings.h"
#include "platform/FileSettingsStore.h"
#include "shell/Options.h"

namespace {

// The city row the settings file's "locindex" holds; nullopt when absent.
std::optional<int> StoredCityRow(const std::string& path) {
  platform::FileSettingsStore store(path);
  if (!store.OpenKey(false) || store.unreadable()) return std::nullopt;
  const auto b = store.QueryValue(location::kValueCityIndex, 8);
  if (!b || b->size() != 8) return std::nullopt;
  return static_cast<int>((*b)[0] | (*b)[1] << 8 | (*b)[2] << 16 | (*b)[3] << 24);
}

int RunSavePlace(const std::string& config, const char* city) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    const std::string xdg = "XDG_CONFIG_HOME=" + config;
    char* const argv[] = {const_cast<char*>(QUILLET_REPORT_BINARY), const_cast<char*>("--save-place"),
                          const_cast<char*>("--city"), const_cast<char*>(city), nullptr};
    char* const envp[] = {const_cast<char*>("TZ=UTC"), const_cast<char*>(xdg.c_str()),
                          const_cast<char*>("LC_ALL=C"), nullptr};
    ::execve(QUILLET_REPORT_BINARY, argv, envp);
    ::_exit(127);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(CommitRace, SavePlaceAndAnOptionToggledMeanwhileLoseNothing) {
  const std::string config = testing_support::ScratchDirectory("race");
  ASSERT_FALSE(config.empty());
  const std::string path = config + "/quillet/settings";
  const int rows[2] = {location::MatchCity("berlin").row, location::MatchCity("tokyo").row};
  const char* const cities[2] = {"berlin", "tokyo"};
  ASSERT_GE(rows[0], 0);
  ASSERT_GE(rows[1], 0);
  ASSERT_EQ(RunSavePlace(config, cities[0]), 0);

  // The toggler: runs until the pipe closes; its status is the number of
  // its commits it found gone (at most 100), 101 for a failed commit.
  int stop[2];
  ASSERT_EQ(::pipe(stop), 0);
  const pid_t toggler = ::fork();
  ASSERT_GE(toggler, 0);
  if (toggler == 0) {
    ::close(stop[1]);
    platform::FileSettingsStore store(path);
    shell::Options o;
    int lost = 0, commits = 0;
    pollfd p{stop[0], POLLIN, 0};
    for (;;) {
      const bool last = ::poll(&p, 1, 0) > 0;  // the parent is done: check once more
      if (commits > 0 && shell::ReadOptions(store).moonAsSeen != o.moonAsSeen) ++lost;
      if (last) break;
      o.moonAsSeen = !o.moonAsSeen;
      if (!shell::WriteOptions(store, o)) ::_exit(101);
      ++commits;
      ::usleep(500);  // a toggle from the menu, not a commit that never lets go
    }
    std::printf("toggler: %d commits, %d lost\n", commits, lost);
    std::fflush(stdout);
    ::_exit(std::min(lost, 100));
  }
  ::close(stop[0]);

  constexpr int kSaves = 100;
  int lostSaves = 0;
  for (int i = 1; i <= kSaves; ++i) {
    // The place saved last is still stored.
    if (StoredCityRow(path) != rows[(i - 1) % 2]) ++lostSaves;
    ASSERT_EQ(RunSavePlace(config, cities[i % 2]), 0) << "save " << i;
  }
  ::close(stop[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(toggler, &status, 0), toggler);
  ASSERT_TRUE(WIFEXITED(status));
  if (StoredCityRow(path) != rows[kSaves % 2]) ++lostSaves;
  EXPECT_EQ(lostSaves, 0) << "places saved with status 0 and then gone";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "option commits gone (101: a commit failed)";
}

}  // namespace
