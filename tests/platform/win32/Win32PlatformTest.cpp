// The Win32 platform layer under the test environment's zone (ctest runs the
// suite with TZ=Europe/Berlin, which Wine takes as the computer's zone):
// the zone record and its conversion, the process zone of --tz, the named
// mutex, the Run value, the console check and binary output, the module
// path, the quit request.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/NamedMutex.h"
#include "platform/RunKeyAutostart.h"
#include "platform/Win32Alerts.h"
#include "platform/Win32Zone.h"
#include "platform/ZoneRules.h"
#include "tests/cli/ChildProcess.h"
#include "tests/platform/win32/Win32Test.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#undef TIME_ZONE_ID_UNKNOWN
#undef TIME_ZONE_ID_STANDARD
#undef TIME_ZONE_ID_DAYLIGHT
#undef TIME_ZONE_ID_INVALID

namespace {

using platform::SYSTEMTIME;
using platform::TIME_ZONE_INFORMATION;

SYSTEMTIME At(int y, int mo, int d, int h, int mi, int s = 0) {
  SYSTEMTIME t;
  t.wYear = static_cast<std::uint16_t>(y);
  t.wMonth = static_cast<std::uint16_t>(mo);
  t.wDay = static_cast<std::uint16_t>(d);
  t.wHour = static_cast<std::uint16_t>(h);
  t.wMinute = static_cast<std::uint16_t>(mi);
  t.wSecond = static_cast<std::uint16_t>(s);
  return t;
}

std::string Show(const SYSTEMTIME& t) {
  char b[40];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour,
                t.wMinute, t.wSecond);
  return b;
}

TEST(Win32Zone, ReportsTheComputersRecordWithItsYearlyRules) {
  platform::Win32Zone zone;
  TIME_ZONE_INFORMATION tzi;
  const std::uint32_t id = zone.GetTimeZoneInformation(tzi);
  EXPECT_TRUE(id == platform::TIME_ZONE_ID_STANDARD || id == platform::TIME_ZONE_ID_DAYLIGHT) << id;
  EXPECT_EQ(tzi.Bias, -60);
  EXPECT_EQ(tzi.StandardBias, 0);
  EXPECT_EQ(tzi.DaylightBias, -60);
  // Last Sunday of October and of March.
  EXPECT_EQ(tzi.StandardDate.wMonth, 10);
  EXPECT_EQ(tzi.StandardDate.wDay, 5);
  EXPECT_EQ(tzi.StandardDate.wDayOfWeek, 0);
  EXPECT_EQ(tzi.DaylightDate.wMonth, 3);
  EXPECT_EQ(tzi.DaylightDate.wDay, 5);
  EXPECT_EQ(tzi.DaylightDate.wDayOfWeek, 0);
  // The clock's two readings differ by the record's offset now.
  platform::SystemClock clock;
  const SYSTEMTIME u = clock.GetSystemTime();
  const SYSTEMTIME l = clock.GetLocalTime();
  const int minutes = ((l.wDay != u.wDay ? 24 : 0) + l.wHour - u.wHour) * 60 + l.wMinute - u.wMinute;
  const int expected = -(tzi.Bias + (id == platform::TIME_ZONE_ID_DAYLIGHT ? tzi.DaylightBias : 0));
  EXPECT_TRUE(minutes == expected || minutes == expected - 24 * 60 || minutes == expected + 1)
      << minutes;
}

TEST(Win32Zone, ConvertsByTheRecordsCurrentRulesInEveryYear) {
  platform::Win32Zone zone;
  TIME_ZONE_INFORMATION berlin;
  zone.GetTimeZoneInformation(berlin);
  const TIME_ZONE_INFORMATION newYork = *platform::ParsePosixZoneRule("EST5EDT,M3.2.0,M11.1.0", 2024);
  struct Case {
    const TIME_ZONE_INFORMATION* tzi;
    SYSTEMTIME universal;
    const char* local;
  };
  const Case cases[] = {
      {&berlin, At(2024, 7, 1, 12, 0), "2024-07-01 14:00:00"},
      {&berlin, At(2024, 1, 15, 23, 30), "2024-01-16 00:30:00"},
      {&berlin, At(2024, 3, 31, 0, 59, 59), "2024-03-31 01:59:59"},  // the hour before the change
      {&berlin, At(2024, 3, 31, 1, 0), "2024-03-31 03:00:00"},
      {&berlin, At(2024, 10, 27, 0, 59), "2024-10-27 02:59:00"},
      {&berlin, At(2024, 10, 27, 1, 0), "2024-10-27 02:00:00"},
      // In 1995 Berlin's summer time ended in September; the record's rule
      // (last Sunday of October) applies to every year, as on Windows.
      {&berlin, At(1995, 10, 15, 12, 0), "1995-10-15 14:00:00"},
      {&berlin, At(1601, 1, 1, 0, 0), "1601-01-01 01:00:00"},
      {&newYork, At(2024, 7, 1, 12, 0), "2024-07-01 08:00:00"},
      {&newYork, At(2024, 12, 1, 12, 0), "2024-12-01 07:00:00"},
      {&newYork, At(2007, 3, 20, 12, 0), "2007-03-20 08:00:00"},
  };
  for (const Case& c : cases) {
    SYSTEMTIME local;
    ASSERT_TRUE(zone.SystemTimeToTzSpecificLocalTime(*c.tzi, c.universal, local)) << Show(c.universal);
    EXPECT_EQ(Show(local), c.local) << Show(c.universal);
  }
  SYSTEMTIME local;
  EXPECT_FALSE(zone.SystemTimeToTzSpecificLocalTime(berlin, At(1600, 12, 31, 12, 0), local));
}

