// The dialogs over the window: where they open, their captions and focus, and
// what Select Location and Set Time do with what is typed (the registry values
// written at a dialog's OK).

#include "tests/ui-win32/Win32WindowFixture.h"

namespace {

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
    EXPECT_EQ(w.engine().observer.name,
              std::wstring(typed) == L"Tokyo" ? "Tokyo, Japan" : "Montreal, QC");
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

}  // namespace
