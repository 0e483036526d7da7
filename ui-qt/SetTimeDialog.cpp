#include "ui-qt/SetTimeDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <cstdio>

#include "astro/DialogInteger.h"
#include "ui-qt/DialogControls.h"
#include "ui-qt/DialogUnits.h"
#include "ui-qt/FieldNames.h"

namespace ui {

SetTimeDialog::SetTimeDialog(double displayInstant, platform::Clock& clock, report::TextRing& text,
                             QWidget* parent)
    : QDialog(parent), clock_(clock), working_(displayInstant) {
  setObjectName(ObjectName(shell::field::kSetTimeDialog));
  setWindowTitle(QStringLiteral("Quillet: Set Universal Time"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  const DialogUnits du(font());
  setFixedSize(du.Size(218, 157));

  (new QGroupBox(QStringLiteral("Universal time"), this))->setGeometry(du.Rect(11, 10, 191, 76));
  Static(this, du, "Year", 33, 21, 16, 8);
  year_ = Edit(this, du, shell::field::kYear, 25, 31, 32, 12);
  Static(this, du, "Month", 98, 21, 22, 8);
  month_ = new QComboBox(this);
  month_->setObjectName(ObjectName(shell::field::kMonth));
  {
    const QSignalBlocker quiet(month_);
    month_->setUpdatesEnabled(false);
    for (int m = 1; m <= 12; ++m)
      month_->addItem(QString::fromLatin1(text.LoadText(report::text::kMonthBase + m)));
    month_->setUpdatesEnabled(true);
  }
  month_->setMaxVisibleItems(12);
  const QRect monthRect = du.Rect(71, 31, 77, 98);
  month_->setGeometry(monthRect.x(), monthRect.y(), monthRect.width(), du.Y(12));
  Static(this, du, "Day", 170, 21, 14, 8);
  day_ = Edit(this, du, shell::field::kDay, 161, 31, 32, 12);
  Static(this, du, "Hour", 59, 54, 17, 8);
  hour_ = Edit(this, du, shell::field::kHour, 51, 65, 32, 12);
  Static(this, du, "Minute", 94, 54, 23, 8);
  minute_ = Edit(this, du, shell::field::kMinute, 89, 65, 32, 12);
  Static(this, du, "Second", 130, 54, 26, 8);
  second_ = Edit(this, du, shell::field::kSecond, 127, 65, 32, 12);
  (new QGroupBox(QStringLiteral("Julian date"), this))->setGeometry(du.Rect(44, 95, 134, 28));
  julian_ = Static(this, du, "244466622.12345", 55, 107, 117, 8);
  julian_->setObjectName(ObjectName(shell::field::kJulian));
  QPushButton* ok = Button(this, du, shell::field::kOk, "OK", 33, 135, 40, 14);
  QPushButton* cancel = Button(this, du, shell::field::kCancel, "Cancel", 89, 135, 40, 14);
  QPushButton* now = Button(this, du, shell::field::kNow, "&Now", 145, 135, 40, 14);
  ok->setDefault(true);

  // The order of the template is the tab order.
  QWidget* order[] = {year_, month_, day_, hour_, minute_, second_, ok, cancel, now};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(year_, &QLineEdit::textChanged, this,
          [this](const QString& t) { FieldChanged(Field::kYear, t); });
  connect(day_, &QLineEdit::textChanged, this,
          [this](const QString& t) { FieldChanged(Field::kDay, t); });
  connect(hour_, &QLineEdit::textChanged, this,
          [this](const QString& t) { FieldChanged(Field::kHour, t); });
  connect(minute_, &QLineEdit::textChanged, this,
          [this](const QString& t) { FieldChanged(Field::kMinute, t); });
  connect(second_, &QLineEdit::textChanged, this,
          [this](const QString& t) { FieldChanged(Field::kSecond, t); });
  connect(month_, &QComboBox::currentIndexChanged, this, &SetTimeDialog::MonthChanged);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(now, &QPushButton::clicked, this, &SetTimeDialog::Now);

  ShowJulian();
  Fill();
  NameSetTimeFields(*this);
  year_->setFocus();
}

void SetTimeDialog::FieldChanged(Field field, const QString& text) {
  const std::optional<int> value = astro::ReadDialogInteger(text.toStdString(), field == Field::kYear);
  if (!value) return;
  constexpr int u = astro::kUnchangedField;
  bool applied = false;
  switch (field) {
    case Field::kYear: applied = working_.Apply(*value, u, u, u, u, u); break;
    case Field::kDay: applied = working_.Apply(u, u, *value, u, u, u); break;
    case Field::kHour: applied = working_.Apply(u, u, u, *value, u, u); break;
    case Field::kMinute: applied = working_.Apply(u, u, u, u, *value, u); break;
    case Field::kSecond: applied = working_.Apply(u, u, u, u, u, *value); break;
  }
  if (applied) ShowJulian();
}

void SetTimeDialog::MonthChanged(int index) {
  if (index < 0) return;
  constexpr int u = astro::kUnchangedField;
  if (working_.Apply(u, index, u, u, u, u)) ShowJulian();
}

void SetTimeDialog::Fill() {
  // Each text set runs the field's change handler, as typing would.
  const astro::SetTimeFields f = working_.Fields();
  year_->setText(QString::number(f.year));
  day_->setText(QString::number(f.day));
  hour_->setText(QString::number(f.hour));
  minute_->setText(QString::number(f.minute));
  second_->setText(QString::number(f.second));
  const QSignalBlocker quiet(month_);  // a selection set by the program is no user choice
  month_->setCurrentIndex(f.month0);
}

void SetTimeDialog::ShowJulian() {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.5f", working_.jd());
  julian_->setText(QString::fromLatin1(buffer));
  // Read as what it is and its number (a label's own name would hide it).
  julian_->setAccessibleName(QStringLiteral("Julian date ") + julian_->text());
}

void SetTimeDialog::Now() {
  std::tm universal{};
  platform::ReadClock(clock_, universal, 0);
  working_.SetNow(universal);
  Fill();
}

}  // namespace ui