TEST(Win32Zone, ARuleForTheProcessStandsForTheSystemsZoneUntilCleared) {
  platform::Win32Zone zone;
  EXPECT_FALSE(platform::Win32Zone::UseRuleForProcess("not a rule"));
  TIME_ZONE_INFORMATION tzi;
  zone.GetTimeZoneInformation(tzi);
  EXPECT_EQ(tzi.Bias, -60) << "a refused rule changes nothing";

  ASSERT_TRUE(platform::Win32Zone::UseRuleForProcess("<+0530>-5:30"));
  EXPECT_EQ(zone.GetTimeZoneInformation(tzi), platform::TIME_ZONE_ID_UNKNOWN);
  EXPECT_EQ(tzi.Bias, -330);
  ASSERT_TRUE(platform::Win32Zone::UseRuleForProcess("AEST-10AEDT,M10.1.0,M4.1.0/3"));
  const std::uint32_t id = platform::Win32Zone().GetTimeZoneInformation(tzi);
  EXPECT_EQ(tzi.Bias, -600);
  EXPECT_EQ(tzi.DaylightDate.wMonth, 10);
  // Sydney keeps summer time from October to April.
  ::SYSTEMTIME now{};
  ::GetSystemTime(&now);
  const bool summer = now.wMonth >= 11 || now.wMonth <= 3;
  const bool winter = now.wMonth >= 5 && now.wMonth <= 9;
  if (summer) {
    EXPECT_EQ(id, platform::TIME_ZONE_ID_DAYLIGHT);
  }
  if (winter) {
    EXPECT_EQ(id, platform::TIME_ZONE_ID_STANDARD);
  }

  ASSERT_TRUE(platform::Win32Zone::UseRuleForProcess(""));
  zone.GetTimeZoneInformation(tzi);
  EXPECT_EQ(tzi.Bias, -60);
}

TEST(NamedMutex, TheSecondCopyFindsTheFirstAndTheNameIsFreeAgainAfterRelease) {
  const std::string name = "-=Vantoberic=-test-" + std::to_string(GetCurrentProcessId());
  platform::NamedMutexInstance first, second;
  EXPECT_EQ(first.Acquire(name), platform::InstanceOutcome::kAcquired);
  EXPECT_TRUE(first.held());
  EXPECT_EQ(second.Acquire(name), platform::InstanceOutcome::kAlreadyRunning);
  EXPECT_FALSE(second.held());
  first.Release();
  EXPECT_EQ(second.Acquire(name), platform::InstanceOutcome::kAcquired);
  // A name the system refuses (a backslash outside a namespace prefix).
  platform::NamedMutexInstance bad;
  EXPECT_EQ(bad.Acquire("no\\such\\namespace"), platform::InstanceOutcome::kFailed);
}

TEST(RunKeyAutostart, WritesTheQuotedPathOnceAndComparesWithoutCase) {
  const std::string key = win32_test::ScratchKeyPath() + "\\Run";
  const std::string program = "C:\\Program Files\\Quillet\\quillet.exe";
  EXPECT_EQ(platform::RunValueText(program), "\"C:\\Program Files\\Quillet\\quillet.exe\"");
  EXPECT_EQ(platform::EnsureRunValue(program, key), platform::AutostartOutcome::kWritten);
  const win32_test::RawValue v = win32_test::ReadRaw(key, "Quillet");
  EXPECT_EQ(v.type, 1u);  // REG_SZ
  std::string expected;
  for (const char c : platform::RunValueText(program)) expected += std::string{c, '\0'};
  EXPECT_EQ(v.bytes, expected + std::string(2, '\0'));
  EXPECT_EQ(platform::EnsureRunValue(program, key), platform::AutostartOutcome::kUnchanged);
  EXPECT_EQ(platform::EnsureRunValue("c:\\PROGRAM FILES\\quillet\\QUILLET.EXE", key),
            platform::AutostartOutcome::kUnchanged);
  EXPECT_EQ(platform::EnsureRunValue("D:\\Quillet\\quillet.exe", key),
            platform::AutostartOutcome::kWritten);
  EXPECT_EQ(platform::EnsureRunValue("", key), platform::AutostartOutcome::kFailed);
  win32_test::DeleteScratchKey(key.substr(0, key.rfind('\\')));
}

