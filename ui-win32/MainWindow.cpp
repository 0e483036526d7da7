#include "ui-win32/MainWindow.h"

#include <algorithm>
#include <cmath>

#include "platform/SystemServices.h"
#include "report/Layout.h"
#include "ui-win32/Clipboard.h"
#include "ui-win32/Dialogs.h"
#include "ui-win32/MenuBar.h"
#include "ui-win32/ResourceIds.h"
#include "ui-win32/Screens.h"
#include "ui-win32/Text.h"
#include "ui-win32/SystemHeaders.h"

namespace win32ui {
namespace {

constexpr UINT kStateCheckMessage = WM_APP + 1;  // the repaint's state check, posted
constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr double kSmallestScale = 0.25;  // a report drawn smaller would not be read

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  auto* window = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    window = static_cast<MainWindow*>(reinterpret_cast<const CREATESTRUCTW*>(l)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    if (window != nullptr) window->Attach(hwnd);
  }
  if (window == nullptr) return DefWindowProcW(hwnd, message, w, l);
  return static_cast<LRESULT>(window->HandleMessage(message, w, l));
}

// "&High Contrast Colours" follows this until the user chooses.
bool SystemHighContrast() {
  HIGHCONTRASTW hc{};
  hc.cbSize = sizeof hc;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) != FALSE &&
         (hc.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

// The report's face: clear and bold in the manner of the classic system
// font, sized in the layout's units (96 per inch); the canvas's scale
// renders it at the monitor's DPI, and the grid follows its metrics.
HFONT ReportFont() {
  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(kReportPointSize, 96, 72);
  lf.lfWeight = FW_BOLD;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  wcscpy_s(lf.lfFaceName, L"Tahoma");
  HFONT font = CreateFontIndirectW(&lf);
  return font != nullptr ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

}  // namespace

MainWindow::MainWindow(ShellServices services)
    : services_(std::move(services)),
      place_(services_.settings),
      comingUp_([this] { desktop_->CopyComingUp(); }, [this] { desktop_->ExportFromComingUp(); },
                [this] { desktop_->ComingUpClosed(); }, &services_.settings),
      calendar_({[this](double jd) { desktop_->GoToDay(jd); },
                 [this] { desktop_->MoonCalendarClosed(); }, services_.savePath},
                &services_.settings),
      chart_({[this] { desktop_->DayChartClosed(); }, services_.savePath}, &services_.settings) {
  desktop_ = std::make_unique<shell::Desktop>(
      shell::DesktopServices{services_.clock, services_.zone, services_.alerts, services_.settings,
                             services_.startAtLogin, QUILLET_VERSION, SystemHighContrast()},
      *this);
}

MainWindow::~MainWindow() {
  tray_.Remove();
  comingUp_.Close();
  calendar_.Close();
  chart_.Close();
  if (hwnd_ != nullptr) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  desktop_.reset();
  canvas_.reset();
  if (font_ != nullptr) DeleteObject(font_);
  if (trayMenu_ != nullptr) DestroyMenu(trayMenu_);
  if (keys_ != nullptr) DestroyAcceleratorTable(keys_);
  DestroyPhaseIcons();
}

bool MainWindow::RegisterWindowClass(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  if (GetClassInfoExW(instance, kWindowClass, &wc)) return true;
  wc.cbSize = sizeof wc;
  wc.style = CS_BYTEALIGNWINDOW | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_WINDOW));
  wc.hIconSm =
      static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_WINDOW), IMAGE_ICON,
                                    GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = kWindowClass;  // no menu resource: the menus are built from the shell's model
  return RegisterClassExW(&wc) != 0;
}

bool MainWindow::Create(HINSTANCE instance) {
  instance_ = instance;
  const std::wstring title = Widen(engine().text.LoadText(report::text::kProgramName));
  hwnd_ = CreateWindowExW(0, kWindowClass, title.c_str(), kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this);
  return hwnd_ != nullptr;
}

