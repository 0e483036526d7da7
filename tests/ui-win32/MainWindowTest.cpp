// The Win32 window under Wine (no display needed: Wine's null driver): the
// start, the menu commands by their ids, the registry values written at
// start-up and at a dialog's OK, the clipboard after a copy, a second copy
// refused by the mutex, and the GDI canvas against the recording canvas.

#include <algorithm>
#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <cwctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "location/CityTable.h"
#include "location/FieldHints.h"
#include "platform/Alerts.h"
#include "platform/Clock.h"
#include "platform/NamedMutex.h"
#include "platform/RecordingCanvas.h"
#include "platform/RegistrySettingsStore.h"
#include "platform/SystemZone.h"
#include "platform/WindowPosition.h"
#include "platform/win32/GdiCanvas.h"
#include "report/Commands.h"
#include "report/Presentation.h"
#include "report/ReportEngine.h"
#include "report/StartUp.h"
#include "almanac/ICalendar.h"
#include "report/PlaceClock.h"
#include "platform/SystemServices.h"
#include "platform/ZoneDatabase.h"
#include "astro/Calendar.h"
#include "report/Layout.h"
#include "report/StringTable.h"
#include "resources/Images.h"
#include "shell/ComingUp.h"
#include "shell/ComingUpDetails.h"
#include "shell/Reminders.h"
#include "shell/RemindersForm.h"
#include "ui-win32/Dialogs.h"
#include "ui-win32/Icons.h"
#include "ui-win32/MainWindow.h"
#include "ui-win32/ResourceIds.h"
#include "ui-win32/Screens.h"
#include "ui-win32/StartAtLogin.h"
#include "ui-win32/Text.h"
#include "ui-win32/TrayIcon.h"
#include "report/ReportText.h"
#include "ui-win32/SystemHeaders.h"
#include <oleacc.h>
#include <commctrl.h>

namespace shell {
// Keys in a failure read as "Ctrl+Q -> 1050".
inline void PrintTo(const KeyCommand& k, std::ostream* os) { *os << k.key << " -> " << k.id; }
}  // namespace shell

namespace {

constexpr long long kInstant = 1692000000;  // 2023-08-14 08:00 UTC

// A scratch key under HKEY_CURRENT_USER, removed at the end of the test.
struct ScratchKey {
  std::string path;
  explicit ScratchKey(const char* tag)
      : path("Software\\VX9\\QuilletTests\\" + std::string(tag) + "-" +
             std::to_string(GetCurrentProcessId())) {
    RegDeleteTreeW(HKEY_CURRENT_USER, win32ui::Widen(path).c_str());
  }
  ~ScratchKey() { RegDeleteTreeW(HKEY_CURRENT_USER, win32ui::Widen(path).c_str()); }

