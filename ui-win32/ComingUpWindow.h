#pragma once
// The Coming Up window (dialog 7100, modeless, owned by the main window):
// the heading, the events in a list of five columns (when, event, in,
// details, seen here), and Copy, Export Calendar... and Close. Esc closes.

#include <functional>
#include <string>
#include <string_view>

#include "shell/ComingUp.h"

struct HWND__;
struct tagMSG;

namespace win32ui {

class ComingUpWindow {
 public:
  // What the buttons do, and what follows the window's closing.
  ComingUpWindow(std::function<void()> copy, std::function<void()> exportCalendar,
                 std::function<void()> closed)
      : copy_(std::move(copy)), export_(std::move(exportCalendar)), closed_(std::move(closed)) {}
  ~ComingUpWindow();
  ComingUpWindow(const ComingUpWindow&) = delete;
  ComingUpWindow& operator=(const ComingUpWindow&) = delete;

  // Opened (or brought up) with the list under `heading`; without
  // `bringUp`, an open window takes the list where it is (scrolled as it
  // was, the row chosen kept, not raised) and a closed one stays closed.
  // An empty heading keeps the one shown.
  void Show(HWND__* owner, const shell::ComingUpList& list, std::string_view heading, bool bringUp = true);
  // Closed (Esc, Close, the close box, or the program's end).
  void Close();
  HWND__* hwnd() const { return hwnd_; }
  // The window's keyboard (Tab, Esc, the access keys); true when it took `msg`.
  bool DialogMessage(tagMSG* msg);
  // A button of the window (Copy, Export Calendar..., Close or Esc).
  void Clicked(int id);

 private:
  std::function<void()> copy_, export_, closed_;
  HWND__* hwnd_ = nullptr;
  shell::ComingUpList shown_;  // what the rows show now
};

}  // namespace win32ui
