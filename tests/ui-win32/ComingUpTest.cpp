// The Coming Up window: opened from both menus, its copy, its size at twice the
// DPI and its resizing, columns and kept size.

#include "tests/ui-win32/Win32WindowFixture.h"

namespace {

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
  ASSERT_NE(GetMenuState(GetSubMenu(GetMenu(s.hwnd()), 0), IDM_COMING_UP, MF_BYCOMMAND),
            static_cast<UINT>(-1));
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
    const int rows =
        static_cast<int>(SendDlgItemMessageW(window, IDC_COMING_LIST, LVM_GETITEMCOUNT, 0, 0));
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
    for (const char c :
         shell::ComingUpText(w.engine().observer, w.desktop().placeClock(), w.desktop().comingUp())) {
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
      if (!line.text.empty()) {
        EXPECT_LE(line.x + line.extent.width + room, w.reportWidth()) << line.text;
      }
    }
  EXPECT_FALSE(w.engine().column1.rows[28].text.empty());
  // Whole device pixels to a row, and the rows where assistive technology
  // is told they are: row 31 the last line of the client area.
  EXPECT_EQ(31 * w.deviceLineHeight(), canvas.deviceHeight());
  EXPECT_DOUBLE_EQ(w.deviceLineHeight(), w.lineHeight() * w.reportScale());
  static constexpr GUID kIidAccessible = {0x618736e0,
                                          0x3c3d,
                                          0x11cf,
                                          {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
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
      widest = std::max(widest, static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0,
                                                              reinterpret_cast<LPARAM>(text))));
    }
    EXPECT_GT(widest, 50) << c;
    EXPECT_GE(ListView_GetColumnWidth(list, c), widest) << c;
  }
  MINMAXINFO limits{};
  SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  ASSERT_GT(limits.ptMinTrackSize.x, 0);
  SetWindowPos(window, nullptr, 0, 0, limits.ptMinTrackSize.x, limits.ptMinTrackSize.y,
               SWP_NOMOVE | SWP_NOZORDER);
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
  const RECT heading = at(IDC_COMING_HEADER), rows = at(IDC_COMING_LIST),
             paneRect = at(IDC_COMING_DETAILS);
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
  ListView_SetItemState(list, static_cast<int>(longest), LVIS_FOCUSED | LVIS_SELECTED,
                        LVIS_FOCUSED | LVIS_SELECTED);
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

}  // namespace
