// The window's start under Wine: shown without a notification area with every
// row filled, its timers, a second copy refused by the mutex, and the position
// it remembers.

#include "tests/ui-win32/Win32WindowFixture.h"

namespace {

// Minimised, the report timer ticks every 30 s: the shell's wake (Coming
// Up's next minute here) is a second timer id, killed when it fires, and
// its tick follows.
TEST(Win32Window, MinimisedWakeIsASecondTimer) {
  Shell s("wake");
  const long long minute = (kInstant / 60 + 1) * 60;  // 08:01:00
  s.clock.SetMilliseconds(minute * 1000 - 40);
  win32ui::MainWindow& w = s.Start();
  SendMessageW(s.hwnd(), WM_CLOSE, 0, 0);  // no notification area: minimised
  Pump();
  ASSERT_TRUE(IsIconic(s.hwnd()));
  EXPECT_EQ(w.timerPeriodMs(), report::kTimerHiddenMs);
  EXPECT_EQ(w.wakeDelayMs(), 0);
  s.Send(IDM_COMING_UP);
  EXPECT_EQ(w.wakeDelayMs(), 40);
  s.clock.SetMilliseconds(minute * 1000);
  for (int i = 0; i < 500 && w.wakeDelayMs() != 0; ++i) {
    Sleep(10);
    Pump();
  }
  EXPECT_EQ(w.wakeDelayMs(), 0);
  EXPECT_EQ(w.desktop().comingUp().fromJd, report::UnixSecondsToJulian(minute));
  EXPECT_EQ(w.timerPeriodMs(), report::kTimerHiddenMs);
  Pump();
  EXPECT_EQ(w.wakeDelayMs(), 0);  // once: not again
}

TEST(Win32Window, StartsShownWithoutANotificationAreaAndFillsEveryRow) {
  Shell s("start");
  win32ui::MainWindow& w = s.Start();
  EXPECT_TRUE(IsWindowVisible(s.hwnd()));
  EXPECT_FALSE(IsIconic(s.hwnd()));
  EXPECT_EQ(s.login.ensured, 1);  // the Run value is looked after at creation
  EXPECT_EQ(w.timerPeriodMs(), report::kTimerShownMs);

  // 38 widest characters by 31 lines, as the client area (wider only by
  // what the widest season row, of a five-digit year, needs for a blank
  // inside the edge).
  RECT client{};
  GetClientRect(s.hwnd(), &client);
  const platform::FontMetrics fm = w.canvas()->GetFontMetrics();
  EXPECT_EQ(client.right, w.reportWidth());
  EXPECT_GE(client.right, 38 * fm.maxCharWidth);
  EXPECT_LT(client.right, 40 * fm.maxCharWidth);
  EXPECT_EQ(client.bottom, 31 * (fm.height + fm.externalLeading));

  // The title and tip of the pass; every row of the report has its value.
  report::ReportEngine& e = w.engine();
  EXPECT_EQ(win32ui::Narrow(WindowTitle(s.hwnd())), report::FormatTitle(e.text, e.values.age));
  EXPECT_EQ(win32ui::Narrow(w.trayTip()), report::FormatTip(e.text, e.values.age, e.observer.name));
  EXPECT_EQ(w.trayIconIndex(), report::TrayIconIndex(e.values.age));
  for (int row : {1, 2, 4, 5, 6, 7, 8, 10, 11, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23, 24, 25, 27, 28})
    EXPECT_FALSE(e.column1.rows[static_cast<std::size_t>(row)].text.empty()) << "row " << row;

  // The registry at start-up: "locindex" with the default city 364.
  EXPECT_EQ(s.key.Read("locindex").size(), 8u);
  EXPECT_EQ(s.key.Int("locindex"), 364);
  EXPECT_TRUE(s.key.Read("CITY").empty());

  // Without a notification area the close box minimises; nothing ends.
  SendMessageW(s.hwnd(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_TRUE(IsIconic(s.hwnd()));
  EXPECT_EQ(w.timerPeriodMs(), report::kTimerHiddenMs);
  EXPECT_NE(s.hwnd(), nullptr);
  s.Send(IDM_OPEN);
  EXPECT_FALSE(IsIconic(s.hwnd()));
  EXPECT_TRUE((GetWindowLongW(s.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
  EXPECT_EQ(w.timerPeriodMs(), report::kTimerShownMs);
}

TEST(Win32Window, ASecondCopyLeavesAtOnceAndBringsTheFirstForward) {
  Shell s("second");
  win32ui::MainWindow& w = s.Start();
  platform::NamedMutexInstance mutex;  // this process is "the running copy"
  ASSERT_EQ(mutex.Acquire(), platform::InstanceOutcome::kAcquired);
  ShowWindow(s.hwnd(), SW_MINIMIZE);
  Pump();
  ASSERT_TRUE(IsIconic(s.hwnd()));

  // The program's path as the build wrote it; a POSIX one is on Wine's Z:.
  std::wstring program = win32ui::Widen(QUILLET_WIN32_PROGRAM);
  if (!program.empty() && program[0] == L'/') program = L"Z:" + program;
  for (wchar_t& c : program)
    if (c == L'/') c = L'\\';
  std::wstring command = L"\"" + program + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  // It must end by itself; a copy that kept running is stopped and fails.
  const DWORD waited = WaitForSingleObject(pi.hProcess, 60000);
  DWORD code = 1;
  if (waited != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 3);
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  EXPECT_EQ(waited, WAIT_OBJECT_0);
  EXPECT_EQ(code, 0u);
  Pump();  // its "&Open" request
  EXPECT_FALSE(IsIconic(s.hwnd()));
  EXPECT_TRUE(IsWindowVisible(s.hwnd()));
  EXPECT_EQ(w.timerPeriodMs(), report::kTimerShownMs);
}

TEST(Win32Window, RemembersItsPositionUnlessItIsOffEveryScreen) {
  Shell s("position");
  s.Start();
  SetWindowPos(s.hwnd(), nullptr, 100, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SendMessageW(s.hwnd(), WM_COMMAND, IDM_EXIT, 0);
  EXPECT_EQ(s.key.Read("windowpos").size(), 8u);
  EXPECT_EQ(s.key.Int("windowpos", 0), 100);
  EXPECT_EQ(s.key.Int("windowpos", 4), 120);

  auto reopened = [&s] {
    win32ui::MainWindow again(
        win32ui::ShellServices{s.clock, s.zone, s.alerts, s.store, &s.login, false, {}});
    EXPECT_TRUE(again.Create(GetModuleHandleW(nullptr)));
    again.Start();
    RECT r{};
    GetWindowRect(again.hwnd(), &r);
    return POINT{r.left, r.top};
  };
  const POINT back = reopened();
  EXPECT_EQ(back.x, 100);
  EXPECT_EQ(back.y, 120);

  // A stored position off every screen is not used.
  const std::int32_t away[2] = {-30000, -30000};
  RegSetKeyValueW(HKEY_CURRENT_USER, win32ui::Widen(s.key.path).c_str(), L"windowpos", REG_BINARY, away,
                  sizeof away);
  const POINT elsewhere = reopened();
  EXPECT_GT(elsewhere.x, -1000);
  EXPECT_GT(elsewhere.y, -1000);

  // Stored partly below and right of the screen: shown wholly inside its
  // work area (or from its top-left edge where larger).
  RECT area{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
  const std::int32_t low[2] = {area.right - 100, area.bottom - 80};
  RegSetKeyValueW(HKEY_CURRENT_USER, win32ui::Widen(s.key.path).c_str(), L"windowpos", REG_BINARY, low,
                  sizeof low);
  win32ui::MainWindow again(
      win32ui::ShellServices{s.clock, s.zone, s.alerts, s.store, &s.login, false, {}});
  ASSERT_TRUE(again.Create(GetModuleHandleW(nullptr)));
  again.Start();
  RECT r{};
  GetWindowRect(again.hwnd(), &r);
  const bool wide = r.right - r.left >= area.right - area.left;
  const bool tall = r.bottom - r.top >= area.bottom - area.top;
  EXPECT_EQ(r.left, wide ? area.left : std::min(r.left, area.right - (r.right - r.left)));
  EXPECT_LE(r.right, wide ? r.right : area.right);
  EXPECT_LE(r.bottom, tall ? r.bottom : area.bottom);
  EXPECT_GE(r.left, area.left);
  EXPECT_GE(r.top, area.top);
  if (tall) {
    EXPECT_EQ(r.top, area.top);
  }
}

}  // namespace
