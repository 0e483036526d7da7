// The Export Calendar dialog's size: its title whole in a title bar, and
// its contents, at the window font's size and at a larger one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QSpinBox>

#include "shell/CalendarForm.h"
#include "shell/DialogFields.h"
#include "ui-qt/ExportCalendarDialog.h"

namespace {

TEST(ExportCalendarDialog, WideEnoughForItsTitleAndItsContents) {
  for (const int points : {0, 16}) {  // 0: the window font as it is
    SCOPED_TRACE(points);
    ui::ExportCalendarDialog dialog(report::CalendarChoice{}, nullptr);
    if (points > 0) {
      QFont font = dialog.font();
      font.setPointSize(points);
      dialog.setFont(font);
    }
    const QString title = dialog.windowTitle();
    EXPECT_EQ(title, QStringLiteral("Export Calendar"));
    // The title as a title bar draws it (bold), and the frame's icon and
    // three buttons (a line and a half each) and a line of margin at either
    // end beside it: at 200 pixels, a window manager cut it.
    QFont bold = dialog.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int titleBar = metrics.horizontalAdvance(title) + 8 * metrics.height();
    EXPECT_GE(dialog.sizeHint().width(), titleBar);
    EXPECT_GE(dialog.sizeHint().width(), dialog.layout()->minimumSize().width());
    EXPECT_GE(dialog.sizeHint().height(), dialog.layout()->minimumSize().height());
    dialog.show();
    EXPECT_GE(dialog.width(), titleBar);
    EXPECT_GE(dialog.height(), dialog.layout()->minimumSize().height());
    dialog.hide();
  }
}

// The dialog opens on the choice it is given and gives back what it shows:
// the check boxes, and the reminder as the list's row of the shell's
// reminders (a lead the list does not offer opens as None).
TEST(ExportCalendarDialog, OpensOnTheChoiceAndGivesBackWhatItShows) {
  struct Case {
    bool riseSet, sunHours, twilight;
    int alarmMinutes;
    const char* shown;   // the reminder list's row
    int alarmGivenBack;  // the minutes choice() gives
  };
  const Case cases[] = {
      {false, false, false, 0, "None", 0},           {true, true, false, 10, "10 minutes", 10},
      {false, true, true, 30, "30 minutes", 30},     {false, false, true, 60, "1 hour", 60},
      {true, true, true, 24 * 60, "1 day", 24 * 60}, {false, true, false, 45, "None", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alarmMinutes);
    report::CalendarChoice initial;
    initial.year = 2031;
    initial.riseSet = c.riseSet;
    initial.sunHours = c.sunHours;
    initial.twilight = c.twilight;
    initial.alarmMinutes = c.alarmMinutes;
    ui::ExportCalendarDialog dialog(initial, nullptr);
    EXPECT_EQ(dialog.sunHours()->isChecked(), c.sunHours);
    EXPECT_EQ(dialog.twilight()->isChecked(), c.twilight);
    EXPECT_EQ(dialog.reminder()->currentText(), QString::fromUtf8(c.shown));
    const report::CalendarChoice back = dialog.choice();
    EXPECT_EQ(back.riseSet, c.riseSet);
    EXPECT_EQ(back.sunHours, c.sunHours);
    EXPECT_EQ(back.twilight, c.twilight);
    EXPECT_EQ(back.alarmMinutes, c.alarmGivenBack);
    EXPECT_EQ(back.year, 2031);
  }
  // Changed in the dialog: each check box and each row of the list.
  ui::ExportCalendarDialog dialog(report::CalendarChoice{}, nullptr);
  dialog.sunHours()->setChecked(true);
  EXPECT_TRUE(dialog.choice().sunHours);
  EXPECT_FALSE(dialog.choice().twilight);
  dialog.twilight()->setChecked(true);
  EXPECT_TRUE(dialog.choice().twilight);
  ASSERT_EQ(dialog.reminder()->count(), static_cast<int>(shell::kCalendarReminders.size()));
  for (int row = 0; row < dialog.reminder()->count(); ++row) {
    dialog.reminder()->setCurrentIndex(row);
    EXPECT_EQ(dialog.reminder()->currentText(),
              QString::fromUtf8(shell::kCalendarReminders[row].label.data()));
    EXPECT_EQ(dialog.choice().alarmMinutes, shell::kCalendarReminders[row].minutes);
  }
}

// The reminder list is named for assistive technology after its purpose
// (a drop-down list is otherwise read by the row it shows), its label's
// access key leads to it, and the access keys of the dialog are all apart.
TEST(ExportCalendarDialog, TheReminderListIsNamedAndEveryAccessKeyIsItsOwn) {
  ui::ExportCalendarDialog dialog(report::CalendarChoice{}, nullptr);
  EXPECT_EQ(dialog.reminder()->objectName(), QStringLiteral("calendarReminder"));
  EXPECT_EQ(dialog.reminder()->accessibleName(), QStringLiteral("Reminder before each event"));
  QLabel* label = nullptr;
  for (QLabel* l : dialog.findChildren<QLabel*>())
    if (l->text() == QStringLiteral("Re&minder before each event:")) label = l;
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->buddy(), dialog.reminder());
  QString keys;
  for (const QString& text :
       {dialog.twelveMonths()->text(), dialog.wholeYear()->text(), dialog.riseSet()->text(),
        dialog.sunHours()->text(), dialog.twilight()->text(), label->text()}) {
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    ASSERT_GE(at, 0) << text.toStdString();
    const QChar key = text.at(at + 1).toLower();
    EXPECT_FALSE(keys.contains(key)) << text.toStdString();
    keys += key;
  }
}

}  // namespace
