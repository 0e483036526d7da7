#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

#include "astro/Calendar.h"
#include "astro/SetTime.h"
#include "tests/ui-qt/UiTestSupport.h"
#include "ui-qt/DialogUnits.h"
#include "ui-qt/SetTimeDialog.h"

namespace {

using uitest::Shell;
namespace cmd = ui::command;
namespace f = shell::field;

std::string Jd5(double jd) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.5f", jd);
  return buffer;
}

double Jd(int y, int m, int d, int h) { return *astro::TryCalendarToJulian(y, m - 1, d, h, 0, 0); }

template <typename W>
W* Control(QDialog& d, const shell::DialogFieldName& id) {
  W* w = d.findChild<W*>(ui::ObjectName(id));
  EXPECT_NE(w, nullptr) << id;
  return w;
}

std::string Julian(QDialog& d) { return Control<QLabel>(d, f::kJulian)->text().toStdString(); }

struct DialogHarness {
  platform::FakeClock clock{uitest::kTestInstant};
  report::TextRing text;
};

TEST(SetTimeDialog, OpensOnTheInstantRoundedToTheSecond) {
  DialogHarness h;
  ui::SetTimeDialog d(2451545.25 + 0.4 / 86400.0, h.clock, h.text);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Quillet: Set Universal Time"));
  EXPECT_EQ(Control<QLineEdit>(d, f::kYear)->text(), QStringLiteral("2000"));
  EXPECT_EQ(Control<QComboBox>(d, f::kMonth)->currentText(), QStringLiteral("January"));
  EXPECT_EQ(Control<QComboBox>(d, f::kMonth)->count(), 12);
  EXPECT_EQ(Control<QLineEdit>(d, f::kDay)->text(), QStringLiteral("1"));
  EXPECT_EQ(Control<QLineEdit>(d, f::kHour)->text(), QStringLiteral("18"));
  EXPECT_EQ(Control<QLineEdit>(d, f::kMinute)->text(), QStringLiteral("0"));
  EXPECT_EQ(Control<QLineEdit>(d, f::kSecond)->text(), QStringLiteral("0"));
  EXPECT_EQ(Julian(d), "2451545.25000");
  EXPECT_EQ(d.workingInstant(), 2451545.25);

  // Geometry in dialog units of the dialog's font; the template's tab order.
  const ui::DialogUnits du(d.font());
  EXPECT_EQ(d.size(), du.Size(218, 157));
  EXPECT_EQ(Control<QLineEdit>(d, f::kYear)->geometry(), du.Rect(25, 31, 32, 12));
  EXPECT_EQ(Control<QPushButton>(d, f::kNow)->geometry(), du.Rect(145, 135, 40, 14));
  std::vector<std::string> order;
  QWidget* w = Control<QLineEdit>(d, f::kYear);
  for (int i = 0; i < 9; ++i) {
    order.push_back(w->objectName().toStdString());
    do w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus));
  }
  std::vector<std::string> expected;
  for (const shell::DialogFieldName& id :
       {f::kYear, f::kMonth, f::kDay, f::kHour, f::kMinute, f::kSecond, f::kOk, f::kCancel, f::kNow})
    expected.emplace_back(id.id);
  EXPECT_EQ(order, expected);
}

TEST(SetTimeDialog, FieldEdits) {
  DialogHarness h;
  ui::SetTimeDialog d(Jd(2001, 2, 10, 12), h.clock, h.text);
  auto* day = Control<QLineEdit>(d, f::kDay);
  auto* hour = Control<QLineEdit>(d, f::kHour);
  auto* year = Control<QLineEdit>(d, f::kYear);

  // 29 February 2001 carries into 1 March; the month list still shows February.
  day->setText("29");
  EXPECT_EQ(Julian(d), Jd5(Jd(2001, 3, 1, 12)));
  EXPECT_EQ(Control<QComboBox>(d, f::kMonth)->currentIndex(), 1);
  hour->setText("6");  // works from 1 March
  EXPECT_EQ(Julian(d), Jd5(Jd(2001, 3, 1, 6)));

  // Not a number, an overflowing number, or the unchanged marker: nothing happens.
  const std::string kept = Julian(d);
  const std::pair<shell::DialogFieldName, const char*> refused[] = {
      {f::kYear, "abc"}, {f::kYear, ""},          {f::kYear, "-1"},         {f::kYear, "99999999999"},
      {f::kDay, "-3"},   {f::kDay, "4294967296"}, {f::kHour, "4294967295"}, {f::kSecond, "1e3"}};
  for (const auto& [field, typed] : refused) {
    Control<QLineEdit>(d, field)->setText(QString::fromLatin1(typed));
    EXPECT_EQ(Julian(d), kept) << field << " " << typed;
  }
  year->setText("2004");
  EXPECT_EQ(Julian(d), Jd5(Jd(2004, 3, 1, 6)));
}