void MainWindow::OnCreate() {
  tray_.SetOwner(hwnd_);
  taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
  SetMenu(hwnd_, BuildMenuBar(desktop_->Menu()));
  if (keys_ == nullptr) keys_ = BuildAccelerators(shell::WindowAccelerators());

  dpi_ = static_cast<int>(GetDpiForWindow(hwnd_));
  if (dpi_ <= 0) dpi_ = 96;
  windowIcons_.Set(hwnd_, dpi_);
  font_ = ReportFont();
  canvas_ = std::make_unique<platform::GdiCanvas>(1, 1, font_, dpi_ / 96.0);
  SizeWindow(nullptr);
  RestoreCorner(hwnd_, place_);
}

int MainWindow::reportWidth() const {
  if (!canvas_) return 0;
  // 38 widest characters, wider only for a font whose longest row would
  // reach the edge (measured when the window is sized).
  const int measured = desktop_->engine().layout.width;
  return measured > 0 ? measured : report::MeasureLayout(*canvas_, true).width;
}

double MainWindow::reportScale() const { return canvas_ ? canvas_->scale() : dpi_ / 96.0; }

int MainWindow::deviceLineHeight() const {
  return std::max(1, static_cast<int>(std::lround(lineHeight() * reportScale())));
}

int MainWindow::lineHeight() const {
  if (!canvas_) return 1;
  const platform::FontMetrics fm = canvas_->GetFontMetrics();
  return std::max(1, fm.height + fm.externalLeading);
}

int MainWindow::reportHeight() const { return canvas_ ? kReportLines * lineHeight() : 0; }

// The client area is the measured layout's width by 31 lines (layout units,
// in device pixels at the monitor's DPI); position kept, or the one the
// system suggests after a DPI change. Where the window at the monitor's DPI
// would be larger than the work area (a small screen at a high DPI), the
// report is drawn at the largest scale that fits: text and picture with it.
void MainWindow::SizeWindow(const void* suggested) {
  double scale = dpi_ / 96.0;
  const RECT* s = static_cast<const RECT*>(suggested);
  bool placed = false;
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Measured at the scale (text extents follow the resolution's hinting),
    // then the surface made at the measured width.
    canvas_->Resize(std::max(1, engine().layout.width), reportHeight(), scale);
    const report::ReportLayout layout =
        report::MeasureLayout(*canvas_, true);  // row 2 with the clock named too
    const bool wider = layout.width != engine().layout.width;
    engine().layout = layout;
    if (wider) canvas_->Resize(reportWidth(), reportHeight(), scale);
    const int width = canvas_->deviceWidth(), height = canvas_->deviceHeight();
    RECT r{0, 0, width, height};
    AdjustWindowRectExForDpi(&r, kWindowStyle, TRUE, 0, static_cast<UINT>(dpi_));
    SetWindowPos(hwnd_, nullptr, s && !placed ? s->left : 0, s && !placed ? s->top : 0, r.right - r.left,
                 r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE | (s && !placed ? 0u : SWP_NOMOVE));
    placed = true;
    // Where the frame came out other than computed (a menu bar that wraps,
    // a system that draws the frame at another DPI), the client area is put
    // right from what it is.
    RECT client{};
    GetClientRect(hwnd_, &client);
    const int dw = width - client.right, dh = height - client.bottom;
    if ((dw != 0 || dh != 0) && !IsIconic(hwnd_))
      SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left + dw, r.bottom - r.top + dh,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    // The frame in the work area? Else the scale at which the report would
    // leave the frame's own size inside it.
    RECT frame{};
    GetWindowRect(hwnd_, &frame);
    const platform::ScreenRect area = WorkAreaOf(hwnd_);
    const int frameW = frame.right - frame.left, frameH = frame.bottom - frame.top;
    if (frameW <= area.width && frameH <= area.height) break;
    const double across = static_cast<double>(area.width - (frameW - width)) / width;
    const double down = static_cast<double>(area.height - (frameH - height)) / height;
    const double fit = std::min(across, down) * scale;
    if (fit >= scale || fit <= kSmallestScale) break;
    // A little under, with whole device pixels to a line (the rows, their
    // focus frame and their places for assistive technology stay on them).
    scale = std::floor(fit * lineHeight()) / lineHeight();
  }
}

