#include "ui-win32/DayChartWindow.h"

#include <algorithm>
#include <cmath>

#include "drawing/SvgWriter.h"
#include "platform/WholeFile.h"
#include "shell/MenuModel.h"
#include "ui-win32/Clipboard.h"
#include "ui-win32/DrawingGdi.h"
#include "ui-win32/PaneWindow.h"
#include "ui-win32/Screens.h"
#include "ui-win32/Text.h"
#include "ui-win32/SystemHeaders.h"
#include <commdlg.h>
#include <wincodec.h>

namespace win32ui {
namespace {

namespace control = chart_control;

// Sizes in 96-DPI pixels.
inline constexpr int kFirstWidth = 820, kFirstHeight = 580;
inline constexpr int kLeastWidth = 560, kLeastHeight = 340;
inline constexpr int kMargin = 8, kGap = 6, kRowHeight = 26;
inline constexpr int kFontPoints = 9;

bool RegisterClasses(HINSTANCE instance) {
  return RegisterFrameAndPane(
      instance, kDayChartWindowClass, FrameProcOf<DayChartWindow>, kDayChartPictureClass,
      PaneProcOf<DayChartWindow, &DayChartWindow::picture, &DayChartWindow::Picture>, 0);
}

const char* KeyName(WPARAM key) {
  switch (key) {
    case VK_LEFT: return "Left";
    case VK_RIGHT: return "Right";
    case VK_HOME: return "Home";
    default: return "";
  }
}

// A COM pointer released when it goes.
template <typename T>
struct Com {
  T* p = nullptr;
  ~Com() {
    if (p != nullptr) p->Release();
  }
  T** operator&() { return &p; }
  T* operator->() const { return p; }
};

// `width` x `height` pixels drawn by `draw` into a 32-bit DIB, written to
// `path` as a PNG by the system's image encoder (WIC); "" when written.
std::string WritePng(const std::wstring& path, int width, int height,
                     const std::function<void(HDC)>& draw) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib == nullptr || bits == nullptr) {
    DeleteDC(dc);
    return "no memory for the picture";
  }
  const HGDIOBJ old = SelectObject(dc, dib);
  draw(dc);
  GdiFlush();
  const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::string reason;
  {
    Com<IWICImagingFactory> factory;
    Com<IWICStream> stream;
    Com<IWICBitmapEncoder> encoder;
    Com<IWICBitmapFrameEncode> frame;
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
    const UINT stride = static_cast<UINT>(width) * 4;
    const bool ok =
        SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) &&
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
        SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
        SUCCEEDED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) &&
        SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
        SUCCEEDED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height))) &&
        SUCCEEDED(frame->SetPixelFormat(&format)) && IsEqualGUID(format, GUID_WICPixelFormat32bppBGR) &&
        SUCCEEDED(frame->WritePixels(static_cast<UINT>(height), stride,
                                     stride * static_cast<UINT>(height), static_cast<BYTE*>(bits))) &&
        SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    if (!ok) reason = "the system's PNG encoder refused it";
  }
  if (SUCCEEDED(init)) CoUninitialize();
  SelectObject(dc, old);
  DeleteObject(dib);
  DeleteDC(dc);
  return reason;
}

}  // namespace

DayChartWindow::DayChartWindow(Hooks hooks, platform::SettingsStore* store)
    : hooks_(std::move(hooks)), store_(store) {}

DayChartWindow::~DayChartWindow() {
  hooks_.closed = nullptr;
  Close();
  if (font_ != nullptr) DeleteObject(font_);
}

int DayChartWindow::Dpi() const {
  const int dpi = hwnd_ != nullptr ? static_cast<int>(GetDpiForWindow(hwnd_)) : 96;
  return dpi > 0 ? dpi : 96;
}

