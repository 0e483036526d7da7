#pragma once
// Export Calendar's questions before the file name: the range (the next
// twelve months, or one year), whether to add the daily rises and sets, the
// golden and blue hours and the twilights, and a reminder before each event
// (the texts and the reminders offered: shell/CalendarForm.h).

#include <QDialog>

#include "almanac/ICalendar.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

namespace ui {

// The width a window needs for a window manager to draw `title` whole in
// its title bar: the title in `font` made bold (as title bars mostly draw
// it), and room for the frame: the icon and three buttons, each about a
// line and a half wide, and a line of margin at either end.
int TitleBarWidth(const QString& title, const QFont& font);

class ExportCalendarDialog final : public QDialog {
  Q_OBJECT
 public:
  ExportCalendarDialog(const report::CalendarChoice& initial, QWidget* parent);
  // What the dialog shows now.
  report::CalendarChoice choice() const;
  // Wide enough for its contents and for its title in the title bar.
  QSize sizeHint() const override;

  QRadioButton* twelveMonths() const { return twelveMonths_; }
  QRadioButton* wholeYear() const { return wholeYear_; }
  QSpinBox* year() const { return year_; }
  QCheckBox* riseSet() const { return riseSet_; }
  QCheckBox* sunHours() const { return sunHours_; }
  QCheckBox* twilight() const { return twilight_; }
  QComboBox* reminder() const { return reminder_; }

 private:
  QRadioButton* twelveMonths_;
  QRadioButton* wholeYear_;
  QSpinBox* year_;
  QCheckBox* riseSet_;
  QCheckBox* sunHours_;
  QCheckBox* twilight_;
  QComboBox* reminder_;
};

}  // namespace ui
