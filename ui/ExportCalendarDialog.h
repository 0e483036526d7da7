#pragma once
// Export Calendar's questions before the file name: the range (the next
// twelve months, or one year) and whether to add the daily rises and sets.

#include <QDialog>

#include "report/ICalendar.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace ui {

class ExportCalendarDialog final : public QDialog {
  Q_OBJECT
 public:
  ExportCalendarDialog(const report::CalendarChoice& initial, QWidget* parent);
  // What the dialog shows now.
  report::CalendarChoice choice() const;

  QRadioButton* twelveMonths() const { return twelveMonths_; }
  QRadioButton* wholeYear() const { return wholeYear_; }
  QSpinBox* year() const { return year_; }
  QCheckBox* riseSet() const { return riseSet_; }

 private:
  QRadioButton* twelveMonths_;
  QRadioButton* wholeYear_;
  QSpinBox* year_;
  QCheckBox* riseSet_;
};

}  // namespace ui