void DayChartWindow::Show(HWND owner, const report::PlaceClock& clock,
                          const location::ObserverLocation& place, double mainJd, bool live,
                          bool highContrast, bool bringUp) {
  if (!bringUp && hwnd_ == nullptr) return;
  highContrast_ = highContrast;
  if (view_ == nullptr) view_ = std::make_unique<shell::DayChartView>(clock, place, mainJd, live);
  else view_->Follow(clock, place, mainJd, live);
  if (hwnd_ == nullptr) Create(owner);
  if (hwnd_ == nullptr) return;
  Shown();
  if (!bringUp) return;
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  KeepInsideWorkArea(hwnd_);
  SetForegroundWindow(hwnd_);
  SetFocus(picture_);
}

void DayChartWindow::Create(HWND owner) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterClasses(instance)) return;
  const std::wstring title = Widen(shell::kDayChartTitle);
  CreateWindowExW(0, kDayChartWindowClass, title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                  CW_USEDEFAULT, CW_USEDEFAULT, kFirstWidth, kFirstHeight, owner, nullptr, instance,
                  this);
  if (hwnd_ == nullptr) return;
  const int dpi = Dpi();
  icons_.Set(hwnd_, dpi);
  MakeFont();
  struct Spec {
    const wchar_t* cls;
    int id;
    std::string_view text;
  };
  const Spec specs[] = {
      {kDayChartPictureClass, control::kPicture, shell::kDayChartTitle},
      {L"BUTTON", control::kPrevious, shell::kChartPrevious},
      {L"BUTTON", control::kHome, shell::kChartToday},
      {L"BUTTON", control::kNext, shell::kChartNext},
      {L"BUTTON", control::kCopy, shell::kChartCopy},
      {L"BUTTON", control::kCopyText, shell::kChartCopyText},
      {L"BUTTON", control::kSave, shell::kChartSave},
      {L"BUTTON", control::kClose, shell::kChartClose},
  };
  for (const Spec& s : specs) {
    const std::wstring text = Widen(s.text);
    const bool picture = s.id == control::kPicture;
    HWND c = CreateWindowExW(0, s.cls, text.c_str(),
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | (picture ? 0 : BS_PUSHBUTTON), 0, 0,
                             10, 10, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(s.id)),
                             instance, picture ? this : nullptr);
    if (picture) picture_ = c;
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  }
  // The frame kept (96-DPI units, at this DPI), or the first size; inside
  // the work area.
  const platform::ScreenRect area = WorkAreaOf(owner != nullptr ? owner : hwnd_);
  int x = 0, y = 0, width = MulDiv(kFirstWidth, dpi, 96), height = MulDiv(kFirstHeight, dpi, 96);
  bool placed = false;
  if (store_ != nullptr) kept_ = shell::ReadChartFrame(*store_);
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
  const platform::WindowPosition at = platform::PlaceInside({x, y}, width, height, area);
  SetWindowPos(hwnd_, nullptr, at.x, at.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  Layout();
}

void DayChartWindow::MakeFont() {
  if (font_ != nullptr) DeleteObject(font_);
  font_ = CreateFontW(-MulDiv(kFontPoints, Dpi(), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                      DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                      DEFAULT_PITCH | FF_SWISS, L"Segoe UI");
}

void DayChartWindow::Layout() {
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
  // The buttons along the foot: the days at the left, the rest at the
  // right; where the window is too narrow for both, the days a row above.
  const std::pair<int, int> days[] = {{control::kPrevious, 110},
                                      {control::kHome, 90},
                                      {control::kNext, 96}};
  const std::pair<int, int> rest[] = {{control::kClose, 80},
                                      {control::kSave, 80},
                                      {control::kCopyText, 90},
                                      {control::kCopy, 70}};
  int daysWidth = 0, restWidth = 0;
  for (const auto& [id, w] : days) daysWidth += px(w) + gap;
  for (const auto& [id, w] : rest) restWidth += px(w) + gap;
  const int by = client.bottom - m - row;
  const bool oneRow = m + daysWidth + restWidth + m <= client.right;
  const int dayRow = oneRow ? by : by - gap - row;
  int x = m;
  for (const auto& [id, w] : days) {
    place(id, x, dayRow, px(w), row);
    x += px(w) + gap;
  }
  x = client.right - m;
  for (const auto& [id, w] : rest) {
    x -= px(w);
    place(id, x, by, px(w), row);
    x -= gap;
  }
  place(control::kPicture, 0, 0, client.right, dayRow - gap);
  Redraw();
}

void DayChartWindow::Shown() {
  if (hwnd_ == nullptr || view_ == nullptr) return;
  const std::wstring home = Widen(view_->live() ? shell::kChartToday : shell::kChartShownDay);
  SetDlgItemTextW(hwnd_, control::kHome, home.c_str());
  EnableWindow(GetDlgItem(hwnd_, control::kHome), view_->daysAway() != 0);
  events_ = view_->Events();
  SetWindowTextW(picture_, Widen(view_->Name()).c_str());
  Redraw();
  if (picture_ != nullptr) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, picture_, OBJID_CLIENT, 0);
}

