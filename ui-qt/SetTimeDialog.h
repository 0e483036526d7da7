#pragma once
// "Quillet: Set Universal Time": six fields over one working instant, its
// Julian date, "&Now", OK and Cancel. The controls carry the shell's field
// names as object names ("year" ... "julian", "ok", "cancel";
// shell/DialogFields.h).

#include <QDialog>

#include "astro/SetTime.h"
#include "platform/Clock.h"
#include "report/StringTable.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class SetTimeDialog final : public QDialog {
  Q_OBJECT
 public:
  // Opens on `displayInstant` (JD, UT); "&Now" reads `clock`.
  SetTimeDialog(double displayInstant, platform::Clock& clock, report::TextRing& text,
                QWidget* parent = nullptr);

  // The working instant (JD, UT); after OK the new display instant.
  double workingInstant() const { return working_.jd(); }

 private:
  enum class Field { kYear, kDay, kHour, kMinute, kSecond };
  void FieldChanged(Field field, const QString& text);
  void MonthChanged(int index);
  void Fill();
  void ShowJulian();
  void Now();

  platform::Clock& clock_;
  astro::SetTimeWorkingInstant working_;
  QLineEdit* year_;
  QComboBox* month_;
  QLineEdit* day_;
  QLineEdit* hour_;
  QLineEdit* minute_;
  QLineEdit* second_;
  QLabel* julian_;
};

}  // namespace ui
