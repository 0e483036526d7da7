#pragma once
// The Coming Up window (dialog 7100, modeless, owned by the main window,
// with the program's icon): the heading, the events in a list of five
// columns (when, event, in, details, seen here) fitted to the window's
// width, the chosen event's details whole in a pane under it (and in the
// row's tip), and Copy, Export Calendar... and Close. Resizable within the
// work area, its size kept in the settings; Esc closes.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/SettingsStore.h"
#include "platform/WindowPosition.h"
#include "shell/ComingUp.h"
#include "ui-win32/Icons.h"

struct HWND__;
struct tagMSG;

namespace win32ui {

class ComingUpWindow {
 public:
  // What the buttons do, and what follows the window's closing.
  // `store` (may be null) keeps the window's size between openings and runs.
  ComingUpWindow(std::function<void()> copy, std::function<void()> exportCalendar,
                 std::function<void()> closed, platform::SettingsStore* store = nullptr)
      : copy_(std::move(copy)),
        export_(std::move(exportCalendar)),
        closed_(std::move(closed)),
        store_(store) {}
  ~ComingUpWindow();
  ComingUpWindow(const ComingUpWindow&) = delete;
  ComingUpWindow& operator=(const ComingUpWindow&) = delete;

  // Opened (or brought up) with the list under `heading`; without
  // `bringUp`, an open window takes the list where it is (scrolled as it
  // was, the row chosen kept, not raised) and a closed one stays closed.
  // An empty heading keeps the one shown.
  void Show(HWND__* owner, const shell::ComingUpList& list, std::string_view heading,
            bool bringUp = true);
  // Closed (Esc, Close, the close box, or the program's end).
  void Close();
  HWND__* hwnd() const { return hwnd_; }
  // The window's keyboard (Tab, Esc, the access keys); true when it took `msg`.
  bool DialogMessage(tagMSG* msg);
  // A button of the window (Copy, Export Calendar..., Close or Esc).
  void Clicked(int id);
  // The dialog procedure's work: the controls laid out for the client area,
  // the columns fitted, the pane showing the chosen row, the tip of a row.
  void Layout();
  void ShowDetails();
  std::wstring Tip(int row) const;
  void Initialise(HWND__* dialog);

 private:
  std::function<void()> copy_, export_, closed_;
  platform::SettingsStore* store_;
  HWND__* hwnd_ = nullptr;
  shell::ComingUpList shown_;  // what the rows show now
  WindowIcons icons_;
  std::optional<platform::WindowPosition> kept_;  // the size in the settings (96-DPI pixels)
  std::array<int, 5> textWidths_{};               // each column's widest text with its margins, pixels
};

}  // namespace win32ui
