#pragma once
// The Coming Up window (dialog 7100, modeless, owned by the main window):
// the header line, the events in a read-only list one can select and read
// with a screen reader, and Copy, Export Calendar... and Close. Esc closes.

#include <functional>
#include <string>
#include <string_view>

#include "shell/ComingUp.h"

struct HWND__;
struct tagMSG;

namespace win32ui {

class ComingUpWindow {
 public:
  // What the two buttons do.
  ComingUpWindow(std::function<void()> copy, std::function<void()> exportCalendar)
      : copy_(std::move(copy)), export_(std::move(exportCalendar)) {}
  ~ComingUpWindow() { Close(); }
  ComingUpWindow(const ComingUpWindow&) = delete;
  ComingUpWindow& operator=(const ComingUpWindow&) = delete;

  // Opened (or brought up) with the list.
  void Show(HWND__* owner, const shell::ComingUpList& list, std::string_view header);
  void Close();
  HWND__* hwnd() const { return hwnd_; }
  // The window's keyboard (Tab, Esc, the access keys); true when it took `msg`.
  bool DialogMessage(tagMSG* msg);

  // The list's lines as shown, "\r\n" apart.
  static std::wstring ListText(const shell::ComingUpList& list);

  // A button of the window (Copy, Export Calendar..., Close or Esc).
  void Clicked(int id);

 private:
  std::function<void()> copy_, export_;
  HWND__* hwnd_ = nullptr;
};

}  // namespace win32ui
