#include "ui/RemindersDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {
namespace {
QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

RemindersDialog::RemindersDialog(const shell::ReminderSettings& current, shell::NotificationChannel channel,
                                 QWidget* parent)
    : QDialog(parent), current_(current), result_(current) {
  setWindowTitle(Text(shell::kRemindersTitle));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(Text(shell::kRemindersIntro), this));
  auto* kinds = new QGridLayout;
  for (const shell::ReminderKindChoice& k : shell::kReminderKinds) {
    auto* box = new QCheckBox(Text(k.label), this);
    box->setChecked((current.kinds & k.bit) != 0);
    const int i = static_cast<int>(kinds_.size());
    kinds->addWidget(box, i / 2, i % 2);
    kinds_.push_back(box);
  }
  layout->addLayout(kinds);
  layout->addWidget(new QLabel(Text(shell::kRemindersWhen), this));
  evening_ = new QLineEdit(Text(shell::EveningText(current.eveningMinutes)), this);
  evening_->setMaxLength(5);
  evening_->setFixedWidth(evening_->fontMetrics().horizontalAdvance(QStringLiteral("00:000")) + 12);
  for (const shell::ReminderLeadChoice& l : shell::kReminderLeads) {
    auto* button = new QRadioButton(Text(l.label), this);
    button->setChecked(current.lead == l.lead);
    group_.addButton(button, static_cast<int>(leads_.size()));
    leads_.push_back(button);
    if (l.lead != shell::ReminderLead::EveningBefore) {
      layout->addWidget(button);
      continue;
    }
    auto* row = new QHBoxLayout;
    row->addWidget(button);
    row->addWidget(evening_);
    row->addWidget(new QLabel(Text(shell::kEveningHint), this));
    row->addStretch(1);
    layout->addLayout(row);
    connect(button, &QRadioButton::toggled, evening_, &QWidget::setEnabled);
    evening_->setEnabled(button->isChecked());
  }
  note_ = new QLabel(Text(shell::ChannelNote(channel)), this);
  note_->setWordWrap(true);
  layout->addWidget(note_);
  problem_ = new QLabel(this);
  problem_->setStyleSheet(QStringLiteral("color: #c00000"));
  problem_->hide();
  layout->addWidget(problem_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &RemindersDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void RemindersDialog::accept() {
  std::uint32_t kinds = 0;
  for (std::size_t i = 0; i < kinds_.size(); ++i)
    if (kinds_[i]->isChecked()) kinds |= shell::kReminderKinds[i].bit;
  const int chosen = std::max(0, group_.checkedId());
  const shell::ReminderFormResult r = shell::ReadReminderForm(
      kinds, shell::kReminderLeads[static_cast<std::size_t>(chosen)].lead, evening_->text().toStdString(), current_);
  if (!r.settings) {
    problem_->setText(QString::fromStdString(r.problem));
    problem_->show();
    evening_->setFocus();
    return;
  }
  result_ = *r.settings;
  QDialog::accept();
}

}  // namespace ui
