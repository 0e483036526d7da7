#include "platform/Autostart.h"

#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using testing_support::ReadFile;

std::string ScratchDirectory() { return testing_support::ScratchDirectory("autostart"); }

TEST(Autostart, WrittenWhenMissingLeftAloneWhenSameRewrittenWhenDifferent) {
  const std::string config = ScratchDirectory();
  ASSERT_FALSE(config.empty());
  const std::string entry = config + "/autostart/Quillet.desktop";

  EXPECT_EQ(platform::EnsureAutostartEntry(config, "/opt/q/quillet"),
            platform::AutostartOutcome::kWritten);
  EXPECT_EQ(ReadFile(entry), platform::AutostartEntryText("/opt/q/quillet"));
  struct stat before {};
  ASSERT_EQ(stat(entry.c_str(), &before), 0);

  EXPECT_EQ(platform::EnsureAutostartEntry(config, "/opt/q/quillet"),
            platform::AutostartOutcome::kUnchanged);
  struct stat after {};
  ASSERT_EQ(stat(entry.c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);

  // A path differing only in case is another program on this system.
  EXPECT_EQ(platform::EnsureAutostartEntry(config, "/opt/Q/quillet"),
            platform::AutostartOutcome::kWritten);
  EXPECT_EQ(ReadFile(entry), platform::AutostartEntryText("/opt/Q/quillet"));

  EXPECT_EQ(platform::EnsureAutostartEntry("", "/opt/q/quillet"), platform::AutostartOutcome::kFailed);
}

TEST(Autostart, AnEntryTheUserSwitchedOffIsLeftAlone) {
  const std::string config = ScratchDirectory();
  ASSERT_FALSE(config.empty());
  const std::string entry = config + "/autostart/Quillet.desktop";
  for (const char* off : {"Hidden=true\n", "X-GNOME-Autostart-enabled=false\r\n"}) {
    ASSERT_EQ(platform::EnsureAutostartEntry(config, "/opt/q/quillet"),
              platform::AutostartOutcome::kWritten);
    const std::string switchedOff = ReadFile(entry) + off;
    { std::ofstream(entry, std::ios::binary | std::ios::trunc) << switchedOff; }
    EXPECT_EQ(platform::EnsureAutostartEntry(config, "/opt/q/quillet"),
              platform::AutostartOutcome::kSwitchedOff);
    EXPECT_EQ(ReadFile(entry), switchedOff);
    std::filesystem::remove(entry);
  }
}

// Exec quotes the path; TryExec names it as a plain value, so a desktop
// skips the entry once the program is gone.
TEST(Autostart, ExecLineQuotesThePath) {
  struct Case {
    const char* path;
    const char* exec;
    const char* tryExec;
  } cases[] = {
      {"/usr/bin/quillet", "Exec=\"/usr/bin/quillet\"\n", "\nTryExec=/usr/bin/quillet\n"},
      {"/home/a b/quillet", "Exec=\"/home/a b/quillet\"\n", "\nTryExec=/home/a b/quillet\n"},
      {"/x/100%/q", "Exec=\"/x/100%%/q\"\n", "\nTryExec=/x/100%/q\n"},
      {"/x/$y/q", "Exec=\"/x/\\\\$y/q\"\n", "\nTryExec=/x/$y/q\n"},
      {"/x/a\"b", "Exec=\"/x/a\\\\\"b\"\n", "\nTryExec=/x/a\"b\n"},
      {"/x/a\\b", "Exec=\"/x/a\\\\\\\\b\"\n", "\nTryExec=/x/a\\\\b\n"},
  };
  for (const Case& c : cases) {
    const std::string text = platform::AutostartEntryText(c.path);
    EXPECT_NE(text.find(c.exec), std::string::npos) << c.path << "\n" << text;
    EXPECT_NE(text.find(c.tryExec), std::string::npos) << c.path << "\n" << text;
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
  }
}

// A path with a newline would add a line such as a second Exec= to the
// entry; no entry is written for a path with a control character or bytes
// that are not UTF-8, and an entry already there stays as it is.
TEST(Autostart, NoEntryForAPathWithControlCharactersOrBadUtf8) {
  const std::string config = ScratchDirectory();
  ASSERT_FALSE(config.empty());
  const std::string entry = config + "/autostart/Quillet.desktop";
  ASSERT_EQ(platform::EnsureAutostartEntry(config, "/opt/q/quillet"),
            platform::AutostartOutcome::kWritten);
  const std::string before = ReadFile(entry);
  const char* bad[] = {"/opt/q\nExec=/bin/evil/quillet",
                       "/opt/q\tx",
                       "/opt/\x1b[31m/q",
                       "/opt/\x7f/q",
                       "/opt/\xc2\x85/q",
                       "/opt/\xff/q",
                       "/opt/\xc3/q",
                       "/opt/\xc0\xaf/q",
                       "/opt/\xed\xa0\x80/q"};
  for (const char* path : bad) {
    EXPECT_FALSE(platform::AutostartPathAllowed(path)) << path;
    EXPECT_EQ(platform::EnsureAutostartEntry(config, path), platform::AutostartOutcome::kFailed);
    EXPECT_EQ(ReadFile(entry), before);
  }
  for (const char* good :
       {"/opt/q/quillet", "/home/Zoë/bin/quillet", "/x/\xe2\x82\xac/\xf0\x9f\x8c\x95"})
    EXPECT_TRUE(platform::AutostartPathAllowed(good)) << good;
}

// A FIFO or a link to /dev/zero in the entry's place is neither waited on
// nor read without end: it is replaced by the entry, at once.
TEST(Autostart, SpecialFileInTheEntrysPlaceIsReplacedWithoutWaiting) {
  const std::string config = ScratchDirectory();
  ASSERT_FALSE(config.empty());
  ASSERT_EQ(mkdir((config + "/autostart").c_str(), 0700), 0);
  const std::string entry = config + "/autostart/Quillet.desktop";
  ::alarm(20);  // a blocking read ends the test instead of hanging it
  for (int kind = 0; kind < 2; ++kind) {
    std::filesystem::remove(entry);
    if (kind == 0) {
      ASSERT_EQ(mkfifo(entry.c_str(), 0600), 0);
    } else {
      ASSERT_EQ(symlink("/dev/zero", entry.c_str()), 0);
    }
    EXPECT_EQ(platform::EnsureAutostartEntry(config, "/opt/q/quillet"),
              platform::AutostartOutcome::kWritten);
    struct stat st {};
    ASSERT_EQ(lstat(entry.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(ReadFile(entry), platform::AutostartEntryText("/opt/q/quillet"));
  }
  ::alarm(0);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(config + "/autostart"),
                          std::filesystem::directory_iterator{}),
            1);
}

// An entry of the old name (Selvar.desktop) that runs this program moves to
// Quillet.desktop with its on/off state; anyone else's stays where it is.
TEST(Autostart, AnEntryOfTheOldNameForThisProgramMovesWithItsState) {
  using platform::AutostartState;
  using platform::OldEntryOutcome;
  const std::string program = "/opt/q/quillet";
  const std::string ours = platform::AutostartEntryText(program);
  const std::string offByDesktop = ours + "X-GNOME-Autostart-enabled=false\r\n";
  const struct Case {
    const char* what;
    std::string old;      // the old entry's text ("" = none)
    std::string present;  // an entry of the new name already there ("" = none)
    OldEntryOutcome outcome;
    AutostartState state;  // of the new name, afterwards
    bool oldStays;
  } cases[] = {
      {"none", "", "", OldEntryOutcome::kNone, AutostartState::kMissing, false},
      {"ours, on", ours, "", OldEntryOutcome::kMoved, AutostartState::kEnabled, false},
      {"ours, off", ours + "Hidden=true\n", "", OldEntryOutcome::kMoved, AutostartState::kSwitchedOff,
       false},
      {"ours, off by the desktop", offByDesktop, "", OldEntryOutcome::kMoved,
       AutostartState::kSwitchedOff, false},
      {"ours, by TryExec only", "[Desktop Entry]\nExec=quillet\nTryExec=/opt/q/quillet\n", "",
       OldEntryOutcome::kMoved, AutostartState::kEnabled, false},
      {"ours, the new one off already", ours, ours + "Hidden=true\n", OldEntryOutcome::kMoved,
       AutostartState::kSwitchedOff, false},
      {"another copy's", platform::AutostartEntryText("/usr/bin/quillet"), "", OldEntryOutcome::kForeign,
       AutostartState::kMissing, true},
      {"another program's", "[Desktop Entry]\nExec=/usr/bin/selvar --opt /opt/q/quillet\n", "",
       OldEntryOutcome::kForeign, AutostartState::kMissing, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string config = ScratchDirectory();
    ASSERT_FALSE(config.empty());
    ASSERT_EQ(mkdir((config + "/autostart").c_str(), 0700), 0);
    const std::string old = config + "/autostart/Selvar.desktop";
    const std::string entry = config + "/autostart/Quillet.desktop";
    if (!c.old.empty()) std::ofstream(old, std::ios::binary) << c.old;
    if (!c.present.empty()) std::ofstream(entry, std::ios::binary) << c.present;
    EXPECT_EQ(platform::MoveOldAutostartEntry(config, program), c.outcome);
    EXPECT_EQ(platform::ReadAutostartState(config), c.state);
    EXPECT_EQ(std::filesystem::exists(old), c.oldStays);
    if (c.oldStays) {
      EXPECT_EQ(ReadFile(old), c.old);
    }
    if (c.outcome == OldEntryOutcome::kMoved && c.present.empty()) {
      EXPECT_EQ(ReadFile(entry), c.state == AutostartState::kEnabled ? ours : ours + "Hidden=true\n");
    }
    if (!c.present.empty()) {
      EXPECT_EQ(ReadFile(entry), c.present);
    }
    // The start's own entry then keeps the moved state.
    platform::EnsureAutostartEntry(config, program);
    EXPECT_EQ(platform::ReadAutostartState(config), c.state == AutostartState::kSwitchedOff
                                                        ? AutostartState::kSwitchedOff
                                                        : AutostartState::kEnabled);
  }
}

TEST(Autostart, ModulePathIsThisProgram) {
  const std::string path = platform::ModulePath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_NE(path.find("core_tests"), std::string::npos);
}

}  // namespace

namespace {

// "Start at Lo&gin": off writes the entry with Hidden=true, which the next
// start leaves alone; on writes the plain entry again.
TEST(AutostartState, SwitchingOffAndOnThroughTheEntry) {
  const std::string config = testing_support::ScratchDirectory("autostart-state");
  const std::string program = "/opt/quillet/bin/quillet";
  EXPECT_EQ(platform::ReadAutostartState(config), platform::AutostartState::kMissing);
  ASSERT_EQ(platform::EnsureAutostartEntry(config, program), platform::AutostartOutcome::kWritten);
  EXPECT_EQ(platform::ReadAutostartState(config), platform::AutostartState::kEnabled);
  ASSERT_TRUE(platform::SetAutostartEnabled(config, program, false));
  EXPECT_EQ(platform::ReadAutostartState(config), platform::AutostartState::kSwitchedOff);
  const std::string entry = testing_support::ReadFile(config + "/autostart/Quillet.desktop");
  EXPECT_NE(entry.find("\nHidden=true\n"), std::string::npos);
  EXPECT_EQ(platform::EnsureAutostartEntry(config, program), platform::AutostartOutcome::kSwitchedOff);
  ASSERT_TRUE(platform::SetAutostartEnabled(config, program, true));
  EXPECT_EQ(platform::ReadAutostartState(config), platform::AutostartState::kEnabled);
  EXPECT_EQ(testing_support::ReadFile(config + "/autostart/Quillet.desktop"),
            platform::AutostartEntryText(program));
  EXPECT_FALSE(platform::SetAutostartEnabled("", program, true));
}

}  // namespace