void MainWindow::Start() {
  // Where the notification area takes the icon, the window starts minimised
  // and goes behind it; elsewhere it starts shown, as the way in.
  const bool tray =
      services_.useTray &&
      tray_.Add(TrayIconPicture(), Widen(engine().text.LoadText(report::text::kProgramName)));
  ShowWindow(hwnd_, tray ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL);
  KeepInsideWorkArea(hwnd_);
  if (!tray) UpdateWindow(hwnd_);
  desktop_->Start();
}

int MainWindow::RunMessageLoop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (keys_ != nullptr && msg.hwnd != nullptr && (msg.hwnd == hwnd_ || IsChild(hwnd_, msg.hwnd)) &&
        TranslateAcceleratorW(hwnd_, keys_, &msg))
      continue;
    if (comingUp_.DialogMessage(&msg)) continue;
    if (calendar_.DialogMessage(&msg)) continue;
    if (chart_.DialogMessage(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

bool MainWindow::Iconic() const {
  return hwnd_ == nullptr || IsIconic(hwnd_) || !IsWindowVisible(hwnd_);
}

void MainWindow::StartTimer(int periodMs) {
  timerPeriodMs_ = SetTimer(hwnd_, kReportTimerId, static_cast<UINT>(periodMs), nullptr) != 0 ? periodMs
                                                                                              : 0;
}
void MainWindow::StopTimer() {
  KillTimer(hwnd_, kReportTimerId);
  timerPeriodMs_ = 0;
}
// A second timer id, killed when it fires (a window's timer repeats).
void MainWindow::WakeAfter(int delayMs) {
  if (hwnd_ == nullptr || exiting_) return;
  wakeDelayMs_ = SetTimer(hwnd_, kWakeTimerId, static_cast<UINT>(delayMs), nullptr) != 0 ? delayMs : 0;
}

void MainWindow::Paint(bool forceAll) {
  if (!canvas_ || !canvas_->valid() || exiting_) return;
  const bool shown = !Iconic();
  report::PaintMainWindow(engine(), *canvas_, forceAll, shown);
  if (shown) InvalidateRect(hwnd_, nullptr, FALSE);
}

void MainWindow::SetTitle(std::string_view title) {
  SetWindowTextW(hwnd_, platform::CanvasWideText(title).c_str());
}

// The tray icon's picture: the phase last shown (the dark one before the
// first pass), turned when the Moon is seen from a southern place.
HICON MainWindow::TrayIconPicture() {
  return PhaseIcon(trayIndex_ >= 0 ? trayIndex_ : report::kDarkIconIndex,
                   GetSystemMetricsForDpi(SM_CXSMICON, static_cast<UINT>(dpi_)), trayTurned_);
}

void MainWindow::SetTrayIcon(int index, bool turned, std::string_view tip) {
  trayIndex_ = index;
  trayTurned_ = turned;
  tray_.Set(TrayIconPicture(), platform::CanvasWideText(tip));
}

int MainWindow::pauseCommand() const {
  return shell::FileMenu(desktop_->Menu()).Find(IDM_RUN) != nullptr ? IDM_RUN : IDM_PAUSE;
}

void MainWindow::UpdateMenus(const shell::MenuState& state) {
  if (hwnd_ != nullptr) SyncMenus(GetMenu(hwnd_), trayMenu_, state);
  calendar_.SetHighContrast(state.highContrast);
  chart_.SetHighContrast(state.highContrast);
}

// The dialogs, modal on the window (Export Calendar's over the window the
// shell names: the one its command came from).
std::optional<double> MainWindow::AskTime(double at) {
  return RunSetTimeDialog(hwnd_, at, services_.clock, engine().text);
}
bool MainWindow::AskLocation() {
  return RunSelectLocationDialog(hwnd_, engine().observer, services_.settings, services_.zone);
}
std::optional<report::CalendarChoice> MainWindow::AskCalendarChoice(
    const report::CalendarChoice& initial, shell::DialogOver over) {
  return RunExportCalendarDialog(over == shell::DialogOver::ComingUp && comingUp_.hwnd() != nullptr
                                     ? comingUp_.hwnd()
                                     : hwnd_,
                                 initial);
}
std::string MainWindow::AskSavePath(std::string_view name, shell::DialogOver over) {
  HWND owner = over == shell::DialogOver::ComingUp && comingUp_.hwnd() != nullptr ? comingUp_.hwnd()
                                                                                  : hwnd_;
  return Narrow(services_.savePath ? services_.savePath(Widen(name))
                                   : AskCalendarFile(owner, Widen(name)));
}
void MainWindow::ShowAbout() { RunAboutDialog(hwnd_); }
std::optional<shell::ReminderSettings> MainWindow::AskReminders(const shell::ReminderSettings& current,
                                                                shell::NotificationChannel channel) {
  return RunRemindersDialog(hwnd_, current, channel);
}
void MainWindow::ShowComingUp(const shell::ComingUpList& list, std::string_view title, std::string_view,
                              bool up) {
  comingUp_.Show(hwnd_, list, title, up);
}
void MainWindow::ShowMoonCalendar(double shownJd, double todayJd, bool bringUp) {
  calendar_.Show(hwnd_, desktop_->placeClock(), engine().observer, shownJd, todayJd,
                 engine().display.highContrast, bringUp);
}
void MainWindow::ShowDayChart(double shownJd, bool live, bool bringUp) {
  chart_.Show(hwnd_, desktop_->placeClock(), engine().observer, shownJd, live,
              engine().display.highContrast, bringUp);
}
void MainWindow::RefreshComingUp(const shell::ComingUpList& list) {
  comingUp_.Show(hwnd_, list, "", false);
}

// A reminder is the notification-area icon's balloon (a toast on current
// Windows); without the icon nothing can show one.
shell::NotificationChannel MainWindow::Channel() {
  return tray_.added() ? shell::NotificationChannel::Desktop : shell::NotificationChannel::None;
}
bool MainWindow::Notify(const shell::Notification& n) {
  return tray_.ShowBalloon(platform::CanvasWideText(n.summary), platform::CanvasWideText(n.body));
}

void MainWindow::OpenWindow() {
  // Shown, restored, and kept above the other windows.
  ShowWindow(hwnd_, SW_SHOW);
  ShowWindow(hwnd_, SW_RESTORE);
  RECT r{};
  if (GetWindowRect(hwnd_, &r))
    SetWindowPos(hwnd_, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
  KeepInsideWorkArea(hwnd_);
  SetForegroundWindow(hwnd_);
}

void MainWindow::PutAwayWindow() {
  ShowWindow(hwnd_, SW_MINIMIZE);
  if (tray_.added()) ShowWindow(hwnd_, SW_HIDE);
}
void MainWindow::IconicChanged(bool iconic) {
  if (iconic && tray_.added() && IsWindowVisible(hwnd_)) ShowWindow(hwnd_, SW_HIDE);
}

void MainWindow::TrayClicked(unsigned event, int anchorX, int anchorY) {
  const TrayRequest request = trayClicks_.Read(event, tray_.version4());
  // A toggle: the shell puts the window away or opens it (Desktop::TrayClicked).
  const TrayPoint at{anchorX, anchorY};
  if (request == TrayRequest::Toggle) desktop_->TrayClicked(static_cast<long long>(GetTickCount64()));
  if (request == TrayRequest::Open) desktop_->Command(IDM_OPEN);
  if (request == TrayRequest::MenuAtAnchor || request == TrayRequest::MenuAtCursor)
    ShowTrayMenu(request == TrayRequest::MenuAtAnchor ? &at : nullptr);
}

HMENU MainWindow::trayPopup() {
  if (trayMenu_ == nullptr) trayMenu_ = BuildTrayMenu(desktop_->Menu());
  return GetSubMenu(trayMenu_, 0);
}

void MainWindow::ShowTrayMenu(const TrayPoint* anchor) {
  POINT at{anchor != nullptr ? anchor->x : 0, anchor != nullptr ? anchor->y : 0};
  if (anchor == nullptr) GetCursorPos(&at);
  ++trayMenusShown_;
  trayMenuAt_ = TrayPoint{static_cast<int>(at.x), static_cast<int>(at.y)};
  SetForegroundWindow(hwnd_);  // so the menu closes when the user clicks elsewhere
  TrackPopupMenu(trayPopup(), TPM_BOTTOMALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr);
  PostMessageW(hwnd_, WM_NULL, 0, 0);
}

void MainWindow::CopyClientArea() {
  if (!canvas_ || !canvas_->valid()) return;
  const int w = canvas_->deviceWidth(), h = canvas_->deviceHeight();
  PutBitmapOnClipboard(hwnd_, w, h,
                       [this, w, h](HDC__* target) { canvas_->BlitTo(target, 0, 0, 0, 0, w, h); });
}

void MainWindow::CopyWholeWindow() {
  // After the menu has closed and the window has repainted (CopyWindowNow).
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  SetTimer(hwnd_, kCopyWindowTimerId, kCopyWindowDelayMs, nullptr);
}

void MainWindow::CopyText(std::string_view utf8) { PutTextLinesOnClipboard(hwnd_, utf8); }

bool MainWindow::OpenHelp(shell::ManualPlace& place) {
  std::wstring path = services_.helpPath;
  if (OpenHelpFile(hwnd_, &path)) return true;
  place.file = Narrow(path);
  return false;
}

void MainWindow::DpiChanged(int dpi, const void* suggested) {
  dpi_ = dpi > 0 ? dpi : 96;
  windowIcons_.Set(hwnd_, dpi_);
  SizeWindow(suggested);
  KeepInsideWorkArea(hwnd_);  // larger at a finer resolution, or on another monitor
  if (trayIndex_ >= 0) tray_.Set(TrayIconPicture(), tray_.tip());
  canvas_->Clear();
  Paint(true);
}

void MainWindow::Quit() {
  if (exiting_) return;
  exiting_ = true;
  StopTimer();
  KillTimer(hwnd_, kWakeTimerId);
  wakeDelayMs_ = 0;
  KeepCorner(hwnd_, place_, !Iconic());
  tray_.Remove();
  comingUp_.Close();
  calendar_.Close();
  chart_.Close();
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

std::intptr_t MainWindow::HandleMessage(unsigned message, std::uintptr_t w, std::intptr_t l) {
  HWND hwnd = hwnd_;
  switch (message) {
    case WM_CREATE: OnCreate(); return 0;
    case WM_DISPLAYCHANGE:  // a monitor went or changed its size: the scale that fits it
      if (canvas_) {
        SizeWindow(nullptr);
        canvas_->Clear();
        Paint(true);
      }
      KeepInsideWorkArea(hwnd);
      break;
    case WM_DESTROY:
      KillTimer(hwnd, kReportTimerId);
      KillTimer(hwnd, kCopyWindowTimerId);
      KillTimer(hwnd, kWakeTimerId);
      timerPeriodMs_ = 0;
      wakeDelayMs_ = 0;
      tray_.Remove();
      if (trayMenu_ != nullptr) DestroyMenu(trayMenu_);
      trayMenu_ = nullptr;
      accessible_.Disconnect();
      hwnd_ = nullptr;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      PostQuitMessage(0);
      return 0;
    case WM_SIZE:
    case WM_SHOWWINDOW:  // the state check, once the change has settled
      if (!statePosted_) statePosted_ = PostMessageW(hwnd, kStateCheckMessage, 0, 0) != FALSE;
      break;
    case kStateCheckMessage:
      statePosted_ = false;
      if (!exiting_) desktop_->StateCheck();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      const RECT& r = ps.rcPaint;
      if (canvas_ && canvas_->valid())
        canvas_->BlitTo(dc, r.left, r.top, r.left, r.top, r.right - r.left, r.bottom - r.top);
      reportFocus_.Paint(hwnd, dc, deviceLineHeight());
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      if (canvas_ && canvas_->valid())
        canvas_->BlitTo(reinterpret_cast<HDC>(w), 0, 0, 0, 0, canvas_->deviceWidth(),
                        canvas_->deviceHeight());
      return 0;
    case WM_ERASEBKGND: return 1;  // the copy covers the client area
    case WM_GETOBJECT:
      if (static_cast<long>(l) != static_cast<long>(OBJID_CLIENT)) break;
      return accessible_.Answer(hwnd, w,
                                ReportRows{[this](int row) { return report::ReportRow(engine(), row); },
                                           [this] { return reportFocus_.row(); },
                                           [this] { return deviceLineHeight(); }});
    case WM_KEYDOWN:
      if (reportFocus_.Key(hwnd, static_cast<unsigned>(w), deviceLineHeight())) return 0;
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      reportFocus_.FocusChanged(hwnd, message == WM_SETFOCUS, deviceLineHeight());
      return 0;
    case WM_CLOSE:  // 1: "E&xit"; else the close box and Alt+F4, which put the window away
      if (w == 1) Quit();
      else desktop_->CloseClicked();
      return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
      if (w != 0) Quit();
      return 0;
    case WM_SYSCOLORCHANGE:  // high contrast switched on or off: followed unless the user chose
      desktop_->SystemContrastChanged(SystemHighContrast());
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_COMMAND: desktop_->Command(LOWORD(w)); return 0;
    case WM_TIMER:
      if (w == kReportTimerId) desktop_->Tick();
      if (w == kWakeTimerId) {
        KillTimer(hwnd, kWakeTimerId);
        wakeDelayMs_ = 0;
        desktop_->Tick();
      }
      if (w == kCopyWindowTimerId) {
        KillTimer(hwnd, kCopyWindowTimerId);
        PutWindowOnClipboard(hwnd);
      }
      return 0;
    case WM_INITMENUPOPUP: desktop_->MenuOpening(); return 0;
    case WM_ACTIVATE:
      desktop_->WindowActivated(LOWORD(w) != WA_INACTIVE, static_cast<long long>(GetTickCount64()));
      break;
    case WM_EXITSIZEMOVE: KeepCorner(hwnd_, place_, !Iconic()); return 0;
    case WM_GETMINMAXINFO:
      // The report's size even where it is larger than the screen (a small
      // screen at a high DPI): the rows are never cut.
      if (canvas_ && canvas_->valid()) {
        RECT r{0, 0, canvas_->deviceWidth(), canvas_->deviceHeight()};
        AdjustWindowRectExForDpi(&r, kWindowStyle, TRUE, 0, static_cast<UINT>(dpi_));
        auto* info = reinterpret_cast<MINMAXINFO*>(l);
        const int menus = 2 * GetSystemMetricsForDpi(SM_CYMENU, static_cast<UINT>(dpi_));
        info->ptMaxTrackSize.x = std::max<LONG>(info->ptMaxTrackSize.x, r.right - r.left);
        info->ptMaxTrackSize.y = std::max<LONG>(info->ptMaxTrackSize.y, r.bottom - r.top + menus);
      }
      return 0;
    case WM_DPICHANGED: DpiChanged(HIWORD(w), reinterpret_cast<const RECT*>(l)); return 0;
    case kTrayMessage:  // version 4: the anchor in wParam (screen coordinates, signed words)
      TrayClicked(LOWORD(l), static_cast<short>(LOWORD(w)), static_cast<short>(HIWORD(w)));
      return 0;
    default:
      if (taskbarCreated_ == 0 || message != taskbarCreated_) break;
      // Explorer (re)started, or a notification area appeared late: the icon
      // goes in, and the window behaves as with a tray from now on.
      if (services_.useTray && !exiting_) {
        const std::wstring program = Widen(engine().text.LoadText(report::text::kProgramName));
        tray_.Set(TrayIconPicture(), tray_.tip().empty() ? program : tray_.tip());
        if (tray_.Readd() && IsIconic(hwnd)) ShowWindow(hwnd, SW_HIDE);
      }
      return 0;
  }
  return DefWindowProcW(hwnd, message, w, l);
}

}  // namespace win32ui
