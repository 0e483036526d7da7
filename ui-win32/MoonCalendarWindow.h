#pragma once
// "Moon Calendar" on Windows: a window of its own (class QUILLET_CALENDAR,
// owned by the main window, resizable, its frame kept in the settings in
// 96-DPI units) with the month drawn (shell::DrawCalendarWindow) through
// the GDI canvas at the monitor's DPI, over the toolkit-free
// shell::MoonCalendar. The grid takes Page Up / Page Down, the arrows, Home
// and Enter (and a double click: "Go to this day"); the buttons and choices
// say the same, and Copy, Print... (the system's print dialog, the month on
// one landscape page) and Save Year Poster... (an SVG). Each day is an
// item for assistive technology (ListAccessible.h). Tab moves between the
// controls; Esc closes.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "almanac/MonthDrawing.h"
#include "platform/SettingsStore.h"
#include "shell/MoonCalendar.h"
#include "ui-win32/Icons.h"
#include "ui-win32/ListAccessible.h"

struct HWND__;
struct HDC__;
struct HFONT__;
struct tagMSG;

namespace win32ui {

inline constexpr wchar_t kCalendarWindowClass[] = L"QUILLET_CALENDAR";
inline constexpr wchar_t kCalendarGridClass[] = L"QUILLET_CALENDAR_GRID";

// The window's controls.
namespace calendar_control {
inline constexpr int kPrevious = 3101, kNext = 3102, kToday = 3103, kMonth = 3104, kYear = 3105,
                     kWeekStart = 3106, kGrid = 3107, kGoTo = 3108, kCopy = 3109, kPrint = 3110,
                     kPoster = 3111, kClose = 2;  // IDCANCEL: Esc and Close
}

class MoonCalendarWindow {
 public:
  struct Hooks {
    std::function<void(double jd)> goToDay;  // "Go to this day" (UT)
    std::function<void()> closed;
    // The poster's file given the suggested name ("" for none); empty:
    // the system's save dialog asks.
    std::function<std::wstring(const std::wstring&)> posterPath;
  };
  // `store` (may be null) keeps the week start and the frame.
  MoonCalendarWindow(Hooks hooks, platform::SettingsStore* store);
  ~MoonCalendarWindow();
  MoonCalendarWindow(const MoonCalendarWindow&) = delete;
  MoonCalendarWindow& operator=(const MoonCalendarWindow&) = delete;

  // Opened on the month of `shownJd` (or, open, brought up there); without
  // `bringUp` an open window shows its month at the place given, a closed
  // one stays closed.
  void Show(HWND__* owner, const report::PlaceClock& clock, const location::ObserverLocation& place,
            double shownJd, double todayJd, bool highContrast, bool bringUp);
  void SetHighContrast(bool on);
  void Close();
  HWND__* hwnd() const { return hwnd_; }
  HWND__* grid() const { return grid_; }
  shell::MoonCalendar* calendar() { return calendar_.get(); }
  // The picture last drawn (96-DPI units of the grid's size) and its cells.
  const report::drawing::Drawing& drawing() const { return drawing_; }
  bool DialogMessage(tagMSG* msg);

  // What the controls do.
  void Press(shell::CalendarKey key);
  void Clicked(int id, int notification);
  std::string WritePoster(const std::string& path);
  // The month on a page of width x height device pixels at `dpi`, in the
  // print palette, inside margins of 12 mm (what Print... sends).
  static void PaintPage(HDC__* dc, const report::MoonMonth& month, int width, int height, int dpi);

  // The window procedures' work.
  std::intptr_t Frame(unsigned message, std::uintptr_t w, std::intptr_t l);
  std::intptr_t Grid(unsigned message, std::uintptr_t w, std::intptr_t l);
  void Attach(HWND__* hwnd) { hwnd_ = hwnd; }

 private:
  void Create(HWND__* owner);
  void Layout();
  void MakeFont();
  void Shown();  // the choices and the picture after a change
  void Redraw();
  void PaintGrid(HDC__* dc);
  void Print();
  void SavePoster();
  int Dpi() const;

  Hooks hooks_;
  platform::SettingsStore* store_;
  std::unique_ptr<shell::MoonCalendar> calendar_;
  bool highContrast_ = false;
  HWND__* hwnd_ = nullptr;
  HWND__* grid_ = nullptr;
  HFONT__* font_ = nullptr;
  WindowIcons icons_;
  bool filling_ = false;
  report::drawing::Drawing drawing_;
  std::vector<shell::DayCell> cells_;  // 96-DPI units of the grid
  ListAccessibleHolder accessible_;
  std::optional<shell::WindowFrame> kept_;
};

}  // namespace win32ui