TEST(ModulePath, IsThisProgramsFullPath) {
  const std::string path = platform::ModulePath();
  ASSERT_GT(path.size(), 3u);
  EXPECT_EQ(path[1], ':');
  EXPECT_EQ(path[2], '\\');
  std::string tail = path.substr(path.rfind('\\') + 1);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(tail, "core_tests.exe");
}

// isatty() says yes for NUL, a character device; only a console has a
// console mode. Pipes and files are not terminals either.
TEST(Console, NulPipesAndFilesAreNotTerminals) {
  const HANDLE saved = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE nul =
      CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(nul, INVALID_HANDLE_VALUE);
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(nul), _O_WRONLY);
  ASSERT_GE(fd, 0);
  EXPECT_NE(_isatty(fd), 0) << "the C runtime's check, which the console check replaces";
  SetStdHandle(STD_OUTPUT_HANDLE, nul);
  EXPECT_FALSE(platform::StdoutIsTerminal());
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
  SetStdHandle(STD_OUTPUT_HANDLE, writeEnd);
  EXPECT_FALSE(platform::StdoutIsTerminal());
  // Colour asked for on something that is not a console: the escapes go through.
  EXPECT_TRUE(platform::PrepareStdout(true));
  EXPECT_FALSE(platform::PrepareStdout(false));
  SetStdHandle(STD_OUTPUT_HANDLE, saved);
  _close(fd);
  CloseHandle(readEnd);
  CloseHandle(writeEnd);
}

}  // namespace

namespace {

// On a console, the code page and the console mode that PrepareStdout
// changes come back as they were (the user's cmd window stays as it was).
TEST(Console, PreparedConsoleIsPutBack) {
  FreeConsole();
  if (!AllocConsole()) GTEST_SKIP() << "no console here";
  const HANDLE saved = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(console, INVALID_HANDLE_VALUE);
  DWORD before = 0;
  if (!GetConsoleMode(console, &before)) GTEST_SKIP() << "no console mode here";
  SetConsoleOutputCP(437);
  SetConsoleMode(console, before & ~static_cast<DWORD>(ENABLE_VIRTUAL_TERMINAL_PROCESSING));
  GetConsoleMode(console, &before);
  SetStdHandle(STD_OUTPUT_HANDLE, console);
  platform::PrepareStdout(true);
  EXPECT_EQ(GetConsoleOutputCP(), static_cast<UINT>(CP_UTF8));
  platform::RestoreStdout();
  DWORD after = 0;
  GetConsoleMode(console, &after);
  EXPECT_EQ(GetConsoleOutputCP(), 437u);
  EXPECT_EQ(after, before);
  SetStdHandle(STD_OUTPUT_HANDLE, saved);
  CloseHandle(console);
  FreeConsole();
}

// Standard output is binary: the JSON through a pipe has LF line ends only
// (a text-mode stream would put CR before every LF).
TEST(Console, TheReportsOutputGetsNoCarriageReturns) {
  const testing_support::ChildResult json = testing_support::RunReport("", "--json --jd 2451545.0");
  EXPECT_EQ(json.status, 0);
  ASSERT_GT(json.out.size(), 1000u);
  EXPECT_EQ(json.out.back(), '\n');
  EXPECT_EQ(json.out.find('\r'), std::string::npos);
  const testing_support::ChildResult text = testing_support::RunReport("", "--jd 2451545.0");
  EXPECT_NE(text.out.find("Universal time:"), std::string::npos);
  EXPECT_EQ(text.out.find('\r'), std::string::npos);
  EXPECT_EQ(text.out.find('\x1b'), std::string::npos) << "no colour into a pipe by default";
}

TEST(MessageBoxAlerts, AQuitRequestPostsTheQuitMessageWithItsCode) {
  platform::MessageBoxAlerts alerts;
  alerts.RequestQuit(7);
  MSG msg{};
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
}

}  // namespace

namespace {

// Arguments reach the report as UTF-8 from the wide command line, whatever
// the ANSI code page could hold.
TEST(ProgramArguments, ComeAsUtf8) {
  const testing_support::ChildResult r =
      testing_support::RunReport("",
                                 "--json --jd 2451545.0 --place-name 'Z\xC3\xBCrich \xE6\x9D\xB1' --lat "
                                 "47.4N --lon 8.5E --zone 18");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Location: Z\xC3\xBCrich \xE6\x9D\xB1"), std::string::npos)
      << r.out.substr(0, 400);
}

}  // namespace