void DayChartWindow::Redraw() {
  if (picture_ == nullptr || view_ == nullptr) return;
  RECT r{};
  GetClientRect(picture_, &r);
  drawing_ = view_->Draw(std::max(1L, r.right), std::max(1L, r.bottom), Dpi() / 96.0, highContrast_);
  InvalidateRect(picture_, nullptr, FALSE);
}

void DayChartWindow::Paint(HDC dc, int, int) const { PaintDrawing(dc, drawing_, 1.0); }

void DayChartWindow::Press(shell::ChartKey key) {
  if (view_ != nullptr && view_->Press(key)) Shown();
}

void DayChartWindow::Clicked(int id) {
  if (view_ == nullptr) return;
  switch (id) {
    case control::kPrevious: Press(shell::ChartKey::PreviousDay); return;
    case control::kHome: Press(shell::ChartKey::Home); return;
    case control::kNext: Press(shell::ChartKey::NextDay); return;
    case control::kCopy:
      PutBitmapOnClipboard(hwnd_, static_cast<int>(drawing_.width), static_cast<int>(drawing_.height),
                           [this](HDC dc) { PaintDrawing(dc, drawing_, 1.0); });
      return;
    case control::kCopyText: PutTextLinesOnClipboard(hwnd_, view_->Text()); return;
    case control::kSave: Save(); return;
    case control::kClose: Close(); return;
    default: return;
  }
}

std::string DayChartWindow::WriteFile(const std::string& path) {
  if (view_ == nullptr) return "no chart";
  const std::optional<shell::ChartFileKind> kind = shell::ChartFileKindOf(path);
  if (!kind) return "its name ends in neither .png nor .svg";
  if (*kind == shell::ChartFileKind::Svg) {
    const double scale = Dpi() / 96.0;
    return platform::WriteWholeFile(path,
                                    view_->Svg(static_cast<int>(std::lround(drawing_.width / scale)),
                                               static_cast<int>(std::lround(drawing_.height / scale)),
                                               highContrast_));
  }
  return WritePng(Widen(path), static_cast<int>(drawing_.width), static_cast<int>(drawing_.height),
                  [this](HDC dc) { PaintDrawing(dc, drawing_, 1.0); });
}

void DayChartWindow::Save() {
  const std::wstring suggested = Widen(shell::ChartFileName(view_->day().date));
  std::wstring path;
  if (hooks_.savePath) {
    path = hooks_.savePath(suggested);
  } else {
    wchar_t buffer[MAX_PATH] = {};
    suggested.copy(buffer, MAX_PATH - 1);
    const std::wstring title = Widen(shell::PlainText(shell::kChartSave));
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hwnd_;
    ofn.lpstrFilter = L"PNG pictures (*.png)\0*.png\0SVG pictures (*.svg)\0*.svg\0";
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrTitle = title.c_str();
    ofn.lpstrDefExt = L"png";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (GetSaveFileNameW(&ofn)) path = buffer;
  }
  if (path.empty()) return;
  const std::string reason = WriteFile(Narrow(path));
  if (!reason.empty())
    MessageBoxW(hwnd_, Widen("Cannot write " + Narrow(path) + ": " + reason).c_str(),
                Widen(shell::kDayChartTitle).c_str(), MB_OK | MB_ICONWARNING);
}

