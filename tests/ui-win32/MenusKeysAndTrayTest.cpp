// The menu commands by their ids, the menus and keys as the shell's model has
// them, and the notification-area icon's clicks and keys.

#include "tests/ui-win32/Win32WindowFixture.h"

namespace {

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
  const std::vector<int> steps[] = {{},
                                    {IDM_FAST_FORWARD},
                                    {IDM_PAUSE},
                                    {IDM_RUN},
                                    {IDM_SUPERFAST},
                                    {IDM_START_AT_LOGIN},
                                    {IDM_PLACE_CLOCK, IDM_MOON_AS_SEEN, IDM_HIGH_CONTRAST}};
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

// The tray icon from the keyboard (version-4 callbacks): Enter or Space on
// it (NIN_KEYSELECT) opens and never puts away, the context key
// (WM_CONTEXTMENU) opens the tray menu at the anchor the shell gives, and
// the NIN_SELECT that follows a click changes nothing the click did.
TEST(Win32Window, TheTrayIconAnswersTheKeyboard) {
  Shell s("traykeys", true);
  win32ui::MainWindow& w = s.Start();
  auto tray = [&](UINT event, int x = 0, int y = 0) {
    SendMessageW(s.hwnd(), win32ui::kTrayMessage, MAKEWPARAM(x, y),
                 MAKELPARAM(event, win32ui::kTrayIconId));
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

}  // namespace
