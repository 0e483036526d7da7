#include "ui-win32/MoonCalendarWindow.h"

#include <algorithm>
#include <cmath>

#include "almanac/MonthDrawing.h"
#include "drawing/SvgWriter.h"
#include "platform/WholeFile.h"
#include "shell/DrawingColours.h"
#include "shell/MenuModel.h"
#include "ui-win32/Clipboard.h"
#include "ui-win32/DrawingGdi.h"
#include "ui-win32/PaneWindow.h"
#include "ui-win32/Screens.h"
#include "ui-win32/Text.h"
#include "ui-win32/SystemHeaders.h"
#include <commdlg.h>

namespace win32ui {
namespace {

namespace control = calendar_control;

// Sizes in 96-DPI pixels.
inline constexpr int kFirstWidth = 820, kFirstHeight = 660;
inline constexpr int kLeastWidth = 560, kLeastHeight = 420;
inline constexpr int kMargin = 8, kGap = 6, kRowHeight = 26, kLabelGap = 4;
inline constexpr int kFontPoints = 9;
inline constexpr double kPrintMarginMm = 12.0;

bool RegisterClasses(HINSTANCE instance) {
  return RegisterFrameAndPane(
      instance, kCalendarWindowClass, FrameProcOf<MoonCalendarWindow>, kCalendarGridClass,
      PaneProcOf<MoonCalendarWindow, &MoonCalendarWindow::grid, &MoonCalendarWindow::Grid>, CS_DBLCLKS);
}

// The key's name as the shell's table writes it; "" for one it has none of.
const char* KeyName(WPARAM key) {
  switch (key) {
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDown";
    case VK_LEFT: return "Left";
    case VK_RIGHT: return "Right";
    case VK_UP: return "Up";
    case VK_DOWN: return "Down";
    case VK_HOME: return "Home";
    case VK_RETURN: return "Enter";
    default: return "";
  }
}

struct ControlSpec {
  const wchar_t* cls;
  int id;
  std::string_view text;
  DWORD style;
};

}  // namespace

MoonCalendarWindow::MoonCalendarWindow(Hooks hooks, platform::SettingsStore* store)
    : hooks_(std::move(hooks)), store_(store) {}

MoonCalendarWindow::~MoonCalendarWindow() {
  hooks_.closed = nullptr;
  Close();
  if (font_ != nullptr) DeleteObject(font_);
}

int MoonCalendarWindow::Dpi() const {
  const int dpi = hwnd_ != nullptr ? static_cast<int>(GetDpiForWindow(hwnd_)) : 96;
  return dpi > 0 ? dpi : 96;
}

void MoonCalendarWindow::Show(HWND owner, const report::PlaceClock& clock,
                              const location::ObserverLocation& place, double shownJd, double todayJd,
                              bool highContrast, bool bringUp) {
  if (!bringUp && hwnd_ == nullptr) return;
  highContrast_ = highContrast;
  if (calendar_ == nullptr) {
    const report::WeekStart w = store_ != nullptr ? shell::ReadWeekStart(*store_)
                                                  : report::WeekStart::Monday;
    calendar_ = std::make_unique<shell::MoonCalendar>(clock, place, w, shownJd, todayJd);
  } else {
    calendar_->SetPlace(clock, place);
    calendar_->SetToday(todayJd);
    if (bringUp && hwnd_ == nullptr) {
      const astro::CalendarDate d = report::ReadClockAt(calendar_->clock(), shownJd).date;
      calendar_->ShowMonth(d.year, d.month);
      calendar_->Choose(d.day);
    }
  }
  if (hwnd_ == nullptr) Create(owner);
  if (hwnd_ == nullptr) return;
  Shown();
  if (!bringUp) return;
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  KeepInsideWorkArea(hwnd_);
  SetForegroundWindow(hwnd_);
  SetFocus(grid_);
}

void MoonCalendarWindow::Create(HWND owner) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterClasses(instance)) return;
  const std::wstring title = Widen(shell::kMoonCalendarTitle);
  CreateWindowExW(0, kCalendarWindowClass, title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                  CW_USEDEFAULT, CW_USEDEFAULT, kFirstWidth, kFirstHeight, owner, nullptr, instance,
                  this);
  if (hwnd_ == nullptr) return;
  const int dpi = Dpi();
  icons_.Set(hwnd_, dpi);
  MakeFont();
  const ControlSpec specs[] = {
      {L"BUTTON", control::kPrevious, shell::kCalendarPrevious, BS_PUSHBUTTON},
      {L"STATIC", 0, shell::kCalendarMonthLabel, SS_RIGHT},
      {L"COMBOBOX", control::kMonth, "", CBS_DROPDOWNLIST | WS_VSCROLL},
      {L"STATIC", 0, shell::kCalendarYearLabel, SS_RIGHT},
      {L"EDIT", control::kYear, "", ES_NUMBER | WS_BORDER},
      {L"BUTTON", control::kNext, shell::kCalendarNext, BS_PUSHBUTTON},
      {L"BUTTON", control::kToday, shell::kCalendarToday, BS_PUSHBUTTON},
      {L"STATIC", 0, shell::kCalendarWeekStartLabel, SS_RIGHT},
      {L"COMBOBOX", control::kWeekStart, "", CBS_DROPDOWNLIST},
      {kCalendarGridClass, control::kGrid, shell::kCalendarGridName, 0},
      {L"BUTTON", control::kGoTo, shell::kCalendarGoTo, BS_PUSHBUTTON},
      {L"BUTTON", control::kCopy, shell::kCalendarCopy, BS_PUSHBUTTON},
      {L"BUTTON", control::kPrint, shell::kCalendarPrint, BS_PUSHBUTTON},
      {L"BUTTON", control::kPoster, shell::kCalendarPoster, BS_PUSHBUTTON},
      {L"BUTTON", control::kClose, shell::kCalendarClose, BS_PUSHBUTTON},
  };
  int label = 0;
  for (const ControlSpec& s : specs) {
    const std::wstring text = Widen(s.text);
    const bool tab = s.id != 0;
    HWND c =
        CreateWindowExW(s.id == control::kGrid ? WS_EX_CLIENTEDGE : 0, s.cls, text.c_str(),
                        WS_CHILD | WS_VISIBLE | (tab ? WS_TABSTOP : 0) | s.style, 0, 0, 10, 10, hwnd_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(s.id != 0 ? s.id : 3190 + label++)),
                        instance, s.id == control::kGrid ? this : nullptr);
    if (s.id == control::kGrid) grid_ = c;
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  }
  HWND month = GetDlgItem(hwnd_, control::kMonth);
  for (int m = 1; m <= 12; ++m)
    SendMessageW(month, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(report::MonthName(m)).c_str()));
  HWND week = GetDlgItem(hwnd_, control::kWeekStart);
  SendMessageW(week, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Monday"));
  SendMessageW(week, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Sunday"));
  SendMessageW(GetDlgItem(hwnd_, control::kYear), EM_SETLIMITTEXT, 4, 0);

  // The frame kept (96-DPI units, at this DPI), or the first size; inside
  // the work area.
  const platform::ScreenRect area = WorkAreaOf(owner != nullptr ? owner : hwnd_);
  int x = 0, y = 0, width = MulDiv(kFirstWidth, dpi, 96), height = MulDiv(kFirstHeight, dpi, 96);
  bool placed = false;
  if (store_ != nullptr) kept_ = shell::ReadCalendarFrame(*store_);
  if (kept_) {
    x = kept_->x;
    y = kept_->y;
    width = std::max(MulDiv(kept_->width, dpi, 96), MulDiv(kLeastWidth, dpi, 96));
    height = std::max(MulDiv(kept_->height, dpi, 96), MulDiv(kLeastHeight, dpi, 96));
    placed = true;
  }
  width = std::min(width, area.width);
  height = std::min(height, area.height);
  if (!placed) {
    x = area.x + (area.width - width) / 2;
    y = area.y + (area.height - height) / 2;
  }
  // Wholly inside the work area (a frame kept at another DPI, another screen).
  const platform::WindowPosition at = platform::PlaceInside({x, y}, width, height, area);
  SetWindowPos(hwnd_, nullptr, at.x, at.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  Layout();
}

void MoonCalendarWindow::MakeFont() {
  if (font_ != nullptr) DeleteObject(font_);
  font_ = CreateFontW(-MulDiv(kFontPoints, Dpi(), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                      DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                      DEFAULT_PITCH | FF_SWISS, L"Segoe UI");
}

void MoonCalendarWindow::Layout() {
  if (hwnd_ == nullptr) return;
  const int dpi = Dpi();
  auto px = [dpi](int units) { return MulDiv(units, dpi, 96); };
  RECT client{};
  GetClientRect(hwnd_, &client);
  const int m = px(kMargin), gap = px(kGap), row = px(kRowHeight);
  auto place = [this](int id, int x, int y, int w, int h) {
    SetWindowPos(GetDlgItem(hwnd_, id), nullptr, x, y, std::max(1, w), std::max(1, h),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  };
  // The top row: < Previous, Month, Year, Next >, Today; the week start at
  // the right. Where the window is too narrow, they go on in a row below.
  int x = m;
  int y = m;
  auto fits = [&](int w) { return x == m || x + w <= client.right - m; };
  // `shown`: the height it shows (a drop-down's own height is its list's).
  auto next = [&](int id, int w, int h, int shown = 0) {
    if (!fits(w)) {
      x = m;
      y += row + gap;
    }
    place(id, x, y + (row - (shown > 0 ? shown : h)) / 2, w, h);
    x += w + gap;
  };
  // A label and its field kept together.
  auto pair = [&](int label, int lw, int lh, int id, int w, int h, int shown = 0) {
    if (!fits(lw + px(kLabelGap) + w)) {
      x = m;
      y += row + gap;
    }
    place(label, x, y + (row - lh) / 2, lw, lh);
    x += lw + px(kLabelGap);
    next(id, w, h, shown);
  };
  next(control::kPrevious, px(96), row);
  pair(3190, px(44), px(18), control::kMonth, px(110), px(200), px(22));
  pair(3191, px(34), px(18), control::kYear, px(52), px(22));
  next(control::kNext, px(80), row);
  next(control::kToday, px(70), row);
  const int weekWidth = px(96), weekLabel = px(110);
  if (fits(weekLabel + px(kLabelGap) + weekWidth))
    x = client.right - m - weekWidth - px(kLabelGap) - weekLabel;
  pair(3192, weekLabel, px(18), control::kWeekStart, weekWidth, px(200), px(22));
  // The buttons along the foot.
  const int by = client.bottom - m - row;
  x = m;
  auto button = [&](int id, int w) {
    place(id, x, by, w, row);
    x += w + gap;
  };
  button(control::kGoTo, px(120));
  button(control::kCopy, px(70));
  button(control::kPrint, px(70));
  button(control::kPoster, px(140));
  place(control::kClose, client.right - m - px(80), by, px(80), row);
  // The grid between.
  const int top = y + row + gap;
  place(control::kGrid, m, top, client.right - 2 * m, by - gap - top);
  Redraw();
}

void MoonCalendarWindow::Shown() {
  if (hwnd_ == nullptr || calendar_ == nullptr) return;
  filling_ = true;
  SendDlgItemMessageW(hwnd_, control::kMonth, CB_SETCURSEL, calendar_->chosen().month - 1, 0);
  SetDlgItemInt(hwnd_, control::kYear, static_cast<UINT>(calendar_->chosen().year), FALSE);
  SendDlgItemMessageW(hwnd_, control::kWeekStart, CB_SETCURSEL,
                      calendar_->weekStart() == report::WeekStart::Sunday ? 1 : 0, 0);
  filling_ = false;
  Redraw();
  if (grid_ != nullptr) NotifyWinEvent(EVENT_OBJECT_FOCUS, grid_, OBJID_CLIENT, calendar_->chosen().day);
}

void MoonCalendarWindow::Redraw() {
  if (grid_ == nullptr || calendar_ == nullptr) return;
  RECT r{};
  GetClientRect(grid_, &r);
  const double scale = Dpi() / 96.0;
  drawing_ = shell::DrawCalendarWindow(*calendar_, std::max(1L, r.right) / scale,
                                       std::max(1L, r.bottom) / scale, report::drawing::ScreenPalette());
  cells_ = shell::DayCells(drawing_, calendar_->month());
  InvalidateRect(grid_, nullptr, FALSE);
}

void MoonCalendarWindow::PaintGrid(HDC dc) {
  RECT r{};
  GetClientRect(grid_, &r);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max(1L, r.right), std::max(1L, r.bottom));
  const HGDIOBJ old = SelectObject(memory, bitmap);
  const shell::SystemColours system = SystemColoursNow();
  PaintDrawing(memory, drawing_, Dpi() / 96.0, 0, 0, highContrast_ ? &system : nullptr);
  if (GetFocus() == grid_) {
    // The keyboard's place: the system's focus frame inside the edge.
    RECT inner = r;
    InflateRect(&inner, -1, -1);
    SetTextColor(memory, RGB(255, 255, 255));
    SetBkColor(memory, RGB(0, 0, 0));
    DrawFocusRect(memory, &inner);
  }
  BitBlt(dc, 0, 0, r.right, r.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

void MoonCalendarWindow::Press(shell::CalendarKey key) {
  if (calendar_ == nullptr) return;
  if (key == shell::CalendarKey::GoToDay) {
    if (hooks_.goToDay) hooks_.goToDay(calendar_->GoToJd());
    return;
  }
  if (calendar_->Press(key)) Shown();
}

void MoonCalendarWindow::Clicked(int id, int notification) {
  if (calendar_ == nullptr) return;
  switch (id) {
    case control::kPrevious: Press(shell::CalendarKey::PreviousMonth); return;
    case control::kNext: Press(shell::CalendarKey::NextMonth); return;
    case control::kToday: Press(shell::CalendarKey::Today); return;
    case control::kGoTo: Press(shell::CalendarKey::GoToDay); return;
    case control::kCopy: PutTextLinesOnClipboard(hwnd_, calendar_->Text()); return;
    case control::kPrint: Print(); return;
    case control::kPoster: SavePoster(); return;
    case control::kClose: Close(); return;
    case control::kMonth:
      if (notification != CBN_SELCHANGE || filling_) return;
      calendar_->ShowMonth(
          calendar_->chosen().year,
          static_cast<int>(SendDlgItemMessageW(hwnd_, control::kMonth, CB_GETCURSEL, 0, 0)) + 1);
      Shown();
      return;
    case control::kWeekStart: {
      if (notification != CBN_SELCHANGE || filling_) return;
      const report::WeekStart w = SendDlgItemMessageW(hwnd_, control::kWeekStart, CB_GETCURSEL, 0, 0) ==
                                          1
                                      ? report::WeekStart::Sunday
                                      : report::WeekStart::Monday;
      calendar_->SetWeekStart(w);
      if (store_ != nullptr) shell::WriteWeekStart(*store_, w);
      Shown();
      return;
    }
    case control::kYear: {
      if (notification != EN_CHANGE || filling_) return;
      BOOL ok = FALSE;
      const UINT year = GetDlgItemInt(hwnd_, control::kYear, &ok, FALSE);
      if (!ok || year < 1 || year > 9999 || static_cast<int>(year) == calendar_->chosen().year) return;
      calendar_->ShowMonth(static_cast<int>(year), calendar_->chosen().month);
      filling_ = true;  // the year as typed stays in the field
      SendDlgItemMessageW(hwnd_, control::kMonth, CB_SETCURSEL, calendar_->chosen().month - 1, 0);
      filling_ = false;
      Redraw();
      return;
    }
    default: return;
  }
}

void MoonCalendarWindow::PaintPage(HDC dc, const report::MoonMonth& month, int width, int height,
                                   int dpi) {
  const int margin = static_cast<int>(std::lround(kPrintMarginMm / 25.4 * dpi));
  const double scale = dpi / 96.0;
  const report::drawing::Drawing page =
      report::drawing::DrawMoonMonth(month, (width - 2 * margin) / scale, (height - 2 * margin) / scale,
                                     report::drawing::PrintPalette());
  PaintDrawing(dc, page, scale, margin, margin);
}

void MoonCalendarWindow::Print() {
  // The printer's own settings turned to landscape, then the system's dialog.
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = hwnd_;
  pd.Flags = PD_RETURNDEFAULT;
  if (PrintDlgW(&pd) && pd.hDevMode != nullptr) {
    if (auto* mode = static_cast<DEVMODEW*>(GlobalLock(pd.hDevMode))) {
      mode->dmOrientation = DMORIENT_LANDSCAPE;
      mode->dmFields |= DM_ORIENTATION;
      GlobalUnlock(pd.hDevMode);
    }
  }
  pd.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
  if (PrintDlgW(&pd) && pd.hDC != nullptr) {
    const report::drawing::Drawing named =
        report::drawing::DrawMoonMonth(calendar_->month(), 1, 1, report::drawing::PrintPalette());
    const std::wstring title = Widen(named.title);
    DOCINFOW doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = title.c_str();
    if (StartDocW(pd.hDC, &doc) > 0) {
      StartPage(pd.hDC);
      PaintPage(pd.hDC, calendar_->month(), GetDeviceCaps(pd.hDC, HORZRES),
                GetDeviceCaps(pd.hDC, VERTRES), GetDeviceCaps(pd.hDC, LOGPIXELSX));
      EndPage(pd.hDC);
      EndDoc(pd.hDC);
    }
    DeleteDC(pd.hDC);
  }
  if (pd.hDevMode != nullptr) GlobalFree(pd.hDevMode);
  if (pd.hDevNames != nullptr) GlobalFree(pd.hDevNames);
}

std::string MoonCalendarWindow::WritePoster(const std::string& path) {
  const std::vector<report::MoonMonth> year =
      report::BuildMoonYear(calendar_->clock(), calendar_->place(), calendar_->chosen().year,
                            calendar_->weekStart());
  // Letter where the system measures in the US way, else A4.
  wchar_t measure[4] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, measure, 4);
  const report::drawing::Paper paper = measure[0] == L'1' ? report::drawing::Paper::Letter
                                                          : report::drawing::Paper::A4;
  return platform::WriteWholeFile(path, report::drawing::WriteSvg(report::drawing::DrawYearPoster(
                                            year, paper, report::drawing::PrintPalette())));
}

void MoonCalendarWindow::SavePoster() {
  const std::wstring suggested = Widen(shell::PosterFileName(calendar_->chosen().year));
  std::wstring path;
  if (hooks_.posterPath) {
    path = hooks_.posterPath(suggested);
  } else {
    wchar_t buffer[MAX_PATH] = {};
    suggested.copy(buffer, MAX_PATH - 1);
    const std::wstring title = Widen(shell::PlainText(shell::kCalendarPoster));
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hwnd_;
    ofn.lpstrFilter = L"SVG pictures (*.svg)\0*.svg\0All files (*.*)\0*.*\0";
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrTitle = title.c_str();
    ofn.lpstrDefExt = L"svg";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (GetSaveFileNameW(&ofn)) path = buffer;
  }
  if (path.empty()) return;
  const std::string reason = WritePoster(Narrow(path));
  if (!reason.empty())
    MessageBoxW(hwnd_, Widen("Cannot write " + Narrow(path) + ": " + reason).c_str(),
                Widen(shell::kMoonCalendarTitle).c_str(), MB_OK | MB_ICONWARNING);
}

void MoonCalendarWindow::SetHighContrast(bool on) {
  if (on == highContrast_) return;
  highContrast_ = on;
  if (grid_ != nullptr) InvalidateRect(grid_, nullptr, FALSE);
}

void MoonCalendarWindow::Close() {
  if (hwnd_ == nullptr) return;
  HWND gone = hwnd_;
  // The frame the user gave it, kept for the next opening and the next run.
  RECT r{};
  if (store_ != nullptr && !IsIconic(gone) && !IsZoomed(gone) && GetWindowRect(gone, &r)) {
    const int dpi = Dpi();
    const shell::WindowFrame frame{r.left, r.top, MulDiv(r.right - r.left, 96, dpi),
                                   MulDiv(r.bottom - r.top, 96, dpi)};
    if (!kept_ || !(*kept_ == frame)) {
      if (shell::WriteCalendarFrame(*store_, frame)) kept_ = frame;
    }
  }
  accessible_.Disconnect();
  hwnd_ = nullptr;
  grid_ = nullptr;
  SetWindowLongPtrW(gone, GWLP_USERDATA, 0);
  DestroyWindow(gone);
  if (hooks_.closed) hooks_.closed();
}

bool MoonCalendarWindow::DialogMessage(MSG* msg) {
  if (hwnd_ == nullptr || (msg->hwnd != hwnd_ && !IsChild(hwnd_, msg->hwnd))) return false;
  // Ctrl+C anywhere in the window but the year's field copies the month.
  if (msg->message == WM_KEYDOWN && msg->wParam == 'C' && GetKeyState(VK_CONTROL) < 0 &&
      msg->hwnd != GetDlgItem(hwnd_, control::kYear)) {
    Clicked(control::kCopy, BN_CLICKED);
    return true;
  }
  return IsDialogMessageW(hwnd_, msg) != FALSE;
}

std::intptr_t MoonCalendarWindow::Frame(unsigned message, std::uintptr_t w, std::intptr_t l) {
  switch (message) {
    case WM_SIZE: Layout(); return 0;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(l);
      // No smaller than the controls need, nor larger than the work area.
      const platform::ScreenRect area = WorkAreaOf(hwnd_);
      info->ptMinTrackSize.x = std::min(MulDiv(kLeastWidth, Dpi(), 96), std::max(1, area.width));
      info->ptMinTrackSize.y = std::min(MulDiv(kLeastHeight, Dpi(), 96), std::max(1, area.height));
      return 0;
    }
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(l);
      MakeFont();
      for (HWND c = GetWindow(hwnd_, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
      icons_.Set(hwnd_, Dpi());
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_COMMAND: Clicked(LOWORD(w), HIWORD(w)); return 0;
    case WM_CLOSE: Close(); return 0;
    case WM_SYSCOLORCHANGE:
      if (grid_ != nullptr) InvalidateRect(grid_, nullptr, FALSE);
      break;
    default: break;
  }
  return DefWindowProcW(hwnd_, message, w, l);
}

std::intptr_t MoonCalendarWindow::Grid(unsigned message, std::uintptr_t w, std::intptr_t l) {
  HWND self = grid_;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(self, &ps);
      PaintGrid(dc);
      EndPaint(self, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: {
      // The arrows and Enter are the grid's; Tab and Esc stay the window's.
      const auto* msg = reinterpret_cast<const MSG*>(l);
      LRESULT code = DLGC_WANTARROWS;
      if (msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
        code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_KEYDOWN: {
      const std::string name = KeyName(w);
      if (!name.empty() && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0)
        for (const shell::CalendarKeyName& k : shell::CalendarKeys())
          if (k.key == name) {
            Press(k.what);
            return 0;
          }
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(self);
      const double scale = Dpi() / 96.0;
      const int day = shell::DayAt(cells_, static_cast<short>(LOWORD(l)) / scale,
                                   static_cast<short>(HIWORD(l)) / scale);
      if (day > 0 && calendar_ != nullptr) {
        calendar_->Choose(day);
        Shown();
        if (message == WM_LBUTTONDBLCLK) Press(shell::CalendarKey::GoToDay);
      }
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(self, nullptr, FALSE);
      if (message == WM_SETFOCUS && calendar_ != nullptr)
        NotifyWinEvent(EVENT_OBJECT_FOCUS, self, OBJID_CLIENT, calendar_->chosen().day);
      return 0;
    case WM_GETOBJECT:
      if (static_cast<long>(l) != static_cast<long>(OBJID_CLIENT) || calendar_ == nullptr) break;
      return accessible_.Answer(
          self, w,
          ListItems{std::string(shell::kCalendarGridName),
                    [this] { return calendar_ ? static_cast<int>(calendar_->month().days.size()) : 0; },
                    [this](int day) {
                      return report::DayName(calendar_->month().days[static_cast<std::size_t>(day - 1)]);
                    },
                    [this](int day) {
                      return report::DayDescription(
                          calendar_->month().days[static_cast<std::size_t>(day - 1)]);
                    },
                    [this](int day, long& left, long& top, long& right, long& bottom) {
                      const double scale = Dpi() / 96.0;
                      for (const shell::DayCell& c : cells_)
                        if (c.day == day) {
                          left = std::lround(c.x * scale);
                          top = std::lround(c.y * scale);
                          right = std::lround((c.x + c.width) * scale);
                          bottom = std::lround((c.y + c.height) * scale);
                        }
                    },
                    [this] { return calendar_ ? calendar_->chosen().day : 0; }});
    default: break;
  }
  return DefWindowProcW(self, message, w, l);
}

}  // namespace win32ui