  std::vector<BYTE> Read(const char* name) const {
    std::vector<BYTE> bytes(256);
    DWORD size = static_cast<DWORD>(bytes.size());
    if (RegGetValueW(HKEY_CURRENT_USER, win32ui::Widen(path).c_str(), win32ui::Widen(name).c_str(),
                     RRF_RT_ANY, nullptr, bytes.data(), &size) != ERROR_SUCCESS)
      return {};
    bytes.resize(size);
    return bytes;
  }
  std::int32_t Int(const char* name, std::size_t at = 0) const {
    const std::vector<BYTE> b = Read(name);
    std::int32_t v = 0;
    if (b.size() >= at + 4) std::memcpy(&v, b.data() + at, 4);
    return v;
  }
  double Double(const char* name) const {
    const std::vector<BYTE> b = Read(name);
    double v = 0;
    if (b.size() == 8) std::memcpy(&v, b.data(), 8);
    return v;
  }
  std::wstring Text(const char* name) const {
    const std::vector<BYTE> b = Read(name);
    if (b.size() < 2) return {};
    return std::wstring(reinterpret_cast<const wchar_t*>(b.data()), b.size() / 2 - 1);
  }
};

// Start at login in memory.
struct MemoryStartAtLogin final : win32ui::StartAtLogin {
  void EnsureAtStart() override { ++ensured; }
  bool Enabled() override { return on; }
  bool SetEnabled(bool value) override {
    on = value;
    return true;
  }
  int ensured = 0;
  bool on = true;
};

// Delivers what is posted, without waiting.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// While it lives, every monitor's work area is taken to be `area` (the
// null display's screen is too small for the report at 192 DPI, which the
// window would then draw smaller to fit).
struct FakeWorkArea {
  explicit FakeWorkArea(platform::ScreenRect area = {0, 0, 3840, 2100}) : area(area) {
    win32ui::SetWorkAreaForTests(&this->area);
  }
  ~FakeWorkArea() { win32ui::SetWorkAreaForTests(nullptr); }
  platform::ScreenRect area;
};

struct Shell {
  explicit Shell(const char* tag, bool tray = false)
      : key(tag),
        store(key.path, false, {"CITY"}, false),
        window(win32ui::ShellServices{clock, zone, alerts, store, &login, tray, {},
                                      [this](const std::wstring&) { return exportPath; }}) {
    EXPECT_TRUE(win32ui::MainWindow::RegisterWindowClass(GetModuleHandleW(nullptr)));
    EXPECT_TRUE(window.Create(GetModuleHandleW(nullptr)));
  }
  win32ui::MainWindow& Start() {
    window.Start();
    Pump();
    return window;
  }
  HWND hwnd() const { return window.hwnd(); }
  std::wstring MenuText(int id) const {
    wchar_t text[64] = {};
    GetMenuStringW(GetMenu(hwnd()), static_cast<UINT>(id), text, 64, MF_BYCOMMAND);
    return text;
  }
  bool Checked(int id) {
    HMENU file = GetSubMenu(GetMenu(hwnd()), 0);
    SendMessageW(hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
    return (GetMenuState(file, static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED) != 0;
  }
  void Send(int id) {
    SendMessageW(hwnd(), WM_COMMAND, static_cast<WPARAM>(id), 0);
    Pump();
  }

  ScratchKey key;
  platform::FakeClock clock{kInstant, 120};
  platform::FakeZone zone;
  platform::RecordingAlerts alerts;
  MemoryStartAtLogin login;
  platform::RegistrySettingsStore store;
  std::wstring exportPath;  // what Export Calendar's save dialog answers ("" = Cancel)
  win32ui::MainWindow window;
};

std::wstring WindowTitle(HWND hwnd) {
  wchar_t text[128] = {};
  GetWindowTextW(hwnd, text, 128);
  return text;
}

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

TEST(Win32Window, MenuCommandsChangeTheDisplayStateAndTheItems) {
  Shell s("commands");
  win32ui::MainWindow& w = s.Start();
  report::DisplayState& ds = w.engine().display;
  EXPECT_EQ(s.MenuText(IDM_PAUSE), L"&Pause");

  s.Send(IDM_FAST_FORWARD);
  EXPECT_TRUE(ds.fastForward);
  EXPECT_EQ(w.timerPeriodMs(), report::kTimerFastMs);
  EXPECT_TRUE(s.Checked(IDM_FAST_FORWARD));
  EXPECT_FALSE(s.Checked(IDM_SUPERFAST));
  s.Send(IDM_SUPERFAST);
  EXPECT_TRUE(ds.superFast);
  EXPECT_TRUE(s.Checked(IDM_SUPERFAST));
  // Fast forward off with super fast on: the mark stays on super fast.
  s.Send(IDM_FAST_FORWARD);
  EXPECT_FALSE(s.Checked(IDM_FAST_FORWARD));
  EXPECT_TRUE(s.Checked(IDM_SUPERFAST));
  EXPECT_EQ(w.timerPeriodMs(), report::kTimerShownMs);

  // "&Pause" freezes the instant and becomes "&Run", which becomes "&Stop".
  s.Send(IDM_PAUSE);
  EXPECT_FALSE(ds.running);
  EXPECT_EQ(w.pauseCommand(), IDM_RUN);
  EXPECT_EQ(s.MenuText(IDM_RUN), L"&Run");
  const double frozen = ds.displayInstant;
  s.clock.Advance(3600);
  w.Tick();
  EXPECT_EQ(ds.displayInstant, frozen);
  s.Send(IDM_RUN);
  EXPECT_TRUE(ds.running);
  EXPECT_EQ(s.MenuText(IDM_PAUSE), L"&Stop");
  w.Tick();
  EXPECT_GT(ds.displayInstant, frozen);

  // Start at login: the check follows the state, the item switches it.
  HMENU file = GetSubMenu(GetMenu(s.hwnd()), 0);
  EXPECT_TRUE(s.Checked(IDM_START_AT_LOGIN));
  s.Send(IDM_START_AT_LOGIN);
  EXPECT_FALSE(s.login.on);
  EXPECT_FALSE(s.Checked(IDM_START_AT_LOGIN));
  EXPECT_NE(GetMenuState(file, IDM_COPY_WINDOW, MF_BYCOMMAND), static_cast<UINT>(-1));

  // "E&xit" ends the window and the loop.
  SendMessageW(s.hwnd(), WM_COMMAND, IDM_EXIT, 0);
  EXPECT_EQ(s.window.hwnd(), nullptr);
  MSG msg;
  EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// A drop-down as the shell's model has it, item by item: separators, ids,
// texts with their access keys and the accelerator after a tab, checks,
// enabled and default items.
void ExpectPopupIsTheModel(HMENU popup, const shell::Menu& model) {
  ASSERT_NE(popup, nullptr) << model.title;
  ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(model.items.size())) << model.title;
  for (std::size_t i = 0; i < model.items.size(); ++i) {
    const shell::MenuItem& item = model.items[i];
    SCOPED_TRACE(model.title + " item " + std::to_string(i) + " " + item.text);
    wchar_t text[128] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = 128;
    ASSERT_TRUE(GetMenuItemInfoW(popup, static_cast<UINT>(i), TRUE, &info));
    EXPECT_EQ((info.fType & MFT_SEPARATOR) != 0, item.separator());
    if (item.separator()) continue;
    EXPECT_EQ(static_cast<int>(info.wID), item.id);
    const std::wstring key = item.accelerator.empty() ? L"" : L"\t" + win32ui::Widen(item.accelerator);
    EXPECT_EQ(std::wstring(text), win32ui::Widen(item.text) + key);
    EXPECT_EQ((info.fState & MFS_CHECKED) != 0, item.checked);
    EXPECT_EQ((info.fState & MFS_DISABLED) == 0, item.enabled);
    EXPECT_EQ((info.fState & MFS_DEFAULT) != 0, item.isDefault);
  }
}

// An entry of a keyboard table as the model writes keys ("Ctrl+Shift+C",
// "Esc", "F1").
std::string KeyName(const ACCEL& a) {
  std::string name;
  if ((a.fVirt & FCONTROL) != 0) name += "Ctrl+";
  if ((a.fVirt & FSHIFT) != 0) name += "Shift+";
  if ((a.fVirt & FALT) != 0) name += "Alt+";
  if (a.key == VK_ESCAPE) return name + "Esc";
  if (a.key >= VK_F1 && a.key <= VK_F24) return name + "F" + std::to_string(a.key - VK_F1 + 1);
  return name + static_cast<char>(a.key);
}

// The window's menus and keys are the shell's model, in each state the
// commands reach: the bar's "&File" and "&Options", the notification-area
// menu, and the keyboard table (Esc through it puts the window away).
TEST(Win32Window, MenusAndKeysAreTheModel) {
  Shell s("menus");
  win32ui::MainWindow& w = s.Start();
  HMENU bar = GetMenu(s.hwnd());
  ASSERT_EQ(GetMenuItemCount(bar), 2);
  // One after the other: live, fast forward, paused ("&Run"), live again
  // ("&Stop"), super fast, start at login off, every option on.
  const std::vector<int> steps[] = {{}, {IDM_FAST_FORWARD}, {IDM_PAUSE}, {IDM_RUN}, {IDM_SUPERFAST},
                                    {IDM_START_AT_LOGIN}, {IDM_PLACE_CLOCK, IDM_MOON_AS_SEEN, IDM_HIGH_CONTRAST}};
  for (std::size_t step = 0; step < std::size(steps); ++step) {
    for (const int id : steps[step]) s.Send(id);
    SCOPED_TRACE("step " + std::to_string(step));
    const shell::MenuState state = w.desktop().Menu();
    int position = 0;
    for (const shell::Menu& model : {shell::FileMenu(state), shell::OptionsMenu(state)}) {
      wchar_t title[64] = {};
      GetMenuStringW(bar, static_cast<UINT>(position), title, 64, MF_BYPOSITION);
      EXPECT_EQ(std::wstring(title), win32ui::Widen(model.title));
      HMENU popup = GetSubMenu(bar, position++);
      SendMessageW(s.hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
      ExpectPopupIsTheModel(popup, model);
    }
    ExpectPopupIsTheModel(w.trayPopup(), shell::TrayMenu(w.desktop().Menu()));
  }

  ASSERT_NE(w.accelerators(), nullptr);
  ACCEL table[32];
  const int n = CopyAcceleratorTableW(w.accelerators(), table, 32);
  std::vector<shell::KeyCommand> keys;
  for (int i = 0; i < n; ++i) {
    EXPECT_NE(table[i].fVirt & FVIRTKEY, 0);
    keys.push_back({KeyName(table[i]), table[i].cmd});
  }
  EXPECT_EQ(keys, shell::WindowAccelerators());

  MSG esc{s.hwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
  EXPECT_TRUE(TranslateAcceleratorW(s.hwnd(), w.accelerators(), &esc));
  Pump();
  EXPECT_TRUE(IsIconic(s.hwnd()));  // no notification area: put away is minimised
}

// A double click on the icon (button-up, double click, button-up) leaves
// the window open, from hidden or from shown; a single click still toggles.
TEST(Win32Window, DoubleClickOnTheTrayIconOpens) {
  Shell s("dblclk", true);
  win32ui::MainWindow& w = s.Start();
  auto mouse = [&](UINT message) {
    SendMessageW(s.hwnd(), win32ui::kTrayMessage, 0, MAKELPARAM(message, 0));
    Pump();
  };
  for (const bool fromShown : {false, true}) {
    SCOPED_TRACE(fromShown);
    if (fromShown) {
      s.Send(IDM_OPEN);
    } else {
      s.Send(IDM_PUT_AWAY);
    }
    EXPECT_EQ(w.iconic(), !fromShown);
    mouse(WM_LBUTTONDOWN);
    mouse(WM_LBUTTONUP);
    mouse(WM_LBUTTONDBLCLK);
    mouse(WM_LBUTTONUP);
    EXPECT_FALSE(w.iconic());
    EXPECT_TRUE(IsWindowVisible(s.hwnd()));
  }
  // A single click on the shown, active window puts it away.
  SetActiveWindow(s.hwnd());
  SendMessageW(s.hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
  mouse(WM_LBUTTONUP);
  EXPECT_TRUE(w.iconic());
}

void CALLBACK CloseTheMenu(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  EndMenu();
}

// The tray icon from the keyboard (version-4 callbacks): Enter or Space on
// it (NIN_KEYSELECT) opens and never puts away, the context key
// (WM_CONTEXTMENU) opens the tray menu at the anchor the shell gives, and
// the NIN_SELECT that follows a click changes nothing the click did.
TEST(Win32Window, TheTrayIconAnswersTheKeyboard) {
  Shell s("traykeys", true);
  win32ui::MainWindow& w = s.Start();
  auto tray = [&](UINT event, int x = 0, int y = 0) {
    SendMessageW(s.hwnd(), win32ui::kTrayMessage, MAKEWPARAM(x, y), MAKELPARAM(event, win32ui::kTrayIconId));
    Pump();
  };
  s.Send(IDM_PUT_AWAY);
  ASSERT_TRUE(w.iconic());
  tray(NIN_KEYSELECT);
  EXPECT_FALSE(w.iconic());
  EXPECT_TRUE(IsWindowVisible(s.hwnd()));
  SetActiveWindow(s.hwnd());
  SendMessageW(s.hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
  tray(NIN_KEYSELECT);  // Enter comes twice: still open
  EXPECT_FALSE(w.iconic());

  // A click on the shown, active window puts it away; its NIN_SELECT after
  // does not bring it back.
  tray(WM_LBUTTONDOWN);
  tray(WM_LBUTTONUP);
  tray(NIN_SELECT);
  EXPECT_TRUE(w.iconic());
  // And from away: the click opens, the NIN_SELECT leaves it open.
  tray(WM_LBUTTONUP);
  tray(NIN_SELECT);
  EXPECT_FALSE(w.iconic());

  // The context key: the menu at the anchor (closed again by a timer that
  // runs inside its loop).
  const int before = w.trayMenusShown();
  SetTimer(nullptr, 0, 10, CloseTheMenu);
  tray(WM_CONTEXTMENU, 300, 200);
  EXPECT_EQ(w.trayMenusShown(), before + 1);
  EXPECT_EQ(w.trayMenuAt().x, 300);
  EXPECT_EQ(w.trayMenuAt().y, 200);
  // A right button-up opens it only where the shell sends no WM_CONTEXTMENU
  // after it (before version 4).
  const UINT_PTR closer = SetTimer(nullptr, 0, 10, CloseTheMenu);
  tray(WM_RBUTTONUP);
  EXPECT_EQ(w.trayMenusShown(), before + 1 + (w.trayVersion4() ? 0 : 1));
  KillTimer(nullptr, closer);  // not needed where no menu opened
}

// Each dialog opens centred on the window, not at its top-left corner.
TEST(Win32Window, DialogsOpenCentredOnTheWindow) {
  Shell s("centred");
  s.Start();
  SetWindowPos(s.hwnd(), nullptr, 150, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT owner{};
  GetWindowRect(s.hwnd(), &owner);
  for (const int command : {IDM_ABOUT, IDM_SET_TIME, IDM_SET_LOCATION}) {
    SCOPED_TRACE(command);
    RECT dialogRect{};
    win32ui::SetDialogHook([&](HWND__* dialog, int) {
      GetWindowRect(dialog, &dialogRect);
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    s.Send(command);
    win32ui::SetDialogHook(nullptr);
    ASSERT_GT(dialogRect.right, dialogRect.left);
    EXPECT_NEAR((dialogRect.left + dialogRect.right) / 2, (owner.left + owner.right) / 2, 1);
    EXPECT_NEAR((dialogRect.top + dialogRect.bottom) / 2, (owner.top + owner.bottom) / 2, 1);
  }
}

// One name in every caption: the window's first title (before the first
// pass puts the Moon's age there) and each dialog's.
TEST(Win32Window, EveryCaptionNamesTheProgramQuillet) {
  Shell s("captions");
  EXPECT_EQ(WindowTitle(s.hwnd()), L"Quillet");
  s.Start();
  const struct {
    int command;
    const wchar_t* caption;
  } kCaptions[] = {
      {IDM_ABOUT, L"About Quillet"},
      {IDM_SET_TIME, L"Quillet: Set Universal Time"},
      {IDM_SET_LOCATION, L"Select location"},
      {IDM_REMINDERS, L"Reminders"},
      {IDM_EXPORT_CALENDAR, L"Export Calendar"},
  };
  for (const auto& c : kCaptions) {
    SCOPED_TRACE(c.command);
    std::wstring caption;
    win32ui::SetDialogHook([&](HWND__* dialog, int) {
      caption = WindowTitle(dialog);
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    s.Send(c.command);
    win32ui::SetDialogHook(nullptr);
    EXPECT_EQ(caption, c.caption);
  }
}

// Select location opens with the focus in the city list (Select mode) or
// the name field (Define mode), once the dialog manager has set it.
int g_focusedId = 0;
void CALLBACK ReadFocusThenCancel(HWND dialog, UINT, UINT_PTR id, DWORD) {
  KillTimer(dialog, id);
  g_focusedId = GetDlgCtrlID(GetFocus());
  PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

TEST(Win32Window, SelectLocationOpensWithTheFocusWhereTypingGoes) {
  Shell s("focus");
  win32ui::MainWindow& w = s.Start();
  for (const bool defined : {false, true}) {
    SCOPED_TRACE(defined);
    if (defined) w.engine().observer.cityIndex = -1;
    g_focusedId = 0;
    win32ui::SetDialogHook([](HWND__* dialog, int) { SetTimer(dialog, 1, 50, ReadFocusThenCancel); });
    s.Send(IDM_SET_LOCATION);
    win32ui::SetDialogHook(nullptr);
    EXPECT_EQ(g_focusedId, defined ? IDC_PLACE_NAME : IDC_CITY_LIST);
  }
}

// Typing "Tokyo" in the city list finds Tokyo (not the first city with a T
// or an O), accents ignored.
TEST(Win32Window, TypingInTheCityListMatchesTheWholeBeginning) {
  Shell s("typeahead");
  win32ui::MainWindow& w = s.Start();
  for (const wchar_t* typed : {L"Tokyo", L"montr\u00e9al"}) {
    static const wchar_t* keys;
    keys = typed;
    win32ui::SetDialogHook([](HWND__* dialog, int) {
      HWND list = GetDlgItem(dialog, IDC_CITY_LIST);
      for (const wchar_t* k = keys; *k != 0; ++k) SendMessageW(list, WM_CHAR, *k, 0);
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    s.Send(IDM_SET_LOCATION);
    win32ui::SetDialogHook(nullptr);
    EXPECT_EQ(w.engine().observer.name, std::wstring(typed) == L"Tokyo" ? "Tokyo, Japan" : "Montreal, QC");
  }
}

TEST(Win32Window, SetTimeOkPausesAtTheTypedInstant) {
  Shell s("settime");
  win32ui::MainWindow& w = s.Start();
  win32ui::SetDialogHook([](HWND__* dialog, int id) {
    if (id != IDD_SET_TIME) return;
    SetDlgItemTextW(dialog, IDC_YEAR, L"2000");
    SendDlgItemMessageW(dialog, IDC_MONTH, CB_SETCURSEL, 0, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_MONTH, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_MONTH)));
    SetDlgItemTextW(dialog, IDC_DAY, L"1");
    SetDlgItemTextW(dialog, IDC_HOUR, L"18");
    SetDlgItemTextW(dialog, IDC_MINUTE, L"0");
    SetDlgItemTextW(dialog, IDC_SECOND, L"0");
    wchar_t julian[32] = {};
    GetDlgItemTextW(dialog, IDC_JULIAN, julian, 32);
    EXPECT_STREQ(julian, L"2451545.25000");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  s.Send(IDM_SET_TIME);
  win32ui::SetDialogHook(nullptr);
  EXPECT_DOUBLE_EQ(w.engine().display.displayInstant, 2451545.25);
  EXPECT_FALSE(w.engine().display.running);
  EXPECT_EQ(s.MenuText(IDM_RUN), L"&Run");

  // Cancel changes nothing.
  win32ui::SetDialogHook([](HWND__* dialog, int) {
    SetDlgItemTextW(dialog, IDC_YEAR, L"1990");
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  s.Send(IDM_SET_TIME);
  win32ui::SetDialogHook(nullptr);
  EXPECT_DOUBLE_EQ(w.engine().display.displayInstant, 2451545.25);
}

TEST(Win32Window, SelectLocationOkWritesTheDefinedPlaceToTheRegistry) {
  Shell s("location");
  win32ui::MainWindow& w = s.Start();
  win32ui::SetDialogHook([](HWND__* dialog, int id) {
    if (id != IDD_SELECT_LOCATION) return;
    SendDlgItemMessageW(dialog, IDC_DEFINE, BM_CLICK, 0, 0);
    SetDlgItemTextW(dialog, IDC_PLACE_NAME, L"Sydney Harbour");
    SetDlgItemTextW(dialog, IDC_LATITUDE, L"33.87");
    SetDlgItemTextW(dialog, IDC_LONGITUDE, L"151.21");
    SetDlgItemTextW(dialog, IDC_DECLINATION, L"12.5");
    SetDlgItemTextW(dialog, IDC_HEIGHT, L"40");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  s.Send(IDM_SET_LOCATION);
  win32ui::SetDialogHook(nullptr);

  EXPECT_EQ(s.key.Int("locindex"), -1);
  EXPECT_EQ(s.key.Text("CITY"), L"Sydney Harbour");
  EXPECT_DOUBLE_EQ(std::abs(s.key.Double("LAT")), 33.87);
  EXPECT_DOUBLE_EQ(std::abs(s.key.Double("LON")), 151.21);
  EXPECT_DOUBLE_EQ(s.key.Double("HEIGHT"), 40.0);
  EXPECT_EQ(s.key.Read("tzindex").size(), 8u);
  EXPECT_EQ(w.engine().observer.name, "Sydney Harbour");
  EXPECT_EQ(w.engine().observer.cityIndex, -1);
  // The next pass shows the new place.
  EXPECT_NE(w.engine().column1.rows[16].text.find("Sydney Harbour"), std::string::npos);

  // A city chosen and then Cancel: nothing changes.
  win32ui::SetDialogHook([](HWND__* dialog, int) {
    SendDlgItemMessageW(dialog, IDC_SELECT, BM_CLICK, 0, 0);
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  s.Send(IDM_SET_LOCATION);
  win32ui::SetDialogHook(nullptr);
  EXPECT_EQ(s.key.Int("locindex"), -1);
  EXPECT_EQ(w.engine().observer.name, "Sydney Harbour");
}

// A refused field says why in the dialog; a number followed by other text
// is refused; the name field keeps only what is stored (49 bytes).
TEST(Win32Window, SelectLocationSaysWhyAFieldIsRefusedAndCutsTheName) {
  Shell s("reason");
  win32ui::MainWindow& w = s.Start();
  std::wstring reasons[2], invalid, name;
  bool open = false;
  win32ui::SetDialogHook([&](HWND__* dialog, int id) {
    if (id != IDD_SELECT_LOCATION) return;
    auto text = [&](int control) {
      wchar_t b[128] = {};
      GetDlgItemTextW(dialog, control, b, 128);
      return std::wstring(b);
    };
    SendDlgItemMessageW(dialog, IDC_DEFINE, BM_CLICK, 0, 0);
    SetDlgItemTextW(dialog, IDC_LATITUDE, L"95");
    SetDlgItemTextW(dialog, IDC_HEIGHT, L"0");
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    reasons[0] = text(IDC_LOCATION_REASON);
    SetDlgItemTextW(dialog, IDC_LATITUDE, L"45");
    SetDlgItemTextW(dialog, IDC_HEIGHT, L"12abc");
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    reasons[1] = text(IDC_LOCATION_REASON);
    invalid = text(IDC_HEIGHT);
    SetDlgItemTextW(dialog, IDC_PLACE_NAME, std::wstring(60, L'\u00e9').c_str());
    name = text(IDC_PLACE_NAME);
    open = IsWindowVisible(dialog) != FALSE || IsWindow(dialog) != FALSE;
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  const double height = w.engine().observer.heightFeet;
  s.Send(IDM_SET_LOCATION);
  win32ui::SetDialogHook(nullptr);
  EXPECT_TRUE(open);
  EXPECT_EQ(reasons[0], L"latitude must be a number, 0 to 90 degrees");
  EXPECT_EQ(reasons[1], L"height must be a number, 0 to 30000 feet");
  EXPECT_EQ(invalid, L"(invalid)");
  EXPECT_EQ(name, std::wstring(24, L'\u00e9'));  // two bytes each
  EXPECT_EQ(w.engine().observer.heightFeet, height);
  EXPECT_EQ(s.key.Read("HEIGHT").size(), 0u);
}

// The clipboard's DIB header and the colour of one of its pixels (x, y from
// the top), or nothing.
struct ClipboardDib {
  int width = 0, height = 0;
  std::uint32_t pixel = 0;
  bool present = false;
};
ClipboardDib ReadClipboardDib(int x, int y) {
  ClipboardDib out;
  if (!OpenClipboard(nullptr)) return out;
  if (HANDLE h = GetClipboardData(CF_DIB)) {
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(h));
    if (header != nullptr) {
      out.present = true;
      out.width = header->biWidth;
      out.height = std::abs(header->biHeight);
      if (header->biBitCount == 24 && x < out.width && y < out.height) {
        const std::size_t stride = (static_cast<std::size_t>(out.width) * 3 + 3) & ~std::size_t{3};
        const int row = header->biHeight > 0 ? out.height - 1 - y : y;
        const auto* p = reinterpret_cast<const unsigned char*>(header + 1) + row * stride + x * 3;
        out.pixel = static_cast<std::uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
      }
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return out;
}

TEST(Win32Window, CopiesTheClientAreaAndTheTextToTheClipboard) {
  Shell s("clipboard");
  win32ui::MainWindow& w = s.Start();
  platform::GdiCanvas& c = *w.canvas();
  // A lit pixel of the first label's letters.
  int litX = -1, litY = -1;
  for (int y = 0; y < c.deviceHeight() / 31 && litX < 0; ++y)
    for (int x = 0; x < c.deviceWidth() / 4 && litX < 0; ++x)
      if (c.PixelAt(x, y) != 0) litX = x, litY = y;
  ASSERT_GE(litX, 0);

  s.Send(IDM_COPY_CLIENT);
  const ClipboardDib dib = ReadClipboardDib(litX, litY);
  ASSERT_TRUE(dib.present);
  EXPECT_EQ(dib.width, c.deviceWidth());
  EXPECT_EQ(dib.height, c.deviceHeight());
  EXPECT_EQ(dib.pixel, c.PixelAt(litX, litY));
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  CloseClipboard();

  // Copy Text: the 31 rows as label and values.
  s.Send(IDM_COPY_TEXT);
  ASSERT_TRUE(OpenClipboard(nullptr));
  std::wstring text;
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(h));
    GlobalUnlock(h);
  }
  CloseClipboard();
  const std::string utf8 = win32ui::Narrow(text);
  std::string expected;  // the terminal report's lines, with Windows line ends
  for (const char ch : report::ReportText(w.engine())) {
    if (ch == '\n') expected += '\r';
    expected += ch;
  }
  EXPECT_EQ(utf8, expected);
  EXPECT_NE(utf8.find("Universal time:"), std::string::npos);
  EXPECT_NE(utf8.find(w.engine().column1.rows[1].text), std::string::npos);
  EXPECT_NE(utf8.find("Ulan-Ude"), std::string::npos);
  // Windows line ends, one line per row up to the last row with text.
  std::size_t lines = 0;
  for (std::size_t at = utf8.find('\n'); at != std::string::npos; at = utf8.find('\n', at + 1)) {
    EXPECT_TRUE(at > 0 && utf8[at - 1] == '\r');
    ++lines;
  }
  EXPECT_EQ(lines, 28u);  // "Soltice:" is row 28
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
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &si, &pi));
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

// A canvas that hands every call to a GDI canvas and records it, with the
// GDI canvas's metrics and extents.
class TeeCanvas final : public platform::Canvas {
 public:
  explicit TeeCanvas(platform::GdiCanvas& gdi) : gdi_(gdi) {
    const platform::FontMetrics fm = gdi.GetFontMetrics();
    log_ = std::make_unique<platform::RecordingCanvas>(fm.maxCharWidth, fm.height + fm.externalLeading);
  }
  void SetTextColor(platform::Rgb c) override { gdi_.SetTextColor(c), log_->SetTextColor(c); }
  void TextOut(int x, int y, std::string_view t) override { gdi_.TextOut(x, y, t), log_->TextOut(x, y, t); }
  platform::TextExtent GetTextExtent(std::string_view t) override { return gdi_.GetTextExtent(t); }
  void FillRect(int x, int y, int w, int h) override { gdi_.FillRect(x, y, w, h), log_->FillRect(x, y, w, h); }
  void CopyBitmap(const platform::Bitmap& b, int sx, int sy, int w, int h, int dx, int dy) override {
    gdi_.CopyBitmap(b, sx, sy, w, h, dx, dy);
    log_->CopyBitmap(b, sx, sy, w, h, dx, dy);
  }
  platform::FontMetrics GetFontMetrics() override { return gdi_.GetFontMetrics(); }
  void SetClip(int x, int y, int w, int h) override { gdi_.SetClip(x, y, w, h), log_->SetClip(x, y, w, h); }
  void ClearClip() override { gdi_.ClearClip(), log_->ClearClip(); }
  void TextOverlay(int x, int y, std::string_view t) override { gdi_.TextOverlay(x, y, t), log_->TextOverlay(x, y, t); }
  const platform::RecordingCanvas& log() const { return *log_; }

 private:
  platform::GdiCanvas& gdi_;
  std::unique_ptr<platform::RecordingCanvas> log_;
};

TEST(GdiCanvas, MakesTheCallsOfTheRecordingCanvasAndShowsThem) {
  HFONT font = CreateFontW(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
  ASSERT_NE(font, nullptr);
  platform::GdiCanvas gdi(600, 600, font);
  ASSERT_TRUE(gdi.valid());
  const platform::FontMetrics fm = gdi.GetFontMetrics();
  EXPECT_GT(fm.height, 0);
  EXPECT_GT(fm.maxCharWidth, 0);
  // The same two passes (a full one, then a tick) on both canvases.
  auto run = [](platform::Canvas& canvas) {
    static platform::FakeClock clock{kInstant, 120};
    platform::FakeZone zone;
    platform::RecordingAlerts alerts;
    report::ReportEngine engine(report::ReportServices{clock, zone, alerts, nullptr});
    report::InitialiseEngine(engine);
    engine.moonPhoto = &resources::MoonPhotograph();
    engine.badge = &resources::BadgeBitmap();
    report::PaintMainWindow(engine, canvas, true, true);
    report::PaintMainWindow(engine, canvas, false, true);
  };
  TeeCanvas tee(gdi);
  platform::RecordingCanvas recording(fm.maxCharWidth, fm.height + fm.externalLeading);
  run(tee);
  run(recording);

  const auto& a = tee.log().calls();
  const auto& b = recording.calls();
  ASSERT_GT(a.size(), 60u);
  // Extents differ (real glyphs against fixed advances), so erased widths
  // and the lines that reach the picture may differ; everything else agrees.
  using Kind = platform::RecordingCanvas::Kind;
  std::vector<const platform::RecordingCanvas::Call*> texts[2];
  for (const auto* calls : {&a, &b})
    for (const auto& c : *calls)
      if (c.kind == Kind::TextOut) texts[calls == &a ? 0 : 1].push_back(&c);
  ASSERT_EQ(texts[0].size(), texts[1].size());
  for (std::size_t i = 0; i < texts[0].size(); ++i) {
    EXPECT_EQ(texts[0][i]->text, texts[1][i]->text);
    EXPECT_EQ(texts[0][i]->x, texts[1][i]->x);
    EXPECT_EQ(texts[0][i]->y, texts[1][i]->y);
    EXPECT_EQ(texts[0][i]->colour, texts[1][i]->colour);
  }

  // What the calls drew: each text's cell has lit pixels; the picture's
  // square holds the shaded photograph, pixel for pixel at scale 1.
  for (const platform::RecordingCanvas::Visible& v : tee.log().visible()) {
    const platform::TextExtent e = gdi.GetTextExtent(v.text);
    bool lit = false;
    for (int y = v.y; y < v.y + e.height && !lit; ++y)
      for (int x = v.x; x < v.x + e.width && !lit; ++x) lit = gdi.PixelAt(x, y) != 0;
    EXPECT_TRUE(lit || v.text.find_first_not_of(' ') == std::string::npos) << v.text;
  }
  for (const auto& c : a) {
    if (c.kind != Kind::CopyBitmap || c.width != 58) continue;
    bool someLit = false;
    for (int y = 0; y < 58; ++y)
      for (int x = 0; x < 58; ++x) someLit |= gdi.PixelAt(c.x + x, c.y + y) != 0;
    EXPECT_TRUE(someLit);
  }
  DeleteObject(font);
}

TEST(GdiCanvas, DrawsTheSameLayoutAtTwiceTheResolution) {
  HFONT font = CreateFontW(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
  platform::GdiCanvas one(200, 100, font, 1.0);
  platform::GdiCanvas two(200, 100, font, 2.0);
  EXPECT_EQ(two.deviceWidth(), 400);
  EXPECT_EQ(two.deviceHeight(), 200);
  // The layout's metrics do not change with the scale.
  EXPECT_EQ(one.GetFontMetrics().maxCharWidth, two.GetFontMetrics().maxCharWidth);
  EXPECT_EQ(one.GetFontMetrics().height, two.GetFontMetrics().height);
  const platform::Bitmap& badge = resources::BadgeBitmap();
  for (platform::GdiCanvas* c : {&one, &two}) {
    c->TextOut(10, 10, "Moon");
    c->CopyBitmap(badge, 0, 0, badge.width, badge.height, 100, 50);
  }
  // The badge lands at twice the position, covering twice the pixels.
  EXPECT_EQ(one.PixelAt(100 + 9, 50 + 8), badge.At(9, 8));
  int lit1 = 0, lit2 = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) lit1 += one.PixelAt(x, y) != 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) lit2 += two.PixelAt(x, y) != 0;
  EXPECT_GT(lit1, 20);
  EXPECT_GT(lit2, 3 * lit1);  // about four times the pixels: drawn at the finer grid
  EXPECT_EQ(two.PixelAt(5, 5), 0u);
  EXPECT_NE(two.PixelAt(2 * 100 + 2 * 9, 2 * 50 + 2 * 8), 0u);
  DeleteObject(font);
}

}  // namespace

namespace {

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
    bool enabled;    // afterwards
    bool oldStays;   // the old values left alone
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

namespace {

TEST(Win32Window, RemembersItsPositionUnlessItIsOffEveryScreen) {
  Shell s("position");
  s.Start();
  SetWindowPos(s.hwnd(), nullptr, 100, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SendMessageW(s.hwnd(), WM_COMMAND, IDM_EXIT, 0);
  EXPECT_EQ(s.key.Read("windowpos").size(), 8u);
  EXPECT_EQ(s.key.Int("windowpos", 0), 100);
  EXPECT_EQ(s.key.Int("windowpos", 4), 120);

  auto reopened = [&s] {
    win32ui::MainWindow again(win32ui::ShellServices{s.clock, s.zone, s.alerts, s.store, &s.login, false, {}});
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
  win32ui::MainWindow again(win32ui::ShellServices{s.clock, s.zone, s.alerts, s.store, &s.login, false, {}});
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

namespace {

TEST(Win32Window, CopyWindowWaitsForTheMenuAndCopiesTheWholeWindow) {
  Shell s("copywindow");
  s.Start();
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  s.Send(IDM_COPY_WINDOW);
  EXPECT_FALSE(ReadClipboardDib(0, 0).present);  // not yet: after the menu's fade
  // The copy comes from the window's own timer.
  ClipboardDib dib;
  for (int i = 0; i < 100 && !dib.present; ++i) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    Pump();
    dib = ReadClipboardDib(0, 0);
  }
  ASSERT_TRUE(dib.present);
  RECT r{};
  GetWindowRect(s.hwnd(), &r);
  EXPECT_EQ(dib.width, r.right - r.left);
  EXPECT_EQ(dib.height, r.bottom - r.top);
}

}  // namespace

namespace {

// Export Calendar asks first for the range and the daily rises and sets;
// the choice reaches the file (the save dialog's answer comes through the
// window's seam). A year the calendar does not offer keeps the dialog open.
TEST(Win32Window, ExportCalendarAsksForTheRangeAndTheRisesAndSets) {
  Shell s("export");
  win32ui::MainWindow& w = s.Start();
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  s.exportPath = std::wstring(temp) + L"quillet-export-" + std::to_wstring(GetCurrentProcessId()) + L".ics";
  DeleteFileW(s.exportPath.c_str());
  auto read = [&] {
    std::string text;
    HANDLE f = CreateFileW(s.exportPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return text;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
    CloseHandle(f);
    return text;
  };
  const std::unique_ptr<platform::ZoneDatabase> database = platform::NewZoneDatabase();
  const report::PlaceClock clock = report::ClockOfPlace(w.engine().observer, nullptr, *database);
  const double now = astro::CalendarToJulian(2023, 7, 14, 8, 0, 0);  // the fake clock

  // Cancel at the first question: nothing written.
  win32ui::SetDialogHook([](HWND__* dialog, int id) {
    if (id == IDD_EXPORT_CALENDAR) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  s.Send(IDM_EXPORT_CALENDAR);
  EXPECT_EQ(read(), "");

  // The defaults: the next twelve months, no rises and sets.
  win32ui::SetDialogHook([](HWND__* dialog, int id) {
    if (id != IDD_EXPORT_CALENDAR) return;
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_CAL_TWELVE_MONTHS), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_CAL_RISE_SET), BST_UNCHECKED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_CAL_YEAR)));
    wchar_t year[8] = {};
    GetDlgItemTextW(dialog, IDC_CAL_YEAR, year, 8);
    EXPECT_STREQ(year, L"2023");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  s.Send(IDM_EXPORT_CALENDAR);
  report::CalendarChoice twelve = report::DefaultCalendarChoice(clock, now);
  EXPECT_EQ(read(), report::WriteChosenCalendar(clock, w.engine().observer, twelve, now, now,
                                                QUILLET_VERSION));

  // A chosen year with the rises and sets; 1500 is refused first (had its
  // OK ended the dialog, the file would be of 1500's range, not 2030's).
  win32ui::SetDialogHook([](HWND__* dialog, int id) {
    if (id != IDD_EXPORT_CALENDAR) return;
    SendDlgItemMessageW(dialog, IDC_CAL_WHOLE_YEAR, BM_CLICK, 0, 0);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_CAL_YEAR)));
    SendDlgItemMessageW(dialog, IDC_CAL_RISE_SET, BM_CLICK, 0, 0);
    SetDlgItemTextW(dialog, IDC_CAL_YEAR, L"1500");
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    SetDlgItemTextW(dialog, IDC_CAL_YEAR, L"2030");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  s.Send(IDM_EXPORT_CALENDAR);
  win32ui::SetDialogHook(nullptr);
  const std::string text = read();
  report::CalendarChoice year;
  year.wholeYear = true;
  year.year = 2030;
  year.riseSet = true;
  EXPECT_EQ(text, report::WriteChosenCalendar(clock, w.engine().observer, year, now, now,
                                              QUILLET_VERSION));
  report::CalendarCounts counts;
  report::WriteCalendar(clock, w.engine().observer, report::YearRange(clock, 2030), true, false, now,
                        QUILLET_VERSION, &counts);
  EXPECT_GT(counts.riseSet, 4 * 350);
  EXPECT_NE(text.find("DTSTART:203006"), std::string::npos);
  EXPECT_EQ(text.find("DTSTART:2023"), std::string::npos);
  DeleteFileW(s.exportPath.c_str());
}

// Every label keeps at least a blank's width before its value, and every
// value a blank inside the right edge, at 96 and 192 DPI: live mode (local
// texts) and simulated mode (universal texts with "UTC"), with the longest
// month names on the phase rows (September) and the seasons' rows.
TEST(Win32Window, LabelsValuesAndTheRightEdgeKeepABlankApart) {
  const FakeWorkArea large;
  Shell s("blanks");
  win32ui::MainWindow& w = s.Start();
  auto check = [&](const char* what) {
    SCOPED_TRACE(what);
    platform::GdiCanvas& canvas = *w.canvas();
    const int blank = canvas.GetTextExtent(" ").width;
    ASSERT_GT(blank, 1);
    const int room = blank - report::kBlankSlack;  // a blank, less a pixel of the glyphs' bearings
    const int width = w.reportWidth();
    EXPECT_EQ(canvas.deviceWidth(), width * w.dpi() / 96);
    report::ReportEngine& e = w.engine();
    int values = 0;
    for (int row = 1; row <= report::kReportRows; ++row) {
      const std::string_view label = report::StringTableEntry(report::text::kFirstLabel + row - 1);
      const report::CachedLine& first = e.column1.rows[static_cast<std::size_t>(row)];
      const report::CachedLine& second = e.column2.rows[static_cast<std::size_t>(row)];
      if (!label.empty() && !first.text.empty()) {
        ++values;
        EXPECT_GE(first.x, report::kLabelX + canvas.GetTextExtent(label).width + room)
            << "row " << row << ": " << label << first.text;
      }
      for (const report::CachedLine* line : {&first, &second})
        if (!line->text.empty())
          EXPECT_LE(line->x + line->extent.width + room, width) << "row " << row << ": " << line->text;
      if (!first.text.empty() && !second.text.empty())
        EXPECT_GE(second.x, first.x + first.extent.width + room) << "row " << row;
    }
    EXPECT_GE(values, 20);
    const std::string equinox = e.column2.rows[27].text;
    EXPECT_NE(equinox.find("September"), std::string::npos) << equinox;
  };
  check("live, 96 DPI");
  // Simulated mode in September (the longest month name on the phase rows).
  win32ui::SetDialogHook([](HWND__* dialog, int id) {
    if (id != IDD_SET_TIME) return;
    SetDlgItemTextW(dialog, IDC_YEAR, L"2028");
    SendDlgItemMessageW(dialog, IDC_MONTH, CB_SETCURSEL, 8, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_MONTH, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_MONTH)));
    SetDlgItemTextW(dialog, IDC_DAY, L"28");
    SetDlgItemTextW(dialog, IDC_HOUR, L"23");
    SetDlgItemTextW(dialog, IDC_MINUTE, L"58");
    SetDlgItemTextW(dialog, IDC_SECOND, L"0");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  s.Send(IDM_SET_TIME);
  win32ui::SetDialogHook(nullptr);
  ASSERT_FALSE(w.engine().display.running);
  EXPECT_NE(w.engine().column1.rows[27].text.find("UTC"), std::string::npos);
  check("simulated, 96 DPI");
  RECT suggested{0, 0, 2 * w.canvas()->deviceWidth(), 1000};
  SendMessageW(s.hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  Pump();
  ASSERT_EQ(w.dpi(), 192);
  check("simulated, 192 DPI");
  s.Send(IDM_RUN);
  check("live, 192 DPI");
}

// The picture's square has the window's background wherever the disc is
// not (no line of the photograph's sky along its top and bottom edges), as
// drawn at 96 and at 192 DPI.
TEST(Win32Window, ThePictureSquareOffTheDiscIsTheWindowsBlack) {
  const FakeWorkArea large;  // the report whole at 192 DPI
  Shell s("picture-edges");
  s.clock.Set(1695816000);  // 2023-09-27 12:00 UT, two days before the full moon
  win32ui::MainWindow& w = s.Start();
  auto check = [&](const char* what) {
    SCOPED_TRACE(what);
    platform::GdiCanvas& canvas = *w.canvas();
    const int k = w.dpi() / 96;
    const int left = w.engine().layout.pictureX * k, top = 10 * k, side = 58 * k;
    const std::uint32_t background = canvas.PixelAt(left - 1, top - 1);  // beside the square
    EXPECT_EQ(background, 0u);
    // The disc: radius 27 about (30, 28.5) of the square.
    const double cx = 30.0 * k, cy = 28.5 * k, outside = 28.0 * k;
    int off = 0, disc = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        const std::uint32_t pixel = canvas.PixelAt(left + x, top + y);
        if (dx * dx + dy * dy > outside * outside) off += pixel != background;
        else disc += (pixel & 0xff) > 60;
      }
    EXPECT_EQ(off, 0);           // off the disc: the background only
    EXPECT_GT(disc, 1500 * k * k);  // the lit part of the disc is there
  };
  check("96 DPI");
  RECT suggested{0, 0, 2 * w.canvas()->deviceWidth(), 1000};
  SendMessageW(s.hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  Pump();
  ASSERT_EQ(w.dpi(), 192);
  check("192 DPI");
}

// Rows 1 and 2 with the place's own clock named, at the widest dates of
// the faults seen (UTC-3:30 on 30 September 2026 at 23:59:59 UT, UTC+5:45
// and UTC+10 at the end of 30 September and 24 December), and Set Time to
// 30 December 10000, at 96 and 192 DPI: drawn with the window's font, rows
// 1 and 2 end a blank before the picture (none of its disc left of where
// the layout puts it), every row a blank before the right edge.
TEST(Win32Window, RowsBesideThePictureAndTheYear10000FitTheDrawnWindow) {
  const FakeWorkArea large;
  Shell s("picture");
  win32ui::MainWindow& w = s.Start();
  s.Send(shell::command::kPlaceClock);
  struct Case {
    long long unixSeconds;
    double setTimeJd;  // 0: live
    double zoneHours;  // west positive
    const char* label;
  };
  const Case cases[] = {
      {1790812799, 0, 3.5, "UTC-3:30"},
      {1790792099, 0, -5.75, "UTC+5:45"},
      {1798120799, 0, -10, "UTC+10"},
      {1798120799, astro::CalendarToJulian(10000, 11, 30, 12, 0, 0), -10, "UTC+10"},
  };
  report::PlaceClock clock = report::FixedClock(0);  // the engine's place clock while the test runs
  for (const int dpi : {96, 192}) {
    if (dpi != w.dpi()) {
      RECT suggested{0, 0, 2 * w.canvas()->deviceWidth(), 1000};
      SendMessageW(s.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
      Pump();
    }
    ASSERT_EQ(w.dpi(), dpi);
    platform::GdiCanvas& canvas = *w.canvas();
    const int blank = canvas.GetTextExtent(" ").width;
    const report::ReportLayout& layout = w.engine().layout;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.label << " at " << dpi << " DPI");
      clock = report::FixedClock(c.zoneHours);
      w.engine().placeClock = &clock;
      s.clock.Set(c.unixSeconds);
      if (c.setTimeJd != 0) {
        report::CommandSetTime(w.engine().display, c.setTimeJd);
      } else {
        report::CommandRun(w.engine().display);
      }
      w.engine().display.locationChanged = true;  // every row drawn anew
      w.Tick();
      EXPECT_NE(w.engine().column1.rows[2].text.find(c.label), std::string::npos) << w.engine().column1.rows[2].text;
      for (int row = 1; row <= report::kReportRows; ++row)
        for (const report::LineCache* cache : {&w.engine().column1, &w.engine().column2}) {
          const report::CachedLine& line = cache->rows[static_cast<std::size_t>(row)];
          if (line.text.empty()) continue;
          const int end = line.x + line.extent.width;
          EXPECT_LE(end + blank - report::kBlankSlack, w.reportWidth()) << line.text;
          if (row <= 2) EXPECT_LE(end + blank, layout.pictureX) << line.text;
        }
      if (c.setTimeJd != 0) {
        EXPECT_NE(w.engine().column2.rows[27].text.find("September 10000"), std::string::npos);
        EXPECT_NE(w.engine().column2.rows[28].text.find("December 10000"), std::string::npos);
      }
      // The disc in the square where the layout put it.
      const int scale = dpi / 96;
      int disc = 0;
      for (int y = 12 * scale; y < 66 * scale; ++y)
        for (int x = layout.pictureX * scale; x < (layout.pictureX + 58) * scale; ++x) disc += canvas.PixelAt(x, y) != 0;
      EXPECT_GT(disc, 1000 * scale * scale);
    }
  }
  w.engine().placeClock = nullptr;
}

TEST(Win32Window, ADpiChangeLaysTheWindowOutAtTheNewResolution) {
  const FakeWorkArea large({0, 0, 1600, 1100});  // room for the window at 192 DPI, but not at (40, 50)
  Shell s("dpi");
  win32ui::MainWindow& w = s.Start();
  const platform::FontMetrics before = w.canvas()->GetFontMetrics();
  const int width96 = w.canvas()->deviceWidth();
  RECT suggested{40, 50, 40 + 2 * width96, 50 + 1000};
  SendMessageW(s.hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  Pump();
  EXPECT_EQ(w.dpi(), 192);
  // The same grid in layout units, twice the pixels, at the suggested place.
  const platform::FontMetrics after = w.canvas()->GetFontMetrics();
  EXPECT_EQ(after.maxCharWidth, before.maxCharWidth);
  EXPECT_EQ(after.height + after.externalLeading, before.height + before.externalLeading);
  // Twice the pixels of the width measured at this resolution (the grid's,
  // or wider by the room the widest season row needs in this hinting).
  EXPECT_EQ(w.canvas()->deviceWidth(), 2 * w.reportWidth());
  EXPECT_GE(w.reportWidth(), 38 * after.maxCharWidth);
  EXPECT_GE(w.canvas()->deviceWidth(), 2 * 38 * before.maxCharWidth);
  EXPECT_LE(width96, 40 * before.maxCharWidth);  // a digit more for five-digit years
  RECT client{}, frame{};
  GetClientRect(s.hwnd(), &client);
  GetWindowRect(s.hwnd(), &frame);
  EXPECT_EQ(client.right, w.canvas()->deviceWidth());
  EXPECT_EQ(client.bottom, w.canvas()->deviceHeight());
  // At the suggested place, unless that leaves the window partly off the
  // work area: then moved wholly into it.
  const platform::WindowPosition expected =
      platform::PlaceInside({40, 50}, frame.right - frame.left, frame.bottom - frame.top, large.area);
  EXPECT_EQ(frame.left, expected.x);
  EXPECT_EQ(frame.top, expected.y);
  // Repainted in full: the first label's letters are there at the new scale.
  bool lit = false;
  for (int y = 0; y < 2 * (after.height + after.externalLeading) && !lit; ++y)
    for (int x = 0; x < 2 * 10 * after.maxCharWidth && !lit; ++x) lit = w.canvas()->PixelAt(x, y) != 0;
  EXPECT_TRUE(lit);
}

}  // namespace

// The report to assistive technology: the client object that
// AccessibleObjectFromWindow gets is a list of the 31 rows, named and valued
// as the rows' Copy Text lines; the keys move the focus row it reports.
TEST(Win32Accessibility, TheReportIsAListOfItsRows) {
  Shell s("accessible");
  win32ui::MainWindow& w = s.Start();
  static constexpr GUID kIidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
  IAccessible* list = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(s.hwnd(), static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                       reinterpret_cast<void**>(&list)),
            S_OK);
  ASSERT_NE(list, nullptr);
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role{};
  ASSERT_EQ(list->get_accRole(self, &role), S_OK);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_LIST);
  long count = 0;
  ASSERT_EQ(list->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 31);
  auto text = [](BSTR b) {
    std::wstring t = b != nullptr ? std::wstring(b, SysStringLen(b)) : std::wstring();
    SysFreeString(b);
    return t;
  };
  int named = 0;
  std::vector<long> separators;
  std::set<std::wstring> names;
  for (long row = 1; row <= 31; ++row) {
    VARIANT child{};
    child.vt = VT_I4;
    child.lVal = row;
    BSTR name = nullptr, value = nullptr;
    list->get_accName(child, &name);
    list->get_accValue(child, &value);
    const std::wstring n = text(name), v = text(value);
    ASSERT_EQ(list->get_accRole(child, &role), S_OK);
    std::string line = report::ReportRow(w.engine(), static_cast<int>(row)).line;
    line.erase(0, std::min(line.size(), line.find_first_not_of(' ')));
    line.erase(line.find_last_not_of(' ') + 1);
    // A blank row is a separator; the two position rows are named by their
    // bodies, the drawn "Azimuth" said after it; no two rows share a name.
    EXPECT_EQ(role.lVal, line.empty() ? ROLE_SYSTEM_SEPARATOR : ROLE_SYSTEM_LISTITEM) << row;
    if (line.empty()) separators.push_back(row);
    std::wstring rebuilt = v.empty() ? n : n + L" " + v;
    if (row == 11 || row == 15) {
      EXPECT_EQ(n, row == 11 ? L"Moon azimuth" : L"Sun azimuth");
      rebuilt = L"Azimuth " + v;
    }
    EXPECT_EQ(rebuilt, platform::CanvasWideText(line)) << row;
    if (!n.empty()) EXPECT_TRUE(names.insert(n).second) << row;
    if (!n.empty() && !v.empty()) ++named;
  }
  EXPECT_GE(named, 20);
  EXPECT_EQ(separators, (std::vector<long>{3, 9, 12, 17, 26, 29, 30, 31}));

  // The focus row moves with the keys; the list reports it as its selection.
  SetFocus(s.hwnd());
  for (const auto& [key, row] : std::vector<std::pair<WPARAM, long>>{{VK_DOWN, 2}, {VK_END, 31}, {VK_DOWN, 31}, {VK_HOME, 1}, {VK_UP, 1}, {VK_DOWN, 2}}) {
    SendMessageW(s.hwnd(), WM_KEYDOWN, key, 0);
    EXPECT_EQ(w.reportFocus().row(), row);
    VARIANT selected{};
    ASSERT_EQ(list->get_accSelection(&selected), S_OK);
    EXPECT_EQ(selected.lVal, row);
  }
  list->Release();
}

// A dialog field's name as assistive technology reads it: the system's
// client object, which takes an edit's from the label just before it (the
// mnemonic mark left out); the lists answer with names of their own.
std::wstring FieldName(HWND dialog, int id) {
  static constexpr GUID kIidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
  IAccessible* field = nullptr;
  if (AccessibleObjectFromWindow(GetDlgItem(dialog, id), static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                 reinterpret_cast<void**>(&field)) != S_OK)
    return L"(none)";
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr, description = nullptr;
  field->get_accName(self, &name);
  field->get_accDescription(self, &description);
  std::wstring out = name != nullptr ? std::wstring(name, SysStringLen(name)) : std::wstring();
  // What a number field accepts follows its name after " | ".
  if (description != nullptr && SysStringLen(description) > 0)
    out += L" | " + std::wstring(description, SysStringLen(description));
  SysFreeString(name);
  SysFreeString(description);
  field->Release();
  return out;
}

TEST(Win32Accessibility, DialogFieldsAreNamedByTheirLabels) {
  Shell s("fieldnames");
  s.Start();
  static std::vector<std::pair<int, std::wstring>> seen;
  seen.clear();
  win32ui::SetDialogHook([](HWND__* dialog, int id) {
    std::vector<int> ids;
    if (id == IDD_SET_TIME) ids = {IDC_YEAR, IDC_MONTH, IDC_DAY, IDC_HOUR, IDC_MINUTE, IDC_SECOND};
    if (id == IDD_SELECT_LOCATION)
      ids = {IDC_CITY_LIST, IDC_PLACE_NAME, IDC_LATITUDE, IDC_LATITUDE_SIDE, IDC_LONGITUDE, IDC_LONGITUDE_SIDE,
             IDC_DECLINATION, IDC_DECLINATION_SIDE, IDC_HEIGHT, IDC_ZONE_LIST};
    if (id == IDD_REMINDERS) ids = {IDC_REM_EVENING_TIME};
    if (id == IDD_EXPORT_CALENDAR) ids = {IDC_CAL_YEAR};
    for (int field : ids) seen.emplace_back(field, FieldName(dialog, field));
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  s.Send(IDM_SET_TIME);
  s.Send(IDM_SET_LOCATION);
  s.Send(IDM_REMINDERS);
  s.Send(IDM_EXPORT_CALENDAR);
  win32ui::SetDialogHook(nullptr);
  const std::vector<std::pair<int, std::wstring>> expected = {
      {IDC_YEAR, L"Year"}, {IDC_MONTH, L"Month"}, {IDC_DAY, L"Day"}, {IDC_HOUR, L"Hour"},
      {IDC_MINUTE, L"Minute"}, {IDC_SECOND, L"Second"},
      {IDC_CITY_LIST, L"City"}, {IDC_PLACE_NAME, L"Name of the place:"},
      {IDC_LATITUDE, L"Latitude: | " + win32ui::Widen(location::FieldHint(location::DialogField::Latitude))},
      {IDC_LATITUDE_SIDE, L"Latitude north or south"}, {IDC_LONGITUDE, L"Longitude: | " + win32ui::Widen(location::FieldHint(location::DialogField::Longitude))},
      {IDC_LONGITUDE_SIDE, L"Longitude east or west"}, {IDC_DECLINATION, L"Magnetic declination: | " + win32ui::Widen(location::FieldHint(location::DialogField::Declination))},
      {IDC_DECLINATION_SIDE, L"Magnetic declination east or west"}, {IDC_HEIGHT, L"Observer\u2019s Height: | " + win32ui::Widen(location::FieldHint(location::DialogField::Height))},
      {IDC_ZONE_LIST, L"Time zone"},
      // Fields after a radio button's label, which names no field.
      {IDC_REM_EVENING_TIME, win32ui::Widen(shell::kEveningFieldName) + L" | " + win32ui::Widen(shell::kEveningHint)},
      {IDC_CAL_YEAR, L"Year"}};
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].second, expected[i].second) << seen[i].first;
  }
}

// "&Options" after "&File": "&High Contrast Colours" follows the system's
// high-contrast setting until the user chooses, and the choice is kept.
TEST(Win32Accessibility, HighContrastColoursIsAnOptionKeptInTheRegistry) {
  Shell s("contrast");
  win32ui::MainWindow& w = s.Start();
  wchar_t text[64] = {};
  GetMenuStringW(GetMenu(s.hwnd()), 1, text, 64, MF_BYPOSITION);
  EXPECT_STREQ(text, L"&Options");
  EXPECT_EQ(s.MenuText(IDM_HIGH_CONTRAST), L"&High Contrast Colours");
  HIGHCONTRASTW hc{};
  hc.cbSize = sizeof hc;
  SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0);
  const bool system = (hc.dwFlags & HCF_HIGHCONTRASTON) != 0;
  EXPECT_EQ(w.engine().display.highContrast, system);
  auto checked = [&] {
    return (GetMenuState(GetMenu(s.hwnd()), IDM_HIGH_CONTRAST, MF_BYCOMMAND) & MF_CHECKED) != 0;
  };
  EXPECT_EQ(checked(), system);
  s.Send(IDM_HIGH_CONTRAST);
  EXPECT_EQ(w.engine().display.highContrast, !system);
  EXPECT_EQ(checked(), !system);
  EXPECT_EQ(s.key.Read("highcontrast"), std::vector<BYTE>{static_cast<BYTE>(system ? 0 : 1)});
}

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

  win32ui::MainWindow again(win32ui::ShellServices{s.clock, s.zone, s.alerts, s.store, &s.login, false, {}});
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

std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(h));
    GlobalUnlock(h);
  }
  CloseClipboard();
  return text;
}

// "Comi&ng Up..." opens the window from the File menu and from the tray
// menu; Copy puts the list's text on the clipboard; Esc closes it.
TEST(Win32Window, ComingUpOpensFromBothMenusAndCopiesItsText) {
  Shell s("comingup", true);
  win32ui::MainWindow& w = s.Start();
  ASSERT_NE(GetMenuState(GetSubMenu(GetMenu(s.hwnd()), 0), IDM_COMING_UP, MF_BYCOMMAND), static_cast<UINT>(-1));
  ASSERT_NE(GetMenuState(w.trayPopup(), IDM_COMING_UP, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(w.comingUpWindow(), nullptr);
  for (const bool fromTray : {false, true}) {
    SCOPED_TRACE(fromTray);
    if (fromTray) {
      // The tray menu's item, chosen (the menu closed by a timer, then the
      // command it would send).
      SetTimer(nullptr, 0, 10, CloseTheMenu);
      SendMessageW(s.hwnd(), win32ui::kTrayMessage, 0, MAKELPARAM(WM_CONTEXTMENU, win32ui::kTrayIconId));
    }
    s.Send(IDM_COMING_UP);
    HWND window = w.comingUpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(w.desktop().ComingUpOpen());
    // Owned by the main window (so always in front of it, kept on top with
    // it), opened at the top on the next event: the second time too, after
    // the first was scrolled and another row chosen.
    EXPECT_EQ(GetWindow(window, GW_OWNER), s.hwnd());
    EXPECT_EQ(ListView_GetTopIndex(GetDlgItem(window, IDC_COMING_LIST)), 0);
    EXPECT_EQ(ListView_GetNextItem(GetDlgItem(window, IDC_COMING_LIST), -1, LVNI_SELECTED), 0);
    // Its Export Calendar... is owned by it.
    HWND exportOwner = nullptr;
    static HWND* ownerSeen = nullptr;
    ownerSeen = &exportOwner;
    win32ui::SetDialogHook([](HWND__* dialog, int id) {
      if (id != IDD_EXPORT_CALENDAR) return;
      *ownerSeen = GetWindow(dialog, GW_OWNER);
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    SendDlgItemMessageW(window, IDC_COMING_EXPORT, BM_CLICK, 0, 0);
    Pump();
    win32ui::SetDialogHook(nullptr);
    EXPECT_EQ(exportOwner, window);
    // Twelve months: at least the 12 full and 12 new moons and the 4 seasons.
    const int rows = static_cast<int>(SendDlgItemMessageW(window, IDC_COMING_LIST, LVM_GETITEMCOUNT, 0, 0));
    EXPECT_GE(rows, 28);
    EXPECT_EQ(rows, static_cast<int>(w.desktop().comingUp().items.size()));
    // Each row's cells: when, event, in, details, seen here.
    for (int row : {0, rows - 1}) {
      const shell::ComingUpItem& item = w.desktop().comingUp().items[static_cast<std::size_t>(row)];
      const std::string* cells[] = {&item.when, &item.name, &item.in, &item.details, &item.localTimes};
      for (int column = 0; column < 5; ++column) {
        wchar_t text[256] = {};
        LVITEMW cell{};
        cell.iSubItem = column;
        cell.pszText = text;
        cell.cchTextMax = 256;
        SendDlgItemMessageW(window, IDC_COMING_LIST, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                            reinterpret_cast<LPARAM>(&cell));
        EXPECT_EQ(win32ui::Narrow(text), *cells[column]) << row << "," << column;
      }
    }

    // Filled again (a new minute): the same row at the top, the same row chosen.
    HWND list = GetDlgItem(window, IDC_COMING_LIST);
    ListView_EnsureVisible(list, rows - 1, FALSE);
    ListView_EnsureVisible(list, 10, FALSE);
    ListView_SetItemState(list, 12, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    const int top = ListView_GetTopIndex(list);
    ASSERT_GT(top, 0);
    w.RefreshComingUp(w.desktop().comingUp());
    EXPECT_EQ(ListView_GetTopIndex(list), top);
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 12);
    // The first event passed and left: the chosen one stays chosen, a row up.
    shell::ComingUpList later = w.desktop().comingUp();
    later.items.erase(later.items.begin());
    w.RefreshComingUp(later);
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 11);
    w.RefreshComingUp(w.desktop().comingUp());
    EXPECT_TRUE(IsWindowVisible(window));

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    SendDlgItemMessageW(window, IDC_COMING_COPY, BM_CLICK, 0, 0);
    const std::string copied = win32ui::Narrow(ClipboardText());
    std::string expected;
    for (const char c : shell::ComingUpText(w.engine().observer, w.desktop().placeClock(), w.desktop().comingUp())) {
      if (c == '\n') expected += '\r';
      expected += c;
    }
    EXPECT_EQ(copied, expected);
    EXPECT_NE(copied.find("Full moon"), std::string::npos);

    // Esc, as the message loop hands it to the window.
    MSG esc{GetDlgItem(window, IDC_COMING_LIST), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    IsDialogMessageW(window, &esc);
    Pump();
    EXPECT_EQ(w.comingUpWindow(), nullptr);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(w.desktop().ComingUpOpen());
  }
}

// At 192 DPI on a 1024 x 768 screen (a task bar's 30 pixels off its work
// area) the report at twice the size would not fit (1140 x 968 pixels of
// frame): it is drawn at the largest scale that does, labels, values and
// picture with it, and Coming Up is made no larger than the work area and
// can still be resized within it.
TEST(Win32Window, AtTwiceTheDpiOnASmallScreenBothWindowsFitTheWorkArea) {
  const platform::ScreenRect small{0, 0, 1024, 738};
  const FakeWorkArea fake(small);
  Shell s("smallscreen");
  win32ui::MainWindow& w = s.Start();
  RECT suggested{0, 0, 1140, 968};
  SendMessageW(s.hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  Pump();
  ASSERT_EQ(w.dpi(), 192);
  auto inside = [&](HWND hwnd, const char* what) {
    SCOPED_TRACE(what);
    RECT frame{};
    GetWindowRect(hwnd, &frame);
    EXPECT_GE(frame.left, small.x);
    EXPECT_GE(frame.top, small.y);
    EXPECT_LE(frame.right, small.x + small.width);
    EXPECT_LE(frame.bottom, small.y + small.height);
  };
  inside(s.hwnd(), "the main window");
  EXPECT_LT(w.reportScale(), 2.0);
  EXPECT_GT(w.reportScale(), 1.0);
  // The whole report at that scale: its surface the layout's size times the
  // scale, every row's text inside it, the last row painted.
  platform::GdiCanvas& canvas = *w.canvas();
  EXPECT_NEAR(canvas.deviceWidth(), w.reportWidth() * w.reportScale(), 1.0);
  EXPECT_NEAR(canvas.deviceHeight(), w.reportHeight() * w.reportScale(), 1.0);
  RECT client{};
  GetClientRect(s.hwnd(), &client);
  EXPECT_EQ(client.right, canvas.deviceWidth());
  EXPECT_EQ(client.bottom, canvas.deviceHeight());
  const int room = canvas.GetTextExtent(" ").width - report::kBlankSlack;
  for (int row = 1; row <= report::kReportRows; ++row)
    for (const report::LineCache* cache : {&w.engine().column1, &w.engine().column2}) {
      const report::CachedLine& line = cache->rows[static_cast<std::size_t>(row)];
      if (!line.text.empty()) EXPECT_LE(line.x + line.extent.width + room, w.reportWidth()) << line.text;
    }
  EXPECT_FALSE(w.engine().column1.rows[28].text.empty());
  // Whole device pixels to a row, and the rows where assistive technology
  // is told they are: row 31 the last line of the client area.
  EXPECT_EQ(31 * w.deviceLineHeight(), canvas.deviceHeight());
  EXPECT_DOUBLE_EQ(w.deviceLineHeight(), w.lineHeight() * w.reportScale());
  static constexpr GUID kIidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
  IAccessible* rowsObject = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(s.hwnd(), static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                       reinterpret_cast<void**>(&rowsObject)),
            S_OK);
  VARIANT last{};
  last.vt = VT_I4;
  last.lVal = report::kReportRows;
  long ax = 0, ay = 0, aw = 0, ah = 0;
  ASSERT_EQ(rowsObject->accLocation(&ax, &ay, &aw, &ah, last), S_OK);
  POINT origin{0, 0};
  ClientToScreen(s.hwnd(), &origin);
  EXPECT_EQ(ay - origin.y + ah, canvas.deviceHeight());
  EXPECT_EQ(ah, w.deviceLineHeight());
  rowsObject->Release();
  bool lit = false;
  const int lastRow = static_cast<int>((report::kReportRows - 4) * w.lineHeight() * w.reportScale());
  for (int y = lastRow; y < canvas.deviceHeight() && !lit; ++y)
    for (int x = 0; x < canvas.deviceWidth() / 2 && !lit; ++x) lit = canvas.PixelAt(x, y) != 0;
  EXPECT_TRUE(lit);

  s.Send(IDM_COMING_UP);
  ASSERT_NE(w.comingUpWindow(), nullptr);
  inside(w.comingUpWindow(), "Coming Up");
  EXPECT_NE(GetWindowLongPtrW(w.comingUpWindow(), GWL_STYLE) & WS_THICKFRAME, 0);
  MINMAXINFO limits{};
  SendMessageW(w.comingUpWindow(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_LE(limits.ptMaxTrackSize.x, small.width);
  EXPECT_LE(limits.ptMaxTrackSize.y, small.height);
  EXPECT_LT(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
  EXPECT_LT(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);
}

// Coming Up has the program's icon and is resizable and maximisable; its
// columns fit the list at every width (no sideways scroll), the chosen
// row's details stand whole in the pane under it and in the row's tip, and
// its size is kept in the settings for the next opening.
TEST(Win32Window, ComingUpIsResizableWithItsSizeKeptAndItsColumnsFitted) {
  Shell s("comingupsize");
  win32ui::MainWindow& w = s.Start();
  s.Send(IDM_COMING_UP);
  HWND window = w.comingUpWindow();
  ASSERT_NE(window, nullptr);
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  EXPECT_NE(style & WS_THICKFRAME, 0);
  EXPECT_NE(style & WS_MAXIMIZEBOX, 0);
  EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_SMALL, 0), 0);
  EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_BIG, 0), 0);
  HWND list = GetDlgItem(window, IDC_COMING_LIST);
  auto columnsFit = [&](const char* what) {
    SCOPED_TRACE(what);
    RECT client{};
    GetClientRect(list, &client);
    int sum = 0;
    for (int c = 0; c < 5; ++c) {
      const int width = ListView_GetColumnWidth(list, c);
      EXPECT_GT(width, 0) << c;
      sum += width;
    }
    EXPECT_LE(sum, client.right);
    EXPECT_EQ(GetWindowLongPtrW(list, GWL_STYLE) & WS_HSCROLL, 0);
  };
  columnsFit("as opened");
  // As opened, When, Event and In are as wide as their widest texts (the
  // list's own measure of each cell's wide text).
  const int rowCount = ListView_GetItemCount(list);
  ASSERT_GT(rowCount, 0);
  for (int c = 0; c < 3; ++c) {
    int widest = 0;
    for (int row = 0; row < rowCount; ++row) {
      wchar_t text[256] = {};
      LVITEMW item{};
      item.iSubItem = c;
      item.pszText = text;
      item.cchTextMax = 256;
      SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
      widest = std::max(widest, static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text))));
    }
    EXPECT_GT(widest, 50) << c;
    EXPECT_GE(ListView_GetColumnWidth(list, c), widest) << c;
  }
  MINMAXINFO limits{};
  SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  ASSERT_GT(limits.ptMinTrackSize.x, 0);
  SetWindowPos(window, nullptr, 0, 0, limits.ptMinTrackSize.x, limits.ptMinTrackSize.y, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  columnsFit("at its smallest");
  // Laid out again at that size: every control inside the client area, the
  // heading, list, pane and buttons one under the other, none over another.
  RECT client{};
  GetClientRect(window, &client);
  auto at = [&](int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(window, id), &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_GE(r.left, 0) << id;
    EXPECT_GE(r.top, 0) << id;
    EXPECT_LE(r.right, client.right) << id;
    EXPECT_LE(r.bottom, client.bottom) << id;
    EXPECT_GT(r.bottom - r.top, 0) << id;
    return r;
  };
  const RECT heading = at(IDC_COMING_HEADER), rows = at(IDC_COMING_LIST), paneRect = at(IDC_COMING_DETAILS);
  const RECT copy = at(IDC_COMING_COPY), exportButton = at(IDC_COMING_EXPORT), close = at(IDCANCEL);
  EXPECT_LE(heading.bottom, rows.top);
  EXPECT_LE(rows.bottom, paneRect.top);
  EXPECT_LE(paneRect.bottom, copy.top);
  EXPECT_LE(copy.right, exportButton.left);
  EXPECT_LE(exportButton.right, close.left);
  EXPECT_EQ(copy.top, close.top);

  // The longest details (an eclipse's), whole in the pane and the tip.
  const shell::ComingUpList& items = w.desktop().comingUp();
  std::size_t longest = 0;
  for (std::size_t i = 0; i < items.items.size(); ++i)
    if (items.items[i].details.size() > items.items[longest].details.size()) longest = i;
  std::wstring whole;
  for (const wchar_t c : win32ui::Widen(shell::ComingUpDetails(items.items[longest]))) {
    if (c == L'\n') whole += L'\r';
    whole += c;
  }
  ASSERT_NE(whole.find(win32ui::Widen(items.items[longest].details)), std::wstring::npos);
  ListView_SetItemState(list, static_cast<int>(longest), LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
  Pump();
  wchar_t pane[1024] = {};
  GetDlgItemTextW(window, IDC_COMING_DETAILS, pane, 1024);
  EXPECT_EQ(std::wstring(pane), whole);
  wchar_t tipText[1024] = {};
  NMLVGETINFOTIPW tip{};
  tip.hdr.hwndFrom = list;
  tip.hdr.idFrom = IDC_COMING_LIST;
  tip.hdr.code = LVN_GETINFOTIPW;
  tip.pszText = tipText;
  tip.cchTextMax = 1024;
  tip.iItem = static_cast<int>(longest);
  SendMessageW(window, WM_NOTIFY, IDC_COMING_LIST, reinterpret_cast<LPARAM>(&tip));
  EXPECT_EQ(std::wstring(tipText), whole);

  // A size of the user's, kept through closing and opening again.
  const int width = limits.ptMinTrackSize.x + 50, height = limits.ptMinTrackSize.y + 40;
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
  Pump();
  ASSERT_EQ(w.comingUpWindow(), nullptr);
  EXPECT_EQ(s.key.Int("comingupsize", 0), width * 96 / w.dpi());
  EXPECT_EQ(s.key.Int("comingupsize", 4), height * 96 / w.dpi());
  s.Send(IDM_COMING_UP);
  ASSERT_NE(w.comingUpWindow(), nullptr);
  RECT again{};
  GetWindowRect(w.comingUpWindow(), &again);
  EXPECT_EQ(again.right - again.left, width);
  EXPECT_EQ(again.bottom - again.top, height);
  list = GetDlgItem(w.comingUpWindow(), IDC_COMING_LIST);
  columnsFit("opened again");
}

// "Re&minders...": the choices of the dialog's OK are stored; its last
// line says when nothing here can show a reminder; a time that is not one
// keeps it open.
TEST(Win32Window, RemindersOkStoresTheSettings) {
  Shell s("reminders");
  win32ui::MainWindow& w = s.Start();
  std::wstring note, noteAfterBadTime;
  bool eveningEnabledBefore = true;
  const auto line = [](HWND__* dialog) {
    wchar_t text[128] = {};
    GetDlgItemTextW(dialog, IDC_REM_NOTE, text, 128);
    return std::wstring(text);
  };
  win32ui::SetDialogHook([&](HWND__* dialog, int id) {
    if (id != IDD_REMINDERS) return;
    wchar_t text[128] = {};
    GetDlgItemTextW(dialog, IDC_REM_NOTE, text, 128);
    note = text;
    eveningEnabledBefore = IsWindowEnabled(GetDlgItem(dialog, IDC_REM_EVENING_TIME)) != FALSE;
    SendDlgItemMessageW(dialog, IDC_REM_FULL, BM_CLICK, 0, 0);
    SendDlgItemMessageW(dialog, IDC_REM_ECLIPSE, BM_CLICK, 0, 0);
    SendDlgItemMessageW(dialog, IDC_REM_EVENING, BM_CLICK, 0, 0);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_REM_EVENING_TIME)));
    SetDlgItemTextW(dialog, IDC_REM_EVENING_TIME, L"25:00");
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    noteAfterBadTime = line(dialog);
    // The problem stays while the time is still none and goes as soon as
    // it is one or another choice is made, before any OK.
    SetDlgItemTextW(dialog, IDC_REM_EVENING_TIME, L"21:3");
    EXPECT_EQ(line(dialog), noteAfterBadTime);
    SetDlgItemTextW(dialog, IDC_REM_EVENING_TIME, L"21:30");
    EXPECT_EQ(line(dialog), note);
    SetDlgItemTextW(dialog, IDC_REM_EVENING_TIME, L"2");
    EXPECT_EQ(line(dialog), note);  // typing brings none up
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(line(dialog), noteAfterBadTime);
    SendDlgItemMessageW(dialog, IDC_REM_DAY, BM_CLICK, 0, 0);
    EXPECT_EQ(line(dialog), note);
    SendDlgItemMessageW(dialog, IDC_REM_EVENING, BM_CLICK, 0, 0);
    SetDlgItemTextW(dialog, IDC_REM_EVENING_TIME, L"21:30");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  s.Send(IDM_REMINDERS);
  win32ui::SetDialogHook(nullptr);
  EXPECT_EQ(win32ui::Narrow(note), shell::ChannelNote(shell::NotificationChannel::None));
  EXPECT_FALSE(eveningEnabledBefore);
  EXPECT_NE(noteAfterBadTime, note);  // the time's problem was shown
  shell::ReminderSettings expected;
  expected.kinds = shell::kRemindFullMoon | shell::kRemindEclipse;
  expected.lead = shell::ReminderLead::EveningBefore;
  expected.eveningMinutes = 21 * 60 + 30;
  EXPECT_EQ(s.key.Read("reminders"), shell::EncodeReminderSettings(expected));
  EXPECT_EQ(w.desktop().reminders(), expected);

  // Cancel keeps them.
  win32ui::SetDialogHook([](HWND__* dialog, int) {
    SendDlgItemMessageW(dialog, IDC_REM_NEW, BM_CLICK, 0, 0);
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  s.Send(IDM_REMINDERS);
  win32ui::SetDialogHook(nullptr);
  EXPECT_EQ(s.key.Read("reminders"), shell::EncodeReminderSettings(expected));
}

}  // namespace

namespace {

std::vector<NOTIFYICONDATAW> g_balloons;
int RecordNotifyIcon(unsigned long message, NOTIFYICONDATAW* data) {
  if (message == NIM_MODIFY && (data->uFlags & NIF_INFO) != 0) g_balloons.push_back(*data);
  return TRUE;  // the icon is taken (a notification area under the seam)
}

// A full moon's reminder, due a minute ago on the (fake) live clock,
// reaches the icon's balloon once, with the event's name as its title and
// its local time and place as its text.
TEST(Win32Window, ADueReminderIsTheTrayIconsBalloon) {
  const win32ui::NotifyIconCall saved = win32ui::notifyIconCall;
  win32ui::notifyIconCall = RecordNotifyIcon;
  g_balloons.clear();
  {
    Shell s("balloon", true);
    win32ui::MainWindow& w = s.Start();
    ASSERT_TRUE(w.trayIconShown());
    win32ui::SetDialogHook([](HWND__* dialog, int id) {
      if (id != IDD_REMINDERS) return;
      wchar_t note[128] = {};
      GetDlgItemTextW(dialog, IDC_REM_NOTE, note, 128);
      EXPECT_EQ(win32ui::Narrow(note), shell::ChannelNote(shell::NotificationChannel::Desktop));
      SendDlgItemMessageW(dialog, IDC_REM_FULL, BM_CLICK, 0, 0);
      SendDlgItemMessageW(dialog, IDC_REM_AT_EVENT, BM_CLICK, 0, 0);
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    s.Send(IDM_REMINDERS);
    win32ui::SetDialogHook(nullptr);
    w.Tick();
    EXPECT_TRUE(g_balloons.empty());  // the next full moon is days away

    const double now = astro::CalendarToJulian(2023, 7, 14, 8, 0, 0);  // the fake clock
    const report::SkyEntry* full = nullptr;
    const std::vector<report::SkyEntry> events = shell::ReminderEvents(now, w.engine().observer);
    for (const report::SkyEntry& e : events)
      if (full == nullptr && e.jd > now && shell::Reminds(e, shell::kRemindFullMoon)) full = &e;
    ASSERT_NE(full, nullptr);
    const long long at = static_cast<long long>((full->jd - 2440587.5) * 86400.0) + 60;
    s.clock.Set(at);
    w.Tick();
    ASSERT_EQ(g_balloons.size(), 1u);
    const shell::ComingUpItem item = shell::DescribeEntry(*full, full->jd + 60.0 / 86400, w.desktop().placeClock());
    EXPECT_EQ(win32ui::Narrow(g_balloons[0].szInfoTitle), item.name);
    EXPECT_NE(item.name.find("Full moon"), std::string::npos);
    const std::string text = win32ui::Narrow(g_balloons[0].szInfo);
    EXPECT_EQ(text.rfind(item.when + " at " + w.engine().observer.name, 0), 0u) << text;
    EXPECT_EQ(g_balloons[0].hWnd, s.hwnd());

    // Once: the next ticks, and a restart at the same instant, show nothing more.
    s.clock.Advance(60);
    w.Tick();
    EXPECT_EQ(g_balloons.size(), 1u);
    s.Send(IDM_EXIT);
    win32ui::MainWindow again(win32ui::ShellServices{s.clock, s.zone, s.alerts, s.store, &s.login, true, {}, {}});
    ASSERT_TRUE(again.Create(GetModuleHandleW(nullptr)));
    again.Start();
    again.Tick();
    EXPECT_EQ(g_balloons.size(), 1u);
  }
  win32ui::notifyIconCall = saved;
}

}  // namespace

namespace {

HICON g_lastTrayIcon = nullptr;
int RecordTrayIcon(unsigned long message, NOTIFYICONDATAW* data) {
  if ((message == NIM_ADD || message == NIM_MODIFY) && (data->uFlags & NIF_ICON) != 0) g_lastTrayIcon = data->hIcon;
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
      for (const wchar_t* k = L"Sydney"; *k != 0; ++k) SendDlgItemMessageW(dialog, IDC_CITY_LIST, WM_CHAR, *k, 0);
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
    EXPECT_NE(win32ui::PhaseIcon(w.trayIconIndex(), size, true), win32ui::PhaseIcon(w.trayIconIndex(), size, false));

    s.Send(IDM_PLACE_CLOCK);
    s.Send(IDM_MOON_AS_SEEN);
    const auto [againRow, againTip] = shown();
    EXPECT_EQ(againRow, plainRow);
    EXPECT_EQ(againTip, plainTip);
    EXPECT_EQ(g_lastTrayIcon, win32ui::PhaseIcon(w.trayIconIndex(), size, false));
  }
  win32ui::notifyIconCall = saved;
}

}  // namespace
