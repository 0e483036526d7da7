#include "ui-qt/ExportCalendarDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "ui-qt/DialogControls.h"

namespace ui {

int TitleBarWidth(const QString& title, const QFont& font) {
  QFont bold = font;
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  return metrics.horizontalAdvance(title) + 8 * metrics.height();
}

ExportCalendarDialog::ExportCalendarDialog(const report::CalendarChoice& initial, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Export Calendar"));
  twelveMonths_ = new QRadioButton(QStringLiteral("The next &12 months"), this);
  wholeYear_ = new QRadioButton(QStringLiteral("The &year:"), this);
  year_ = new QSpinBox(this);
  year_->setRange(report::kCalendarFirstYear, report::kCalendarLastYear);
  year_->setValue(initial.year);
  year_->setObjectName(ObjectName(shell::field::kCalendarYear));
  year_->setAccessibleName(AccessibleName(shell::field::kCalendarYear));
  riseSet_ = new QCheckBox(QStringLiteral("Add daily &rises and sets"), this);
  riseSet_->setChecked(initial.riseSet);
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
  layout->addWidget(buttons);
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
  return c;
}

}  // namespace ui
