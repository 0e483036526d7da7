#pragma once
// The report to assistive technology on Windows (Active Accessibility): the
// client area is a list whose 31 simple items (child ids 1 ... 31) are the
// rows, named and valued as report::AccessibleRow says from the texts
// "Copy T&ext" gives (the blank rows separators). WM_GETOBJECT hands it out
// for OBJID_CLIENT.

#include <cstdint>
#include <functional>

#include "report/ReportText.h"

struct HWND__;
struct HDC__;
struct IAccessible;

namespace win32ui {

// What the accessible list reads from the window.
struct ReportRows {
  std::function<report::RowText(int row)> text;
  std::function<int()> focusRow;    // 1 ... 31
  std::function<int()> lineHeight;  // device pixels
};

class ReportAccessible;

// The keyboard's place in the report: row 1 ... 31, moved by Up, Down, Home
// and End while the window has the focus, told to assistive technology as a
// focus event on the row. Its frame (the system's dotted focus rectangle
// around the row, drawn on the screen only, never into the report's image)
// shows once a key moved the row, and goes with the focus.
class ReportFocus {
 public:
  int row() const { return row_; }
  bool frameShown(HWND__* hwnd) const;
  // A key press; true when it was one of the four.
  bool Key(HWND__* hwnd, unsigned virtualKey, int lineHeight);
  void FocusChanged(HWND__* hwnd, bool in, int lineHeight);
  void Paint(HWND__* hwnd, HDC__* dc, int lineHeight) const;

 private:
  void InvalidateRow(HWND__* hwnd, int lineHeight) const;
  int row_ = 1;
  bool keyboardCue_ = false;
};

// The answer to WM_GETOBJECT with OBJID_CLIENT; the object is made on the
// first call and kept until Disconnect().
class ReportAccessibleHolder {
 public:
  ReportAccessibleHolder() = default;
  ~ReportAccessibleHolder() { Disconnect(); }
  ReportAccessibleHolder(const ReportAccessibleHolder&) = delete;
  ReportAccessibleHolder& operator=(const ReportAccessibleHolder&) = delete;

  std::intptr_t Answer(HWND__* hwnd, std::uintptr_t wParam, const ReportRows& rows);
  // The window goes: the object answers nothing more (clients may still hold it).
  void Disconnect();

 private:
  ReportAccessible* object_ = nullptr;
};

}  // namespace win32ui
