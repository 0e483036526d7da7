#include "ui-win32/ComingUpWindow.h"

#include <algorithm>
#include <array>

#include "shell/ComingUpDetails.h"
#include "shell/RemindersForm.h"
#include "ui-win32/Dialogs.h"
#include "ui-win32/ResourceIds.h"
#include "ui-win32/Screens.h"
#include "ui-win32/SystemHeaders.h"
#include "ui-win32/DialogSupport.h"
#include <commctrl.h>

namespace win32ui {
namespace {

constexpr std::array<int, 5> kColumnDialogUnits{86, 84, 120, 160, 150};  // first widths, dialog units
// The layout, dialog units: margins, the heading's and the pane's heights,
// the buttons, the gaps; and the smallest the window is made.
constexpr int kMargin = 7, kHeadingHeight = 9, kPaneHeight = 30, kButtonWidth = 60, kExportWidth = 80,
              kButtonHeight = 14, kGap = 4, kButtonGap = 6;
constexpr int kMinWidth = 240, kMinHeight = 150;
constexpr int kCellPadding = 12;  // pixels beside a cell's text

std::wstring WithCrLf(const std::string& text) {
  std::wstring out;
  for (const wchar_t c : Widen(text)) {
    if (c == L'\n') out += L'\r';
    out += c;
  }
  return out;
}

// Dialog units to pixels of `dialog`: x across, y down.
int Across(HWND dialog, int units) {
  RECT r{0, 0, units, 0};
  MapDialogRect(dialog, &r);
  return r.right;
}
int Down(HWND dialog, int units) {
  RECT r{0, 0, 0, units};
  MapDialogRect(dialog, &r);
  return r.bottom;
}

INT_PTR CALLBACK ComingUpProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<ComingUpWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, DWLP_USER, l);
    reinterpret_cast<ComingUpWindow*>(l)->Initialise(dialog);
    return TRUE;
  }
  if (self == nullptr || self->hwnd() != dialog) return FALSE;
  switch (message) {
    case WM_SIZE:
      if (w != SIZE_MINIMIZED) self->Layout();
      return TRUE;
    case WM_GETMINMAXINFO: {
      // Resizable within the work area, never smaller than a readable list.
      auto* info = reinterpret_cast<MINMAXINFO*>(l);
      const platform::ScreenRect area = WorkAreaOf(dialog);
      info->ptMinTrackSize.x = std::min(Across(dialog, kMinWidth), area.width);
      info->ptMinTrackSize.y = std::min(Down(dialog, kMinHeight), area.height);
      info->ptMaxTrackSize.x = area.width;
      info->ptMaxTrackSize.y = area.height;
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(l);
      if (header->idFrom != IDC_COMING_LIST) return FALSE;
      if (header->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(l);
        if ((change->uChanged & LVIF_STATE) != 0 &&
            ((change->uNewState ^ change->uOldState) & LVIS_SELECTED) != 0)
          self->ShowDetails();
        return TRUE;
      }
      if (header->code == LVN_GETINFOTIPW) {
        auto* tip = reinterpret_cast<NMLVGETINFOTIPW*>(l);
        const std::wstring text = self->Tip(tip->iItem);
        if (tip->pszText != nullptr && tip->cchTextMax > 0) {
          const std::size_t n =
              std::min<std::size_t>(text.size(), static_cast<std::size_t>(tip->cchTextMax - 1));
          text.copy(tip->pszText, n);
          tip->pszText[n] = L'\0';
        }
        return TRUE;
      }
      return FALSE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(w);
      if (id != IDC_COMING_COPY && id != IDC_COMING_EXPORT && id != IDCANCEL) return FALSE;
      self->Clicked(id);
      return TRUE;
    }
    default: return FALSE;
  }
}

