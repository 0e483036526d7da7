#pragma once
// "Day Chart" on Windows: a window of its own (class QUILLET_DAYCHART,
// owned by the main window, resizable, its frame kept in the settings in
// 96-DPI units) with the day's chart (shell::DayChartView) drawn through
// the GDI canvas at the monitor's DPI, in High Contrast Colours when
// chosen. The picture takes Left, Right and Home; the buttons say the same,
// and Copy (the picture, Ctrl+C), Copy Text (the day's events,
// Ctrl+Shift+C) and Save... (PNG through WIC, or SVG). To assistive
// technology the picture is a list named by the chart's title, one item an
// event of the day (ListAccessible.h). Tab moves between the controls; Esc
// closes.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/SettingsStore.h"
#include "shell/DayChartView.h"
#include "ui-win32/Icons.h"
#include "ui-win32/ListAccessible.h"

struct HWND__;
struct HDC__;
struct HFONT__;
struct tagMSG;

namespace win32ui {

inline constexpr wchar_t kDayChartWindowClass[] = L"QUILLET_DAYCHART";
inline constexpr wchar_t kDayChartPictureClass[] = L"QUILLET_DAYCHART_PICTURE";

// The window's controls.
namespace chart_control {
inline constexpr int kPrevious = 3201, kHome = 3202, kNext = 3203, kPicture = 3204, kCopy = 3205,
                     kCopyText = 3206, kSave = 3207, kClose = 2;  // IDCANCEL: Esc and Close
}

class DayChartWindow {
 public:
  struct Hooks {
    std::function<void()> closed;
    // The file given the suggested name; empty: the system's save dialog asks.
    std::function<std::wstring(const std::wstring&)> savePath;
  };
  // `store` (may be null) keeps the frame.
  DayChartWindow(Hooks hooks, platform::SettingsStore* store);
  ~DayChartWindow();
  DayChartWindow(const DayChartWindow&) = delete;
  DayChartWindow& operator=(const DayChartWindow&) = delete;

  // Opened on the day of `mainJd` (or, open, brought up); without `bringUp`
  // an open window follows the place, clock and instant given, a closed
  // one stays closed.
  void Show(HWND__* owner, const report::PlaceClock& clock, const location::ObserverLocation& place,
            double mainJd, bool live, bool highContrast, bool bringUp);
  void SetHighContrast(bool on);
  void Close();
  HWND__* hwnd() const { return hwnd_; }
  HWND__* picture() const { return picture_; }
  shell::DayChartView* view() { return view_.get(); }
  // The picture last drawn (device pixels of the picture's size).
  const drawing::Drawing& drawing() const { return drawing_; }
  bool DialogMessage(tagMSG* msg);

  void Press(shell::ChartKey key);
  void Clicked(int id);
  // The picture written to `path` as its ending says (.png, .svg); the
  // reason it was not, "" when written.
  std::string WriteFile(const std::string& path);

  std::intptr_t Frame(unsigned message, std::uintptr_t w, std::intptr_t l);
  std::intptr_t Picture(unsigned message, std::uintptr_t w, std::intptr_t l);
  void Attach(HWND__* hwnd) { hwnd_ = hwnd; }

 private:
  void Create(HWND__* owner);
  void Layout();
  void MakeFont();
  void Shown();
  void Redraw();
  void Paint(HDC__* dc, int width, int height) const;
  void Save();
  int Dpi() const;

  Hooks hooks_;
  platform::SettingsStore* store_;
  std::unique_ptr<shell::DayChartView> view_;
  bool highContrast_ = false;
  HWND__* hwnd_ = nullptr;
  HWND__* picture_ = nullptr;
  HFONT__* font_ = nullptr;
  WindowIcons icons_;
  drawing::Drawing drawing_;
  std::vector<std::string> events_;  // the text alternative's lines, for the list
  ListAccessibleHolder accessible_;
  std::optional<shell::WindowFrame> kept_;
};

}  // namespace win32ui
