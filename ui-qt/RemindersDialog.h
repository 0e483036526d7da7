#pragma once
// "Reminders...": which events remind (check boxes), when (radio buttons,
// the last with the evening's time), the Sun's daily events with their
// minutes before, and a line saying what shows a reminder here, or that
// nothing can. The fields' rules are the shell's
// (shell/RemindersForm.h).

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <vector>

#include "shell/RemindersForm.h"

namespace ui {

class RemindersDialog final : public QDialog {
  Q_OBJECT
 public:
  RemindersDialog(const shell::ReminderSettings& current, shell::NotificationChannel channel,
                  QWidget* parent);
  // What OK took (valid once accepted).
  const shell::ReminderSettings& settings() const { return result_; }

  QCheckBox* kind(int i) { return kinds_[static_cast<std::size_t>(i)]; }  // shell::kReminderKinds order
  QRadioButton* lead(int i) {
    return leads_[static_cast<std::size_t>(i)];
  }  // shell::kReminderLeads order
  QLineEdit* evening() { return evening_; }
  QCheckBox* sunKind(int i) {
    return sunKinds_[static_cast<std::size_t>(i)];
  }  // shell::kSunReminderKinds order
  QLineEdit* sunLead() { return sunLead_; }
  QLabel* note() { return note_; }
  QLabel* problem() { return problem_; }

  void accept() override;

 private:
  shell::ReminderFormResult ReadFields() const;
  void FieldsChanged();
  void ShowProblem();

  shell::ReminderSettings current_, result_;
  shell::RemindersNote noteState_;  // the problem line's rule
  std::vector<QCheckBox*> kinds_;
  std::vector<QRadioButton*> leads_;
  QButtonGroup group_;
  QLineEdit* evening_ = nullptr;
  std::vector<QCheckBox*> sunKinds_;
  QLineEdit* sunLead_ = nullptr;
  QLabel* note_;
  QLabel* problem_;
};

}  // namespace ui