TEST(SetTimeDialog, YearsOutsideTheSupportedRangeAreRefusedLikeText) {
  DialogHarness h;
  ui::SetTimeDialog d(Jd(2001, 12, 31, 12), h.clock, h.text);
  auto* year = Control<QLineEdit>(d, f::kYear);
  auto* day = Control<QLineEdit>(d, f::kDay);
  const std::string kept = Julian(d);
  for (const int y : {999999999, astro::kLastSupportedYear + 1, astro::kFirstSupportedYear - 1}) {
    year->setText(QString::number(y));
    EXPECT_EQ(Julian(d), kept) << y;
  }
  // The last and the first supported years are taken; a carry out of them is not.
  year->setText(QString::number(astro::kLastSupportedYear));
  EXPECT_EQ(Julian(d), Jd5(Jd(astro::kLastSupportedYear, 12, 31, 12)));
  day->setText("32");
  EXPECT_EQ(Julian(d), Jd5(Jd(astro::kLastSupportedYear, 12, 31, 12)));
  year->setText(QString::number(astro::kFirstSupportedYear));
  EXPECT_EQ(Julian(d), Jd5(Jd(astro::kFirstSupportedYear, 12, 31, 12)));
  d.accept();
  EXPECT_EQ(d.workingInstant(), Jd(astro::kFirstSupportedYear, 12, 31, 12));
}

TEST(SetTimeDialog, MonthChoiceKeepsTheOtherFields) {
  DialogHarness h;
  ui::SetTimeDialog d(Jd(2007, 1, 31, 0), h.clock, h.text);
  Control<QComboBox>(d, f::kMonth)->setCurrentIndex(3);  // April: 31 April is 1 May
  EXPECT_EQ(Julian(d), Jd5(Jd(2007, 5, 1, 0)));
}

TEST(SetTimeDialog, ThroughTheWindow) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  report::DisplayState& ds = w.engine().display;

  // "&Now" then Cancel: nothing changes.
  w.Command(cmd::kPause);
  ds.displayInstant = 2451545.25 + 0.4 / 86400.0;
  s.clock.Set(uitest::kTestInstant + 86400);
  std::string nowText;
  uitest::WhenDialogOpens<ui::SetTimeDialog>([&nowText](ui::SetTimeDialog& d) {
    Control<QPushButton>(d, f::kNow)->click();
    nowText = Julian(d);
    Control<QPushButton>(d, f::kCancel)->click();
  });
  w.Command(cmd::kSetTime);
  EXPECT_EQ(nowText, Jd5(2440587.5 + (uitest::kTestInstant + 86400) / 86400.0));
  EXPECT_EQ(ds.displayInstant, 2451545.25 + 0.4 / 86400.0);

  // OK without an edit: paused at the opened instant rounded to the second.
  w.Command(cmd::kRun);
  EXPECT_EQ(w.action(cmd::kPause)->text(), QStringLiteral("&Stop"));
  ds.displayInstant = 2451545.25 + 0.4 / 86400.0;
  ds.running = true;
  ds.fastForward = true;  // a running fast forward keeps its instant until the next tick
  uitest::WhenDialogOpens<ui::SetTimeDialog>(
      [](ui::SetTimeDialog& d) { Control<QPushButton>(d, f::kOk)->click(); });
  w.Command(cmd::kSetTime);
  EXPECT_EQ(ds.displayInstant, 2451545.25);
  EXPECT_FALSE(ds.running);
  ASSERT_NE(w.action(cmd::kRun), nullptr);
  EXPECT_EQ(w.action(cmd::kRun)->text(), QStringLiteral("&Run"));
  w.Tick();
  EXPECT_EQ(ds.displayInstant, 2451545.25);

  // Fast forward steps on from the set instant.
  ds.fastForward = false;
  w.Command(cmd::kFastForward);
  EXPECT_TRUE(ds.running);
  EXPECT_EQ(ds.displayInstant, 2451545.25);  // the command's repaint does not move it
  w.Tick();
  EXPECT_NEAR(ds.displayInstant, 2451545.25 + 1.0 / 24, 1e-9);
}

}  // namespace
