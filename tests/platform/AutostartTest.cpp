#include "platform/Autostart.h"

#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
  const std::string entry = config + "/autostart/Selvar.desktop";

  EXPECT_EQ(platform::EnsureAutostartEntry(config, "/opt/q/quillet"), platform::AutostartOutcome::kWritten);
  EXPECT_EQ(ReadFile(entry), platform::AutostartEntryText("/opt/q/quillet"));
  struct stat before {};
  ASSERT_EQ(stat(entry.c_str(), &before), 0);

  EXPECT_EQ(platform::EnsureAutostartEntry(config, "/opt/q/quillet"), platform::AutostartOutcome::kUnchanged);
  struct stat after {};
  ASSERT_EQ(stat(entry.c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);

  // A path differing only in case is another program on this system.
  EXPECT_EQ(platform::EnsureAutostartEntry(config, "/opt/Q/quillet"), platform::AutostartOutcome::kWritten);
  EXPECT_EQ(ReadFile(entry), platform::AutostartEntryText("/opt/Q/quillet"));

  EXPECT_EQ(platform::EnsureAutostartEntry("", "/opt/q/quillet"), platform::AutostartOutcome::kFailed);
}

TEST(Autostart, AnEntryTheUserSwitchedOffIsLeftAlone) {
  const std::string config = ScratchDirectory();
  ASSERT_FALSE(config.empty());
  const std::string entry = config + "/autostart/Selvar.desktop";
  for (const char* off : {"Hidden=true\n", "X-GNOME-Autostart-enabled=false\r\n"}) {
    ASSERT_EQ(platform::EnsureAutostartEntry(config, "/opt/q/quillet"), platform::AutostartOutcome::kWritten);
    const std::string switchedOff = ReadFile(entry) + off;
    { std::ofstream(entry, std::ios::binary | std::ios::trunc) << switchedOff; }
    EXPECT_EQ(platform::EnsureAutostartEntry(config, "/opt/q/quillet"), platform::AutostartOutcome::kSwitchedOff);
    EXPECT_EQ(ReadFile(entry), switchedOff);
    std::filesystem::remove(entry);
  }
}

TEST(Autostart, ExecLineQuotesThePath) {
  struct Case {
    const char* path;
    const char* exec;
  } cases[] = {
      {"/usr/bin/quillet", "Exec=\"/usr/bin/quillet\"\n"},
      {"/home/a b/quillet", "Exec=\"/home/a b/quillet\"\n"},
      {"/x/100%/q", "Exec=\"/x/100%%/q\"\n"},
      {"/x/$y/q", "Exec=\"/x/\\\\$y/q\"\n"},
      {"/x/a\"b", "Exec=\"/x/a\\\\\"b\"\n"},
  };
  for (const Case& c : cases) {
    const std::string text = platform::AutostartEntryText(c.path);
    EXPECT_NE(text.find(c.exec), std::string::npos) << c.path << "\n" << text;
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
  }
}

TEST(Autostart, ModulePathIsThisProgram) {
  const std::string path = platform::ModulePath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_NE(path.find("core_tests"), std::string::npos);
}

}  // namespace
