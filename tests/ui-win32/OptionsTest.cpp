// The options kept across a restart, the place's own clock and the turned tray
// icon, and start at login.

#include "tests/ui-win32/Win32WindowFixture.h"

#include <cmath>

#include "chart/DayChart.h"
#include "shell/MoonTurn.h"

namespace {

// "&Options" (the shell's model, MenusAndKeysAreTheModel): the two
// switches of ours are kept in the registry and come back checked after a
// restart.
TEST(Win32Window, OptionsAreKeptAcrossARestart) {
  Shell s("options");
  win32ui::MainWindow& w = s.Start();
  auto checked = [](HWND hwnd, int id) {
    return (GetMenuState(GetMenu(hwnd), static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED) != 0;
  };
  EXPECT_FALSE(checked(s.hwnd(), IDM_PLACE_CLOCK));
  EXPECT_FALSE(checked(s.hwnd(), IDM_MOON_AS_SEEN));
  s.Send(IDM_PLACE_CLOCK);
  s.Send(IDM_MOON_AS_SEEN);
  EXPECT_TRUE(checked(s.hwnd(), IDM_PLACE_CLOCK));
  EXPECT_TRUE(checked(s.hwnd(), IDM_MOON_AS_SEEN));
  EXPECT_TRUE(w.desktop().options().placeClock);
  EXPECT_EQ(s.key.Read("placeclock"), std::vector<BYTE>{1});
  EXPECT_EQ(s.key.Read("moonasseen"), std::vector<BYTE>{1});
  s.Send(IDM_EXIT);

  win32ui::MainWindow again(
      win32ui::ShellServices{s.clock, s.zone, s.alerts, s.store, &s.login, false, {}});
  ASSERT_TRUE(again.Create(GetModuleHandleW(nullptr)));
  again.Start();
  Pump();
  EXPECT_TRUE(again.desktop().options().placeClock);
  EXPECT_TRUE(again.desktop().options().moonAsSeen);
  EXPECT_TRUE(checked(again.hwnd(), IDM_PLACE_CLOCK));
  EXPECT_TRUE(checked(again.hwnd(), IDM_MOON_AS_SEEN));
  // Off again: kept off.
  SendMessageW(again.hwnd(), WM_COMMAND, IDM_PLACE_CLOCK, 0);
  EXPECT_FALSE(checked(again.hwnd(), IDM_PLACE_CLOCK));
  EXPECT_EQ(s.key.Read("placeclock"), std::vector<BYTE>{0});
}

// "Moon's Tilt as in the Sky" with "Moon as Seen from Here": the window's
// picture turned by the Moon's tilt at the place now, both values kept.
TEST(Win32Window, TheTiltTurnsTheWindowsPicture) {
  Shell s("tilt");
  s.clock.Set(
      1784527200);  // 2026-07-20 06:00 UT: a waxing crescent, tilted well away from the picture's
  win32ui::MainWindow& w = s.Start();
  w.Tick();
  ASSERT_TRUE(w.engine().picture.photo);
  const std::vector<std::uint32_t> upright = w.engine().picture.last.pixels;
  s.Send(shell::command::kMoonAsSeen);
  s.Send(shell::command::kMoonTilt);
  w.Tick();
  const double jd = 2440587.5 + static_cast<double>(s.clock.NowMilliseconds()) / 86400000.0;
  const double expected = shell::MoonTurnDeg(chart::MoonFaceAt(jd, w.engine().observer));
  EXPECT_NEAR(w.engine().picture.turnDeg, expected, 3.0);
  EXPECT_GT(std::abs(expected), 5.0);
  EXPECT_NE(w.engine().picture.last.pixels, upright);
  EXPECT_EQ(s.key.Read("moonasseen"), std::vector<BYTE>{1});
  EXPECT_EQ(s.key.Read("moontilt"), std::vector<BYTE>{1});
}

HICON g_lastTrayIcon = nullptr;
int RecordTrayIcon(unsigned long message, NOTIFYICONDATAW* data) {
  if ((message == NIM_ADD || message == NIM_MODIFY) && (data->uFlags & NIF_ICON) != 0)
    g_lastTrayIcon = data->hIcon;
  return TRUE;
}

// At Sydney: "&Place's Own Clock" names the clock after row 2's time and
// in the tip, "&Moon as Seen from Here" gives the tray the turned phase
// icon; both off, the computer's clock in the rows and the upright icon.
TEST(Win32Window, AtSydneyTheOptionsNameTheClockAndTurnTheTrayIcon) {
  const win32ui::NotifyIconCall saved = win32ui::notifyIconCall;
  win32ui::notifyIconCall = RecordTrayIcon;
  {
    Shell s("sydney", true);
    win32ui::MainWindow& w = s.Start();
    win32ui::SetDialogHook([](HWND__* dialog, int id) {
      if (id != IDD_SELECT_LOCATION) return;
      for (const wchar_t* k = L"Sydney"; *k != 0; ++k)
        SendDlgItemMessageW(dialog, IDC_CITY_LIST, WM_CHAR, *k, 0);
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    s.Send(IDM_SET_LOCATION);
    win32ui::SetDialogHook(nullptr);
    ASSERT_EQ(w.engine().observer.name, "Sydney, Australia");
    const int size = GetSystemMetricsForDpi(SM_CXSMICON, static_cast<UINT>(w.dpi()));
    auto shown = [&] {
      w.Tick();
      return std::pair{w.engine().column1.rows[2].text, win32ui::Narrow(w.trayTip())};
    };
    const auto [plainRow, plainTip] = shown();
    EXPECT_EQ(plainRow.find("AEST"), std::string::npos) << plainRow;
    EXPECT_EQ(g_lastTrayIcon, win32ui::PhaseIcon(w.trayIconIndex(), size, false));

    s.Send(IDM_PLACE_CLOCK);
    const auto [clockRow, clockTip] = shown();
    EXPECT_NE(clockRow.find("AEST"), std::string::npos) << clockRow;  // August: Sydney's winter time
    EXPECT_NE(clockTip.find("AEST"), std::string::npos) << clockTip;
    EXPECT_EQ(g_lastTrayIcon, win32ui::PhaseIcon(w.trayIconIndex(), size, false));

    s.Send(IDM_MOON_AS_SEEN);
    shown();
    EXPECT_TRUE(report::PictureTurned(w.engine()));
    EXPECT_EQ(g_lastTrayIcon, win32ui::PhaseIcon(w.trayIconIndex(), size, true));
    EXPECT_NE(win32ui::PhaseIcon(w.trayIconIndex(), size, true),
              win32ui::PhaseIcon(w.trayIconIndex(), size, false));

    s.Send(IDM_PLACE_CLOCK);
    s.Send(IDM_MOON_AS_SEEN);
    const auto [againRow, againTip] = shown();
    EXPECT_EQ(againRow, plainRow);
    EXPECT_EQ(againTip, plainTip);
    EXPECT_EQ(g_lastTrayIcon, win32ui::PhaseIcon(w.trayIconIndex(), size, false));
  }
  win32ui::notifyIconCall = saved;
}

TEST(Win32StartAtLogin, SwitchedOffStaysOffThroughTheNextStart) {
  ScratchKey run("run"), approved("approved");
  win32ui::RunValueStartAtLogin login("C:\\Programs\\Quillet\\quillet.exe", run.path,
                                      win32ui::Widen(approved.path));
  EXPECT_FALSE(login.Enabled());
  login.EnsureAtStart();  // the first start writes the Run value
  EXPECT_EQ(run.Text("Quillet"), L"\"C:\\Programs\\Quillet\\quillet.exe\"");
  EXPECT_TRUE(login.Enabled());

  // Off: the Run value stays (the next start keeps it), the switch says off.
  EXPECT_TRUE(login.SetEnabled(false));
  EXPECT_FALSE(login.Enabled());
  login.EnsureAtStart();
  EXPECT_FALSE(login.Enabled());
  EXPECT_FALSE(run.Read("Quillet").empty());
  EXPECT_EQ(approved.Read("Quillet").at(0), 3);

  EXPECT_TRUE(login.SetEnabled(true));
  EXPECT_TRUE(login.Enabled());
  EXPECT_EQ(approved.Read("Quillet").at(0), 2);
}

// A Run value of the old name ("Selvar") pointing at this program moves to
// "Quillet" at start with its switch; anyone else's stays as it is.
TEST(Win32StartAtLogin, ARunValueOfTheOldNameMovesWithItsSwitch) {
  const std::wstring ours = L"\"C:\\Programs\\Quillet\\quillet.exe\"";
  const std::wstring off(1, L'\x3'), on(1, L'\x2');  // the first byte of the switch
  const struct Case {
    const char* what;
    std::wstring oldRun, oldSwitch, newRun, newSwitch;  // "" = no such value
    bool enabled;                                       // afterwards
    bool oldStays;                                      // the old values left alone
  } cases[] = {
      {"ours, on", ours, L"", L"", L"", true, false},
      {"ours, off", ours, off, L"", L"", false, false},
      {"ours, on, a stale switch of the new name", ours, on, L"", off, true, false},
      {"ours in other case", L"\"c:\\programs\\quillet\\QUILLET.EXE\"", off, L"", L"", false, false},
      {"the new one there and off", ours, on, ours, off, false, false},
      {"another program's", L"\"D:\\Other\\selvar.exe\"", off, L"", L"", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchKey run("run-old"), approved("approved-old");
    auto put = [](const ScratchKey& key, const char* name, const std::wstring& value, bool binary) {
      if (value.empty()) return;
      std::vector<BYTE> bytes(12, 0);
      if (binary) bytes[0] = static_cast<BYTE>(value[0]);
      const BYTE* data = binary ? bytes.data() : reinterpret_cast<const BYTE*>(value.c_str());
      const DWORD size = binary ? 12 : static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
      ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, win32ui::Widen(key.path).c_str(),
                                win32ui::Widen(name).c_str(), binary ? REG_BINARY : REG_SZ, data, size),
                ERROR_SUCCESS);
    };
    put(run, "Selvar", c.oldRun, false);
    put(approved, "Selvar", c.oldSwitch, true);
    put(run, "Quillet", c.newRun, false);
    put(approved, "Quillet", c.newSwitch, true);
    win32ui::RunValueStartAtLogin login("C:\\Programs\\Quillet\\quillet.exe", run.path,
                                        win32ui::Widen(approved.path));
    login.EnsureAtStart();
    EXPECT_EQ(login.Enabled(), c.enabled);
    EXPECT_EQ(run.Text("Quillet"), ours);
    EXPECT_EQ(run.Text("Selvar"), c.oldStays ? c.oldRun : L"");
    EXPECT_EQ(approved.Read("Selvar").empty(), !c.oldStays);
    if (!c.oldSwitch.empty() && !c.oldStays && c.newRun.empty()) {  // the old switch, byte for byte
      std::vector<BYTE> moved(12, 0);
      moved[0] = static_cast<BYTE>(c.oldSwitch[0]);
      EXPECT_EQ(approved.Read("Quillet"), moved);
    }
  }
}

}  // namespace
