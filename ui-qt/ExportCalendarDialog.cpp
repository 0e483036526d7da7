#include "ui-qt/ExportCalendarDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/CalendarForm.h"
#include "ui-qt/DialogControls.h"
#include "ui-qt/FieldNames.h"

namespace ui {
namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

int TitleBarWidth(const QString& title, const QFont& font) {
  QFont bold = font;
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  return metrics.horizontalAdvance(title) + 8 * metrics.height();
}

ExportCalendarDialog::ExportCalendarDialog(const report::CalendarChoice& initial, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(Text(shell::kCalendarTitle));
  twelveMonths_ = new QRadioButton(Text(shell::kCalendarTwelveMonths), this);
  wholeYear_ = new QRadioButton(Text(shell::kCalendarWholeYear), this);
  year_ = new QSpinBox(this);
  year_->setRange(report::kCalendarFirstYear, report::kCalendarLastYear);
  year_->setValue(initial.year);
  year_->setObjectName(ObjectName(shell::field::kCalendarYear));
  year_->setAccessibleName(AccessibleName(shell::field::kCalendarYear));
  riseSet_ = new QCheckBox(Text(shell::kCalendarRiseSet), this);
  riseSet_->setChecked(initial.riseSet);
  sunHours_ = new QCheckBox(Text(shell::kCalendarSunHours), this);
  sunHours_->setChecked(initial.sunHours);
  twilight_ = new QCheckBox(Text(shell::kCalendarTwilight), this);
  twilight_->setChecked(initial.twilight);
  auto* reminderLabel = new QLabel(Text(shell::kCalendarReminder), this);
  reminder_ = new QComboBox(this);
  reminder_->setObjectName(ObjectName(shell::field::kCalendarReminder));
  for (const shell::CalendarReminderChoice& r : shell::kCalendarReminders)
    reminder_->addItem(Text(r.label), r.minutes);
  reminder_->setCurrentIndex(shell::CalendarReminderRow(initial.alarmMinutes));
  (initial.wholeYear ? wholeYear_ : twelveMonths_)->setChecked(true);
  year_->setEnabled(initial.wholeYear);
  connect(wholeYear_, &QRadioButton::toggled, year_, &QSpinBox::setEnabled);

  auto* range = new QGridLayout;
  range->addWidget(twelveMonths_, 0, 0, 1, 2);
  range->addWidget(wholeYear_, 1, 0);
  range->addWidget(year_, 1, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(range);
  layout->addWidget(riseSet_);
  layout->addWidget(sunHours_);
  layout->addWidget(twilight_);
  auto* reminderRow = new QHBoxLayout;
  reminderRow->addWidget(reminderLabel);
  reminderRow->addWidget(reminder_);
  reminderRow->addStretch(1);
  layout->addLayout(reminderRow);
  layout->addWidget(buttons);
  NameExportCalendarFields(*this);
  (initial.wholeYear ? static_cast<QWidget*>(year_) : twelveMonths_)->setFocus();
  setMinimumWidth(TitleBarWidth(windowTitle(), font()));
}

QSize ExportCalendarDialog::sizeHint() const {
  QSize size = QDialog::sizeHint();
  size.setWidth(std::max(size.width(), TitleBarWidth(windowTitle(), font())));
  return size;
}

report::CalendarChoice ExportCalendarDialog::choice() const {
  report::CalendarChoice c;
  c.wholeYear = wholeYear_->isChecked();
  c.year = year_->value();
  c.riseSet = riseSet_->isChecked();
  c.sunHours = sunHours_->isChecked();
  c.twilight = twilight_->isChecked();
  c.alarmMinutes = shell::CalendarReminderMinutes(reminder_->currentIndex());
  return c;
}

}  // namespace ui
