#pragma once
// Small helpers of the dialog procedures: texts of controls, list filling.
// Included after SystemHeaders.h.

#include <string>
#include <string_view>

#include "ui-win32/Text.h"

namespace win32ui {

inline std::string ControlText(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  const int n = GetWindowTextLengthW(control);
  std::wstring text(static_cast<std::size_t>(n > 0 ? n + 1 : 1), L'\0');
  const int got = GetWindowTextW(control, text.data(), n + 1);
  text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return Narrow(text);
}

inline void SetControlText(HWND dialog, int id, const std::wstring& text) {
  SetDlgItemTextW(dialog, id, text.c_str());
}

inline void AddListRow(HWND dialog, int id, const std::wstring& text) {
  SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

inline int ListSelection(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
}

inline void SelectListRow(HWND dialog, int id, int row) {
  if (ListSelection(dialog, id) != row)
    SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

void CallDialogHook(HWND dialog, int resourceId);

// Centres a dialog on its owner (on the owner's monitor's work area when
// the owner is hidden or minimised), kept wholly inside that work area.
void CentreOnOwner(HWND dialog);

}  // namespace win32ui