void FillList(HWND list, const shell::ComingUpList& before, const shell::ComingUpList& events) {
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  // Filled again in place: the row at the top stays, the event chosen stays
  // chosen where it is now.
  const int top = ListView_GetItemCount(list) > 0 ? ListView_GetTopIndex(list) : 0;
  const int chosen =
      shell::RowOfSameEvent(before, ListView_GetNextItem(list, -1, LVNI_SELECTED), events);
  ListView_DeleteAllItems(list);
  int row = 0;
  for (const shell::ComingUpItem& item : events.items) {
    // In the order of shell::kComingUpColumns.
    const std::array<const std::string*, 5> cells{&item.when, &item.name, &item.in, &item.details,
                                                  &item.localTimes};
    for (std::size_t c = 0; c < cells.size(); ++c) {
      std::wstring text = Widen(*cells[c]);
      LVITEMW cell{};
      cell.mask = LVIF_TEXT;
      cell.iItem = row;
      cell.iSubItem = static_cast<int>(c);
      cell.pszText = text.data();
      SendMessageW(list, c == 0 ? LVM_INSERTITEMW : LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&cell));
    }
    ++row;
  }
  if (row > 0) {
    if (chosen >= 0)
      ListView_SetItemState(list, chosen, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    // Scrolled to the end, then back until the old top row is the first seen.
    ListView_EnsureVisible(list, row - 1, FALSE);
    ListView_EnsureVisible(list, std::clamp(top, 0, row - 1), FALSE);
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

// The width of a text in the list's font, pixels. (The message's wide form
// by name: the ListView_ macro takes the program's narrow one.)
int TextWidth(HWND list, const std::wstring& text) {
  return static_cast<int>(
      SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

// The columns in the list's width (less a vertical scroll bar's): When,
// Event and In as wide as their texts, Details and Seen here sharing the
// rest in the ratio of theirs (at least a few characters each); where the
// first three would leave less, those three share what the last two leave
// them, in the ratio of their texts. Never a sideways scroll.
void FitColumns(HWND list, const std::array<int, 5>& texts) {
  RECT client{};
  GetClientRect(list, &client);
  const int room = std::max(1, static_cast<int>(client.right) - GetSystemMetrics(SM_CXVSCROLL));
  const int least = 3 * kCellPadding, detail = 5 * kCellPadding;
  std::array<int, 5> want{};
  for (std::size_t c = 0; c < want.size(); ++c) want[c] = std::max(texts[c], least);
  const int first = want[0] + want[1] + want[2], rest = want[3] + want[4];
  std::array<int, 5> width = want;
  if (first + 2 * detail <= room) {
    width[3] = std::max(detail, static_cast<int>(static_cast<long long>(room - first) * want[3] /
                                                 std::max(1, rest)));
    width[3] = std::min(width[3], room - first - detail);
  } else {
    width[3] = detail;
    const int share = std::max(3, room - 2 * detail);
    for (std::size_t c = 0; c < 3; ++c)
      width[c] = std::max(1, static_cast<int>(static_cast<long long>(share) * want[c] / first));
  }
  width[4] = std::max(1, room - width[0] - width[1] - width[2] - width[3]);
  for (std::size_t c = 0; c < width.size(); ++c)
    ListView_SetColumnWidth(list, static_cast<int>(c), width[c]);
}

}  // namespace

ComingUpWindow::~ComingUpWindow() {
  closed_ = nullptr;
  Close();
}

void ComingUpWindow::Initialise(HWND dialog) {
  hwnd_ = dialog;
  SetWindowTextW(dialog, Widen(shell::kComingUpTitle).c_str());
  SetControlText(dialog, IDC_COMING_COPY, Widen(shell::kComingUpCopy));
  SetControlText(dialog, IDC_COMING_EXPORT, Widen(shell::kComingUpExport));
  SetControlText(dialog, IDCANCEL, Widen(shell::kComingUpClose));
  const int dpi = std::max(96, static_cast<int>(GetDpiForWindow(dialog)));
  icons_.Set(dialog, dpi);
  HWND list = GetDlgItem(dialog, IDC_COMING_LIST);
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
  for (std::size_t i = 0; i < shell::kComingUpColumns.size(); ++i) {
    std::wstring name = Widen(shell::kComingUpColumns[i]);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.iSubItem = static_cast<int>(i);
    column.pszText = name.data();
    column.cx = Across(dialog, kColumnDialogUnits[i]);
    SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
  // The size kept (96-DPI pixels, at this DPI), or the dialog's own; no
  // larger than the work area.
  RECT r{};
  GetWindowRect(dialog, &r);
  int width = r.right - r.left, height = r.bottom - r.top;
  if (store_ != nullptr) kept_ = platform::ReadComingUpSize(*store_);
  if (kept_) {
    width = std::max(MulDiv(kept_->x, dpi, 96), Across(dialog, kMinWidth));
    height = std::max(MulDiv(kept_->y, dpi, 96), Down(dialog, kMinHeight));
  }
  const platform::ScreenRect area =
      WorkAreaOf(GetWindow(dialog, GW_OWNER) != nullptr ? GetWindow(dialog, GW_OWNER) : dialog);
  SetWindowPos(dialog, nullptr, 0, 0, std::min(width, area.width), std::min(height, area.height),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Layout();
  CentreOnOwner(dialog);
}

void ComingUpWindow::Layout() {
  if (hwnd_ == nullptr) return;
  HWND d = hwnd_;
  RECT client{};
  GetClientRect(d, &client);
  const int mx = Across(d, kMargin), my = Down(d, kMargin), gap = Down(d, kGap);
  const int bw = Across(d, kButtonWidth), ew = Across(d, kExportWidth), bh = Down(d, kButtonHeight);
  const int width = std::max(1, static_cast<int>(client.right) - 2 * mx);
  const int buttonsY = client.bottom - my - bh;
  const int paneH = Down(d, kPaneHeight), paneY = buttonsY - gap - paneH;
  const int listY = my + Down(d, kHeadingHeight) + gap;
  auto place = [d](int id, int x, int y, int w, int h) {
    SetWindowPos(GetDlgItem(d, id), nullptr, x, y, std::max(1, w), std::max(1, h),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  };
  place(IDC_COMING_HEADER, mx, my, width, Down(d, kHeadingHeight));
  place(IDC_COMING_LIST, mx, listY, width, paneY - gap - listY);
  place(IDC_COMING_DETAILS, mx, paneY, width, paneH);
  place(IDC_COMING_COPY, mx, buttonsY, bw, bh);
  place(IDC_COMING_EXPORT, mx + bw + Across(d, kButtonGap), buttonsY, ew, bh);
  place(IDCANCEL, client.right - mx - bw, buttonsY, bw, bh);
  FitColumns(GetDlgItem(d, IDC_COMING_LIST), textWidths_);
  InvalidateRect(d, nullptr, TRUE);
}

std::wstring ComingUpWindow::Tip(int row) const {
  if (row < 0 || row >= static_cast<int>(shown_.items.size())) return {};
  return WithCrLf(shell::ComingUpDetails(shown_.items[static_cast<std::size_t>(row)]));
}

void ComingUpWindow::ShowDetails() {
  if (hwnd_ == nullptr) return;
  SetControlText(hwnd_, IDC_COMING_DETAILS,
                 Tip(ListView_GetNextItem(GetDlgItem(hwnd_, IDC_COMING_LIST), -1, LVNI_SELECTED)));
}

void ComingUpWindow::Clicked(int id) {
  if (id == IDC_COMING_COPY && copy_) copy_();
  if (id == IDC_COMING_EXPORT && export_) export_();
  if (id == IDCANCEL) Close();  // Esc, Close, the close box
}

void ComingUpWindow::Show(HWND owner, const shell::ComingUpList& list, std::string_view heading,
                          bool bringUp) {
  if (!bringUp && hwnd_ == nullptr) return;
  const bool opened = hwnd_ == nullptr;
  if (opened) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    HWND made = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_COMING_UP), owner,
                                   ComingUpProc, reinterpret_cast<LPARAM>(this));
    if (made == nullptr) {
      hwnd_ = nullptr;
      return;
    }
    hwnd_ = made;
  }
  if (!heading.empty()) SetControlText(hwnd_, IDC_COMING_HEADER, Widen(heading));
  HWND rows = GetDlgItem(hwnd_, IDC_COMING_LIST);
  const shell::ComingUpList before = opened ? shell::ComingUpList{} : shown_;
  shown_ = list;  // before the rows: their selection asks for the pane's text
  FillList(rows, before, list);
  // Opened: at the top, on the next event.
  if (opened && !list.items.empty())
    ListView_SetItemState(rows, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
  // The widest text of each column, with the cell's margins.
  textWidths_ = {};
  for (std::size_t c = 0; c < textWidths_.size(); ++c) {
    const std::wstring title = Widen(shell::kComingUpColumns[c]);
    textWidths_[c] = TextWidth(rows, title) + kCellPadding;
  }
  for (const shell::ComingUpItem& item : list.items) {
    const std::array<const std::string*, 5> cells{&item.when, &item.name, &item.in, &item.details,
                                                  &item.localTimes};
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const std::wstring text = Widen(*cells[c]);
      textWidths_[c] = std::max(textWidths_[c], TextWidth(rows, text) + kCellPadding);
    }
  }
  FitColumns(rows, textWidths_);
  ShowDetails();
  if (!bringUp) return;
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd_);
  if (opened) {
    SetFocus(rows);
    CallDialogHook(hwnd_, IDD_COMING_UP);
  }
}

void ComingUpWindow::Close() {
  if (hwnd_ == nullptr) return;
  HWND gone = hwnd_;
  hwnd_ = nullptr;
  // The size the user gave it, kept for the next opening and the next run.
  RECT r{};
  if (store_ != nullptr && !IsIconic(gone) && !IsZoomed(gone) && GetWindowRect(gone, &r)) {
    const int dpi = std::max(96, static_cast<int>(GetDpiForWindow(gone)));
    const platform::WindowPosition size{MulDiv(r.right - r.left, 96, dpi),
                                        MulDiv(r.bottom - r.top, 96, dpi)};
    if (!kept_ || !(*kept_ == size)) {
      if (platform::WriteComingUpSize(*store_, size)) kept_ = size;
    }
  }
  DestroyWindow(gone);
  if (closed_) closed_();
}

bool ComingUpWindow::DialogMessage(MSG* msg) {
  return hwnd_ != nullptr && IsDialogMessageW(hwnd_, msg) != FALSE;
}

}  // namespace win32ui