void DayChartWindow::SetHighContrast(bool on) {
  if (on == highContrast_) return;
  highContrast_ = on;
  Redraw();
}

void DayChartWindow::Close() {
  if (hwnd_ == nullptr) return;
  HWND gone = hwnd_;
  // The frame the user gave it, kept for the next opening and the next run.
  RECT r{};
  if (store_ != nullptr && !IsIconic(gone) && !IsZoomed(gone) && GetWindowRect(gone, &r)) {
    const int dpi = Dpi();
    const shell::WindowFrame frame{r.left, r.top, MulDiv(r.right - r.left, 96, dpi),
                                   MulDiv(r.bottom - r.top, 96, dpi)};
    if (!kept_ || !(*kept_ == frame))
      if (shell::WriteChartFrame(*store_, frame)) kept_ = frame;
  }
  accessible_.Disconnect();
  hwnd_ = nullptr;
  picture_ = nullptr;
  SetWindowLongPtrW(gone, GWLP_USERDATA, 0);
  DestroyWindow(gone);
  if (hooks_.closed) hooks_.closed();
}

bool DayChartWindow::DialogMessage(MSG* msg) {
  if (hwnd_ == nullptr || (msg->hwnd != hwnd_ && !IsChild(hwnd_, msg->hwnd))) return false;
  // Ctrl+C copies the picture, Ctrl+Shift+C its text, Ctrl+S saves.
  if (msg->message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 &&
      (msg->wParam == 'C' || msg->wParam == 'S')) {
    Clicked(msg->wParam == 'S'          ? control::kSave
            : GetKeyState(VK_SHIFT) < 0 ? control::kCopyText
                                        : control::kCopy);
    return true;
  }
  return IsDialogMessageW(hwnd_, msg) != FALSE;
}

std::intptr_t DayChartWindow::Frame(unsigned message, std::uintptr_t w, std::intptr_t l) {
  switch (message) {
    case WM_SIZE: Layout(); return 0;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(l);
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
    case WM_COMMAND: Clicked(LOWORD(w)); return 0;
    case WM_CLOSE: Close(); return 0;
    default: break;
  }
  return DefWindowProcW(hwnd_, message, w, l);
}

std::intptr_t DayChartWindow::Picture(unsigned message, std::uintptr_t w, std::intptr_t l) {
  HWND self = picture_;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(self, &ps);
      RECT r{};
      GetClientRect(self, &r);
      HDC memory = CreateCompatibleDC(dc);
      HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max(1L, r.right), std::max(1L, r.bottom));
      const HGDIOBJ old = SelectObject(memory, bitmap);
      Paint(memory, r.right, r.bottom);
      if (GetFocus() == self) {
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
      EndPaint(self, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN: {
      const std::string name = KeyName(w);
      if (!name.empty() && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0)
        for (const shell::ChartKeyName& k : shell::ChartKeys())
          if (k.key == name) {
            Press(k.what);
            return 0;
          }
      break;
    }
    case WM_LBUTTONDOWN: SetFocus(self); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(self, nullptr, FALSE); return 0;
    case WM_GETOBJECT:
      if (static_cast<long>(l) != static_cast<long>(OBJID_CLIENT) || view_ == nullptr) break;
      return accessible_.Answer(
          self, w,
          ListItems{view_->Name(), [this] { return static_cast<int>(events_.size()); },
                    [this](int i) { return events_[static_cast<std::size_t>(i - 1)]; },
                    [this](int i) { return events_[static_cast<std::size_t>(i - 1)]; },
                    [this](int, long& left, long& top, long& right, long& bottom) {
                      RECT r{};
                      GetClientRect(picture_, &r);
                      left = r.left, top = r.top, right = r.right, bottom = r.bottom;
                    },
                    [] { return 0; }});
    default: break;
  }
  return DefWindowProcW(self, message, w, l);
}

}  // namespace win32ui
