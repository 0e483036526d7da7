#pragma once
// "Moon Calendar": a window of its own (not modal, resizable, its frame
// kept in the settings) drawing the month (shell::DrawCalendarWindow) at
// its size through the Qt canvas, over the toolkit-free shell::MoonCalendar.
// Page Up / Page Down the previous / next month, the arrows move the chosen
// day, Home today's month, Enter or a double click "Go to this day"; the
// buttons and choices say the same, and Copy, Print... (the system's print
// dialog, the month on one page) and Save Year Poster... (an SVG). Each day
// is an item for assistive technology, named by its date and valued by its
// phase text.

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/SettingsStore.h"
#include "shell/MoonCalendar.h"

class QPrinter;

namespace ui {

// The month's picture, focusable: the keys and the clicks of the grid.
class CalendarGrid final : public QWidget {
  Q_OBJECT
 public:
  explicit CalendarGrid(QWidget* parent);
  void SetCalendar(const shell::MoonCalendar* calendar, bool highContrast);
  const shell::MoonCalendar* calendar() const { return calendar_; }
  // The picture as last drawn (the window's size), and its day cells.
  const report::drawing::Drawing& drawing() const { return drawing_; }
  const std::vector<shell::DayCell>& cells() const { return cells_; }
  QRect CellRect(int day) const;  // widget pixels; null for none
  // The chosen day's item gets the accessible focus (a reader reads it).
  void AnnounceChosen();

 signals:
  void keyPressed(shell::CalendarKey key);
  void dayClicked(int day);
  void dayActivated(int day);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void Redraw();
  const shell::MoonCalendar* calendar_ = nullptr;
  bool highContrast_ = false;
  report::drawing::Drawing drawing_;
  std::vector<shell::DayCell> cells_;
};

class MoonCalendarWindow final : public QWidget {
  Q_OBJECT
 public:
  // `store` (may be null) keeps the week start and the window's frame.
  MoonCalendarWindow(QWidget* owner, platform::SettingsStore* store, report::PlaceClock clock,
                     location::ObserverLocation place, double shownJd, double todayJd,
                     bool highContrast);

  // The month shown again at another place, or today moved.
  void SetPlace(report::PlaceClock clock, location::ObserverLocation place);
  void SetToday(double todayJd);
  void SetHighContrast(bool on);
  // Opened again: the month of `shownJd`, that date chosen.
  void ShowInstant(double shownJd);

  shell::MoonCalendar& calendar() { return *calendar_; }
  CalendarGrid* grid() { return grid_; }
  QComboBox* monthChoice() { return month_; }
  QSpinBox* yearChoice() { return year_; }
  QComboBox* weekStartChoice() { return weekStart_; }
  QPushButton* button(std::string_view text);  // by its shell:: text, or null

  // A key of the grid, as the grid gives it.
  void Press(shell::CalendarKey key);
  // The month on one page of `printer`, in the print palette.
  void PrintOn(QPrinter& printer);
  // The year poster of the shown year, written to `path`; the reason it
  // was not, "" when written.
  std::string WritePoster(const std::string& path);

 signals:
  void goToDay(double jd);
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Shown();  // the choices and the picture after a change
  void Copy();
  void Print();
  void SavePoster();
  void GoToChosen();

  platform::SettingsStore* store_;
  std::unique_ptr<shell::MoonCalendar> calendar_;
  bool highContrast_;
  CalendarGrid* grid_;
  QComboBox* month_;
  QSpinBox* year_;
  QComboBox* weekStart_;
  bool filling_ = false;  // the choices being set from the calendar
  std::optional<shell::WindowFrame> kept_;
};

}  // namespace ui
