#include "ui-win32/ComingUpWindow.h"

#include "ui-win32/Dialogs.h"
#include "ui-win32/ResourceIds.h"
#include "ui-win32/SystemHeaders.h"
#include "ui-win32/DialogSupport.h"

namespace win32ui {

std::wstring ComingUpWindow::ListText(const shell::ComingUpList& list) {
  // One line per event (when, what, how long until), its local contacts and
  // details on the line below.
  std::string text;
  for (const shell::ComingUpItem& item : list.items) {
    text += item.when + "\t" + item.name + "\t" + item.in + "\r\n";
    std::string more = item.localTimes;
    if (!item.details.empty()) more += (more.empty() ? "" : "; ") + item.details;
    if (!more.empty()) text += "\t" + more + "\r\n";
  }
  return Widen(text);
}

void ComingUpWindow::Clicked(int id) {
  if (id == IDC_COMING_COPY && copy_) copy_();
  if (id == IDC_COMING_EXPORT && export_) export_();
  if (id == IDCANCEL) Close();  // Esc, Close, the close box
}

namespace {

INT_PTR CALLBACK ComingUpProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<ComingUpWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, DWLP_USER, l);
    // Columns: the time, the event, how long until it (dialog units x 4).
    const int stops[2] = {4 * 100, 4 * 200};
    SendDlgItemMessageW(dialog, IDC_COMING_LIST, EM_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops));
    CentreOnOwner(dialog);
    return TRUE;
  }
  if (message != WM_COMMAND || self == nullptr) return FALSE;
  const int id = LOWORD(w);
  if (id != IDC_COMING_COPY && id != IDC_COMING_EXPORT && id != IDCANCEL) return FALSE;
  self->Clicked(id);
  return TRUE;
}

}  // namespace

void ComingUpWindow::Show(HWND owner, const shell::ComingUpList& list, std::string_view header) {
  const bool opened = hwnd_ == nullptr;
  if (opened) {
    hwnd_ = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_COMING_UP), owner,
                               ComingUpProc, reinterpret_cast<LPARAM>(this));
    if (hwnd_ == nullptr) return;
  }
  SetControlText(hwnd_, IDC_COMING_HEADER, Widen(header));
  SetControlText(hwnd_, IDC_COMING_LIST, ListText(list));
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd_);
  if (opened) {
    SetFocus(GetDlgItem(hwnd_, IDC_COMING_LIST));
    SendDlgItemMessageW(hwnd_, IDC_COMING_LIST, EM_SETSEL, 0, 0);
    CallDialogHook(hwnd_, IDD_COMING_UP);
  }
}

void ComingUpWindow::Close() {
  if (hwnd_ == nullptr) return;
  HWND gone = hwnd_;
  hwnd_ = nullptr;
  DestroyWindow(gone);
}

bool ComingUpWindow::DialogMessage(MSG* msg) {
  return hwnd_ != nullptr && IsDialogMessageW(hwnd_, msg) != FALSE;
}

}  // namespace win32ui
