#include "ui-win32/ComingUpWindow.h"

#include <algorithm>
#include <array>

#include "shell/RemindersForm.h"
#include "ui-win32/Dialogs.h"
#include "ui-win32/ResourceIds.h"
#include "ui-win32/SystemHeaders.h"
#include "ui-win32/DialogSupport.h"
#include <commctrl.h>

namespace win32ui {
namespace {

constexpr std::array<int, 5> kColumnDialogUnits{86, 84, 120, 160, 150};  // dialog units

INT_PTR CALLBACK ComingUpProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<ComingUpWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, DWLP_USER, l);
    SetWindowTextW(dialog, Widen(shell::kComingUpTitle).c_str());
    SetControlText(dialog, IDC_COMING_COPY, Widen(shell::kComingUpCopy));
    SetControlText(dialog, IDC_COMING_EXPORT, Widen(shell::kComingUpExport));
    SetControlText(dialog, IDCANCEL, Widen(shell::kComingUpClose));
    HWND list = GetDlgItem(dialog, IDC_COMING_LIST);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    for (std::size_t i = 0; i < shell::kComingUpColumns.size(); ++i) {
      std::wstring name = Widen(shell::kComingUpColumns[i]);
      RECT r{0, 0, kColumnDialogUnits[i], 1};
      MapDialogRect(dialog, &r);
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
      column.iSubItem = static_cast<int>(i);
      column.pszText = name.data();
      column.cx = r.right;
      SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    CentreOnOwner(dialog);
    return TRUE;
  }
  if (message != WM_COMMAND || self == nullptr) return FALSE;
  const int id = LOWORD(w);
  if (id != IDC_COMING_COPY && id != IDC_COMING_EXPORT && id != IDCANCEL) return FALSE;
  self->Clicked(id);
  return TRUE;
}

void FillList(HWND list, const shell::ComingUpList& before, const shell::ComingUpList& events) {
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  // Filled again in place: the row at the top stays, the event chosen stays
  // chosen where it is now.
  const int top = ListView_GetItemCount(list) > 0 ? ListView_GetTopIndex(list) : 0;
  const int chosen = shell::RowOfSameEvent(before, ListView_GetNextItem(list, -1, LVNI_SELECTED), events);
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
    if (chosen >= 0) ListView_SetItemState(list, chosen, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    // Scrolled to the end, then back until the old top row is the first seen.
    ListView_EnsureVisible(list, row - 1, FALSE);
    ListView_EnsureVisible(list, std::clamp(top, 0, row - 1), FALSE);
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

}  // namespace

ComingUpWindow::~ComingUpWindow() {
  closed_ = nullptr;
  Close();
}

void ComingUpWindow::Clicked(int id) {
  if (id == IDC_COMING_COPY && copy_) copy_();
  if (id == IDC_COMING_EXPORT && export_) export_();
  if (id == IDCANCEL) Close();  // Esc, Close, the close box
}

void ComingUpWindow::Show(HWND owner, const shell::ComingUpList& list, std::string_view heading, bool bringUp) {
  if (!bringUp && hwnd_ == nullptr) return;
  const bool opened = hwnd_ == nullptr;
  if (opened) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    hwnd_ = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_COMING_UP), owner, ComingUpProc,
                               reinterpret_cast<LPARAM>(this));
    if (hwnd_ == nullptr) return;
  }
  if (!heading.empty()) SetControlText(hwnd_, IDC_COMING_HEADER, Widen(heading));
  HWND rows = GetDlgItem(hwnd_, IDC_COMING_LIST);
  FillList(rows, opened ? shell::ComingUpList{} : shown_, list);
  // Opened: at the top, on the next event.
  if (opened && !list.items.empty())
    ListView_SetItemState(rows, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
  shown_ = list;
  if (!bringUp) return;
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd_);
  if (opened) {
    SetFocus(GetDlgItem(hwnd_, IDC_COMING_LIST));
    CallDialogHook(hwnd_, IDD_COMING_UP);
  }
}

void ComingUpWindow::Close() {
  if (hwnd_ == nullptr) return;
  HWND gone = hwnd_;
  hwnd_ = nullptr;
  DestroyWindow(gone);
  if (closed_) closed_();
}

bool ComingUpWindow::DialogMessage(MSG* msg) {
  return hwnd_ != nullptr && IsDialogMessageW(hwnd_, msg) != FALSE;
}

}  // namespace win32ui
