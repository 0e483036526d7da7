#include "ui-qt/RemindersDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui-qt/DialogControls.h"

namespace ui {
namespace {
QString Text(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

RemindersDialog::RemindersDialog(const shell::ReminderSettings& current,
                                 shell::NotificationChannel channel, QWidget* parent)
    : QDialog(parent), current_(current), result_(current), noteState_(channel) {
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
  // "When:" with the three short leads on its row, the evening's below them
  // (the dialog stays low enough for a small screen at scale factor 2).
  auto* when = new QGridLayout;
  when->addWidget(new QLabel(Text(shell::kRemindersWhen), this), 0, 0);
  for (const shell::ReminderLeadChoice& l : shell::kReminderLeads) {
    auto* button = new QRadioButton(Text(l.label), this);
    group_.addButton(button, static_cast<int>(leads_.size()));
    button->setChecked(current.lead == l.lead);
    leads_.push_back(button);
    if (l.lead != shell::ReminderLead::EveningBefore) {
      when->addWidget(button, 0, static_cast<int>(leads_.size()));
      continue;
    }
    // Made after its button, so Tab reaches the button first; named, as
    // the button's label ("The evening before at") is no label of it.
    evening_ = new QLineEdit(Text(shell::EveningText(current.eveningMinutes)), this);
    evening_->setMaxLength(5);
    evening_->setFixedWidth(evening_->fontMetrics().horizontalAdvance(QStringLiteral("00:000")) + 12);
    evening_->setObjectName(ObjectName(shell::field::kEveningTime));
    evening_->setAccessibleName(AccessibleName(shell::field::kEveningTime));
    evening_->setAccessibleDescription(Text(shell::kEveningHint));
    auto* row = new QHBoxLayout;
    row->addWidget(button);
    row->addWidget(evening_);
    row->addWidget(new QLabel(Text(shell::kEveningHint), this));
    row->addStretch(1);
    when->addLayout(row, 1, 1, 1, 3);
    connect(button, &QRadioButton::toggled, evening_, &QWidget::setEnabled);
    evening_->setEnabled(button->isChecked());
  }
  when->setColumnStretch(4, 1);
  layout->addLayout(when);
  // The Sun's: the title with the minutes before (their label after them),
  // then the check boxes two a row in the order of the day.
  auto* sunTitle = new QHBoxLayout;
  sunTitle->addWidget(new QLabel(Text(shell::kSunRemindersTitle), this));
  sunLead_ = new QLineEdit(Text(shell::SunLeadText(current.sunLeadMinutes)), this);
  sunLead_->setMaxLength(3);
  sunLead_->setFixedWidth(sunLead_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
  sunLead_->setObjectName(ObjectName(shell::field::kSunLead));
  sunLead_->setAccessibleName(AccessibleName(shell::field::kSunLead));
  sunLead_->setAccessibleDescription(Text(shell::kSunLeadHint));
  auto* leadLabel = new QLabel(Text(shell::kSunLeadLabel), this);
  leadLabel->setBuddy(sunLead_);
  sunTitle->addWidget(sunLead_);
  sunTitle->addWidget(leadLabel);
  sunTitle->addWidget(new QLabel(Text(shell::kSunLeadHint), this));
  sunTitle->addStretch(1);
  layout->addLayout(sunTitle);
  auto* sun = new QGridLayout;
  for (const shell::ReminderKindChoice& k : shell::kSunReminderKinds) {
    auto* box = new QCheckBox(Text(k.label), this);
    box->setChecked((current.kinds & k.bit) != 0);
    const int i = static_cast<int>(sunKinds_.size());
    sun->addWidget(box, i / 2, i % 2);
    sunKinds_.push_back(box);
    connect(box, &QCheckBox::toggled, this, [this] { FieldsChanged(); });
  }
  layout->addLayout(sun);
  // Tab stops at the chosen one (the arrows move among them), as the toolkit
  // does once one of them had the focus.
  for (QRadioButton* b : leads_)
    b->setFocusPolicy(static_cast<Qt::FocusPolicy>(b->isChecked() ? (b->focusPolicy() | Qt::TabFocus)
                                                                  : (b->focusPolicy() & ~Qt::TabFocus)));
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
  // A problem an OK showed goes as soon as the fields are valid.
  connect(evening_, &QLineEdit::textChanged, this, [this] { FieldsChanged(); });
  connect(sunLead_, &QLineEdit::textChanged, this, [this] { FieldsChanged(); });
  connect(&group_, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on) FieldsChanged();
  });
}

shell::ReminderFormResult RemindersDialog::ReadFields() const {
  std::uint32_t kinds = 0;
  for (std::size_t i = 0; i < kinds_.size(); ++i)
    if (kinds_[i]->isChecked()) kinds |= shell::kReminderKinds[i].bit;
  for (std::size_t i = 0; i < sunKinds_.size(); ++i)
    if (sunKinds_[i]->isChecked()) kinds |= shell::kSunReminderKinds[i].bit;
  const int chosen = std::max(0, group_.checkedId());
  return shell::ReadReminderForm(kinds, shell::kReminderLeads[static_cast<std::size_t>(chosen)].lead,
                                 evening_->text().toStdString(), sunLead_->text().toStdString(),
                                 current_);
}

void RemindersDialog::ShowProblem() {
  problem_->setText(QString::fromStdString(noteState_.problem()));
  problem_->setVisible(noteState_.problemShown());
}

void RemindersDialog::FieldsChanged() {
  if (!noteState_.problemShown()) return;
  noteState_.Changed(ReadFields());
  ShowProblem();
}

void RemindersDialog::accept() {
  const shell::ReminderFormResult r = ReadFields();
  noteState_.Ok(r);
  ShowProblem();
  if (!r.settings) {
    QLineEdit* field = r.field == shell::ReminderField::SunLead ? sunLead_ : evening_;
    field->setFocus();
    field->selectAll();
    return;
  }
  result_ = *r.settings;
  QDialog::accept();
}

}  // namespace ui
