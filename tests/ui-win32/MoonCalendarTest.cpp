// The Moon Calendar window on Windows: opened from both menus, owned by the
// main window; the grid's keys move the chosen day and month, Enter goes to
// the day (simulated mode at the date's local noon); Copy, the week start
// and the frame kept in the settings; the poster written; each day an
// accessible item named by its date and valued by its phase text.

#include "tests/ui-win32/Win32WindowFixture.h"

namespace {

namespace control = win32ui::calendar_control;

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

void Key(HWND to, WPARAM key) {
  SendMessageW(to, WM_KEYDOWN, key, 0);
  Pump();
}

TEST(Win32MoonCalendar, KeysMoveTheDayAndMonthAndEnterGoesToTheDay) {
  Shell s("calendar-keys", true);
  win32ui::MainWindow& w = s.Start();
  ASSERT_NE(GetMenuState(GetSubMenu(GetMenu(s.hwnd()), 0), shell::command::kMoonCalendar, MF_BYCOMMAND),
            static_cast<UINT>(-1));
  ASSERT_NE(GetMenuState(w.trayPopup(), shell::command::kMoonCalendar, MF_BYCOMMAND),
            static_cast<UINT>(-1));
  s.Send(shell::command::kMoonCalendar);
  win32ui::MoonCalendarWindow& cal = w.moonCalendar();
  ASSERT_NE(cal.hwnd(), nullptr);
  EXPECT_TRUE(IsWindowVisible(cal.hwnd()));
  EXPECT_EQ(GetWindow(cal.hwnd(), GW_OWNER), s.hwnd());
  EXPECT_TRUE(w.desktop().MoonCalendarOpen());
  shell::MoonCalendar& m = *cal.calendar();
  // The month of the shown instant (14 August 2023), that date chosen.
  EXPECT_EQ(m.month().year, 2023);
  EXPECT_EQ(m.month().month, 8);
  const int first = m.chosen().day;
  Key(cal.grid(), VK_RIGHT);
  EXPECT_EQ(m.chosen().day, first + 1);
  Key(cal.grid(), VK_DOWN);
  EXPECT_EQ(m.chosen().day, first + 8);
  Key(cal.grid(), VK_NEXT);
  EXPECT_EQ(m.month().month, 9);
  EXPECT_EQ(m.chosen().day, first + 8);
  Key(cal.grid(), VK_PRIOR);
  Key(cal.grid(), VK_PRIOR);
  EXPECT_EQ(m.month().month, 7);
  // The month and year fields follow.
  EXPECT_EQ(SendDlgItemMessageW(cal.hwnd(), control::kMonth, CB_GETCURSEL, 0, 0), 6);
  EXPECT_EQ(GetDlgItemInt(cal.hwnd(), control::kYear, nullptr, FALSE), 2023u);
  Key(cal.grid(), VK_HOME);
  EXPECT_EQ(m.month().month, 8);
  EXPECT_EQ(m.chosen().day, first);
  // The buttons say the same.
  SendDlgItemMessageW(cal.hwnd(), control::kNext, BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(m.month().month, 9);

  // Enter: the main window at the chosen date's local noon, stopped.
  Key(cal.grid(), VK_RETURN);
  EXPECT_FALSE(w.engine().display.running);
  EXPECT_EQ(w.engine().display.displayInstant, m.GoToJd());
  const report::LocalReading noon = report::ReadClockAt(m.clock(), m.GoToJd(), true);
  EXPECT_EQ(noon.date.day, first);
  EXPECT_EQ(noon.date.month, 9);
  EXPECT_EQ(noon.hour, 12);
  EXPECT_EQ(noon.minute, 0);
  EXPECT_EQ(w.pauseCommand(), IDM_RUN);  // "&Run" returns to the clock
  s.Send(IDM_RUN);
  EXPECT_TRUE(w.engine().display.running);

  // A double click on another day goes there too.
  const std::vector<shell::DayCell> cells = shell::DayCells(cal.drawing(), m.month());
  ASSERT_EQ(cells.size(), m.month().days.size());
  const shell::DayCell& c3 = cells[2];
  const double scale = GetDpiForWindow(cal.hwnd()) / 96.0;
  SendMessageW(cal.grid(), WM_LBUTTONDBLCLK, 0,
               MAKELPARAM(static_cast<int>((c3.x + c3.width / 2) * scale),
                          static_cast<int>((c3.y + c3.height / 2) * scale)));
  Pump();
  EXPECT_EQ(m.chosen().day, 3);
  EXPECT_EQ(w.engine().display.displayInstant, m.GoToJd());

  SendMessageW(cal.hwnd(), WM_COMMAND, control::kClose, 0);
  Pump();
  EXPECT_EQ(cal.hwnd(), nullptr);
  EXPECT_FALSE(w.desktop().MoonCalendarOpen());
}

TEST(Win32MoonCalendar, CopyWeekStartFrameAndPoster) {
  Shell s("calendar-copy");
  win32ui::MainWindow& w = s.Start();
  s.Send(shell::command::kMoonCalendar);
  win32ui::MoonCalendarWindow& cal = w.moonCalendar();
  ASSERT_NE(cal.hwnd(), nullptr);
  SendDlgItemMessageW(cal.hwnd(), control::kCopy, BM_CLICK, 0, 0);
  Pump();
  std::wstring copied = ClipboardText();
  copied.erase(std::remove(copied.begin(), copied.end(), L'\r'), copied.end());
  EXPECT_EQ(copied, win32ui::Widen(cal.calendar()->Text()));
  EXPECT_NE(copied.find(L"Mo Tu We Th Fr Sa Su"), std::wstring::npos);

  // Sunday first: the grid, the text and the settings.
  SendDlgItemMessageW(cal.hwnd(), control::kWeekStart, CB_SETCURSEL, 1, 0);
  SendMessageW(cal.hwnd(), WM_COMMAND, MAKEWPARAM(control::kWeekStart, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(cal.hwnd(), control::kWeekStart)));
  Pump();
  EXPECT_EQ(cal.calendar()->weekStart(), report::WeekStart::Sunday);
  EXPECT_EQ(s.key.Read("weekstart"), std::vector<BYTE>{1});
  EXPECT_NE(cal.calendar()->Text().find("Su Mo Tu We Th Fr Sa"), std::string::npos);

  // The poster of the shown year.
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  s.exportPath =
      std::wstring(temp) + L"quillet-poster-" + std::to_wstring(GetCurrentProcessId()) + L".svg";
  DeleteFileW(s.exportPath.c_str());
  SendDlgItemMessageW(cal.hwnd(), control::kPoster, BM_CLICK, 0, 0);
  Pump();
  std::string svg;
  HANDLE f = CreateFileW(s.exportPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got > 0) svg.append(buffer, got);
  CloseHandle(f);
  DeleteFileW(s.exportPath.c_str());
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  std::size_t moons = 0;
  for (std::size_t at = svg.find("class=\"moon\""); at != std::string::npos;
       at = svg.find("class=\"moon\"", at + 1))
    ++moons;
  EXPECT_EQ(moons, 365u);  // 2023

  // Closed: its frame kept (16 bytes); opened again, Sunday first still.
  SendMessageW(cal.hwnd(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_EQ(s.key.Read("calendarframe").size(), 16u);
  s.Send(shell::command::kMoonCalendar);
  ASSERT_NE(cal.hwnd(), nullptr);
  EXPECT_EQ(SendDlgItemMessageW(cal.hwnd(), control::kWeekStart, CB_GETCURSEL, 0, 0), 1);
}

TEST(Win32MoonCalendar, EachDayIsAnAccessibleItem) {
  Shell s("calendar-accessible");
  win32ui::MainWindow& w = s.Start();
  s.Send(shell::command::kMoonCalendar);
  win32ui::MoonCalendarWindow& cal = w.moonCalendar();
  ASSERT_NE(cal.grid(), nullptr);
  static constexpr GUID kIidAccessible = {0x618736e0,
                                          0x3c3d,
                                          0x11cf,
                                          {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
  IAccessible* list = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(cal.grid(), static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                       reinterpret_cast<void**>(&list)),
            S_OK);
  ASSERT_NE(list, nullptr);
  auto text = [](BSTR b) {
    std::wstring t = b != nullptr ? std::wstring(b, SysStringLen(b)) : std::wstring();
    SysFreeString(b);
    return t;
  };
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  list->get_accName(self, &name);
  EXPECT_EQ(text(name), win32ui::Widen(shell::kCalendarGridName));
  long count = 0;
  ASSERT_EQ(list->get_accChildCount(&count), S_OK);
  const auto& days = cal.calendar()->month().days;
  ASSERT_EQ(count, static_cast<long>(days.size()));
  for (long day = 1; day <= count; ++day) {
    VARIANT child{};
    child.vt = VT_I4;
    child.lVal = day;
    BSTR n = nullptr, v = nullptr;
    list->get_accName(child, &n);
    list->get_accValue(child, &v);
    const report::MonthDay& d = days[static_cast<std::size_t>(day - 1)];
    EXPECT_EQ(text(n), win32ui::Widen(report::DayName(d)));
    EXPECT_EQ(text(v), win32ui::Widen(report::DayDescription(d)));
    VARIANT state{};
    ASSERT_EQ(list->get_accState(child, &state), S_OK);
    EXPECT_EQ((state.lVal & STATE_SYSTEM_SELECTED) != 0, day == cal.calendar()->chosen().day) << day;
  }
  // A full moon's date reads its time: 31 August 2023, the blue moon.
  VARIANT c31{};
  c31.vt = VT_I4;
  c31.lVal = 31;
  BSTR v31 = nullptr;
  list->get_accValue(c31, &v31);
  EXPECT_NE(text(v31).find(L"full moon"), std::wstring::npos);
  list->Release();
}

}  // namespace

namespace {

// What Print... sends a printer: the month in the print palette inside 12 mm
// margins of an A4 landscape page at 150 DPI, into a DIB.
TEST(Win32MoonCalendar, PrintedPageIsTheMonthInBlackOnWhiteInsideTheMargins) {
  Shell s("calendar-print");
  win32ui::MainWindow& w = s.Start();
  s.Send(shell::command::kMoonCalendar);
  ASSERT_NE(w.moonCalendar().calendar(), nullptr);
  const int dpi = 150, width = 1754, height = 1240;  // 297 x 210 mm
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  auto* px = static_cast<std::uint32_t*>(bits);
  std::fill(px, px + static_cast<std::size_t>(width) * height, 0x00FF00FFu);  // magenta: not painted
  win32ui::MoonCalendarWindow::PaintPage(dc, w.moonCalendar().calendar()->month(), width, height, dpi);
  GdiFlush();
  const int margin = static_cast<int>(12.0 / 25.4 * dpi + 0.5);
  auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * width + x] & 0xFFFFFFu; };
  EXPECT_EQ(at(margin / 2, margin / 2), 0x00FF00FFu);  // the margin left as it was
  EXPECT_EQ(at(margin + 2, margin + 2), 0x00FFFFFFu);  // white paper inside
  EXPECT_EQ(at(width - margin - 3, height - margin - 3), 0x00FFFFFFu);
  long black = 0;
  for (int y = margin; y < height - margin; ++y)
    for (int x = margin; x < width - margin; ++x) black += at(x, y) == 0 ? 1 : 0;
  EXPECT_GT(black, 10000);  // the title, the numbers, the grid and the rims in black ink
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
