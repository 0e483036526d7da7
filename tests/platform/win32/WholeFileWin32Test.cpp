// The whole-file writer on Windows: a failed step keeps the old file and
// leaves no temporary file; a folder or a device at the path is refused.

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/WholeFile.h"

namespace {

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Utf8(const std::filesystem::path& p) {
  const std::u8string u = p.u8string();
  return std::string(u.begin(), u.end());
}

TEST(WholeFileWin32, AFailedStepKeepsTheOldFileAndATargetThatIsNoFileIsRefused) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("quillet-wholefile-" + std::to_string(GetCurrentProcessId()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "folder");
  const std::filesystem::path file = dir / "cal.ics";
  const std::string path = Utf8(file);
  std::ofstream(file, std::ios::binary) << "old calendar";
  for (platform::FileWriteStep step :
       {platform::FileWriteStep::CreateTemporary, platform::FileWriteStep::Write,
        platform::FileWriteStep::Flush, platform::FileWriteStep::Rename}) {
    EXPECT_NE(platform::WriteWholeFile(path, "new", {step, ERROR_DISK_FULL}), "");
    EXPECT_EQ(Read(file), "old calendar");
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);
  EXPECT_EQ(platform::WriteWholeFile(path, "new"), "");
  EXPECT_EQ(Read(file), "new");
  EXPECT_EQ(platform::WriteWholeFile(Utf8(dir / "folder"), "x"), "it is a folder, not a regular file");
  EXPECT_EQ(platform::WriteWholeFile("NUL", "x"), "it is a device, not a regular file");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);
  std::filesystem::remove_all(dir);
}

// A read-only file is kept and named so; Replace (the terminal's --force)
// replaces it and puts the attribute back on the new file.
TEST(WholeFileWin32, ARefusedReadOnlyFileIsKeptAndReplaceKeepsItReadOnly) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("quillet-wholefile-ro-" + std::to_string(GetCurrentProcessId()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "cal.ics";
  std::ofstream(file, std::ios::binary) << "old calendar";
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(platform::WriteWholeFile(Utf8(file), "new"), platform::kReadOnlyReason);
  EXPECT_EQ(Read(file), "old calendar");
  EXPECT_EQ(platform::WriteWholeFile(Utf8(file), "new", {}, platform::ReadOnlyTarget::Replace), "");
  EXPECT_EQ(Read(file), "new");
  EXPECT_NE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  std::filesystem::remove_all(dir);
}

}  // namespace
