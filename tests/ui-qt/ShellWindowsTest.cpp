// The windows of the shell's features, offscreen: Coming Up from the menu
// and its Copy, the Reminders dialog's OK, the Options menu's switches kept
// across a restart of the window (a scratch configuration folder).

#include <gtest/gtest.h>

#include <cmath>

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>

#include <QApplication>
#include <QClipboard>
#include <QAction>

#include "chart/DayChart.h"
#include "platform/FileSettingsStore.h"
#include "report/PlaceClock.h"
#include "shell/ComingUpDetails.h"
#include "shell/MoonTurn.h"
#include "shell/RemindersForm.h"
#include "tests/ui-qt/UiTestSupport.h"
#include "ui-qt/ComingUpWindow.h"
#include "ui-qt/RemindersDialog.h"

namespace {

using uitest::Settle;
using uitest::Shell;
namespace cmd = ui::command;

TEST(ComingUpWindow, OpensFromTheMenuCopiesAndClosesWithEsc) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  ASSERT_NE(w.action(cmd::kComingUp), nullptr);
  w.action(cmd::kComingUp)->trigger();
  Settle();
  ui::ComingUpWindow* c = w.comingUpWindow();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isVisible());
  EXPECT_TRUE(w.desktop().ComingUpOpen());
  const shell::ComingUpList& list = w.desktop().comingUp();
  ASSERT_GE(list.items.size(), 49u);  // twelve months of phases at least
  ASSERT_EQ(c->list()->topLevelItemCount(), static_cast<int>(list.items.size()));
  EXPECT_EQ(c->list()->columnCount(), 5);
  EXPECT_EQ(c->list()->topLevelItem(0)->text(0).toStdString(), list.items[0].when);
  EXPECT_EQ(c->list()->topLevelItem(0)->text(2).toStdString(), list.items[0].in);
  EXPECT_TRUE(c->heading()->text().contains(QString::fromStdString(w.desktop().placeClock().zoneName)));
  // The program's icon (the main window's), resizable within the screen's work area.
  EXPECT_FALSE(c->windowIcon().isNull());
  EXPECT_EQ(c->windowIcon().cacheKey(), w.windowIcon().cacheKey());
  const QRect area = c->screen()->availableGeometry();
  EXPECT_LT(c->minimumSize().width(), c->maximumSize().width());
  EXPECT_LT(c->minimumSize().height(), c->maximumSize().height());
  EXPECT_LE(c->frameGeometry().width(), area.width());
  EXPECT_LE(c->frameGeometry().height(), area.height());
  EXPECT_GE(c->width(), 600);
  // The columns fit the list at any width (no sideways scroll): at its width
  // now and made narrower; each row's details whole in the tip of its
  // Details and Seen here cells and, for the chosen row, in the pane below.
  for (const int width : {c->width(), c->minimumSize().width()}) {
    SCOPED_TRACE(width);
    c->resize(width, c->height());
    Settle();
    int columns = 0;
    for (int i = 0; i < 5; ++i) columns += c->list()->header()->sectionSize(i);
    EXPECT_LE(columns, c->list()->viewport()->width());
    EXPECT_FALSE(c->list()->horizontalScrollBar()->isVisible());
  }
  std::size_t longest = 0;
  for (std::size_t i = 0; i < list.items.size(); ++i)
    if (list.items[i].details.size() > list.items[longest].details.size()) longest = i;
  const QString whole = QString::fromStdString(shell::ComingUpDetails(list.items[longest]));
  ASSERT_NE(whole.indexOf(QString::fromStdString(list.items[longest].details)), -1);
  QTreeWidgetItem* item = c->list()->topLevelItem(static_cast<int>(longest));
  EXPECT_EQ(item->toolTip(3), whole);
  EXPECT_EQ(item->toolTip(4), whole);
  EXPECT_EQ(c->details()->text(), QString::fromStdString(shell::ComingUpDetails(list.items[0])));
  c->list()->setCurrentItem(item);
  EXPECT_EQ(c->details()->text(), whole);
  EXPECT_TRUE(c->details()->wordWrap());
  const QSize size(c->minimumSize().width() + 40, c->minimumSize().height() + 30);
  c->resize(size);
  Settle();

  // Filled again (a new minute), it stays where it was scrolled to and on
  // the row chosen.
  c->list()->setCurrentItem(c->list()->topLevelItem(20));
  c->list()->verticalScrollBar()->setValue(15);
  const int scrolled = c->list()->verticalScrollBar()->value();
  ASSERT_GT(scrolled, 0);
  c->SetList(list, c->heading()->text());
  EXPECT_EQ(c->list()->verticalScrollBar()->value(), scrolled);
  EXPECT_EQ(c->list()->currentIndex().row(), 20);
  // The first event passed and left: the chosen one stays chosen, a row up.
  shell::ComingUpList later = list;
  later.items.erase(later.items.begin());
  c->SetList(later, c->heading()->text());
  EXPECT_EQ(c->list()->currentIndex().row(), 19);
  EXPECT_EQ(c->list()->currentItem()->text(0).toStdString(), list.items[20].when);
  c->SetList(list, c->heading()->text());

  QGuiApplication::clipboard()->clear();
  c->copyButton()->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            shell::ComingUpText(w.engine().observer, w.desktop().placeClock(), list));

  QAction* esc = nullptr;  // the window's own Esc
  for (QAction* a : c->actions())
    if (a->shortcut() == QKeySequence(Qt::Key_Escape)) esc = a;
  ASSERT_NE(esc, nullptr);
  EXPECT_EQ(esc->shortcutContext(), Qt::WindowShortcut);
  c->list()->setCurrentItem(c->list()->topLevelItem(20));
  c->list()->verticalScrollBar()->setValue(15);
  esc->trigger();
  Settle();
  EXPECT_FALSE(c->isVisible());
  EXPECT_FALSE(w.desktop().ComingUpOpen());

  // Opened again: at the top, on the next event, not where it was left, at
  // the size it was given.
  w.action(cmd::kComingUp)->trigger();
  Settle();
  ASSERT_EQ(w.comingUpWindow(), c);
  EXPECT_TRUE(c->isVisible());
  EXPECT_EQ(c->size(), size);
  EXPECT_EQ(c->list()->verticalScrollBar()->value(), 0);
  EXPECT_EQ(c->list()->currentIndex().row(), 0);
  // The main window opened as from the notification area is kept above the
  // others: so is Coming Up, in front of it.
  EXPECT_FALSE(c->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  w.Command(cmd::kOpen);
  Settle();
  ASSERT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(c->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(c->isVisible());

  // The size is kept in the settings: the next run opens it at that size.
  s.window.reset();
  ui::MainWindow& again = s.Start(false);
  again.action(cmd::kComingUp)->trigger();
  Settle();
  ASSERT_NE(again.comingUpWindow(), nullptr);
  EXPECT_EQ(again.comingUpWindow()->size(), size);
}

shell::ReminderSettings StoredReminders(const std::string& config) {
  platform::FileSettingsStore store(platform::SettingsPathIn(config));
  return shell::ReadReminderSettings(store);
}

TEST(RemindersDialog, OkStoresTheChoiceAndABadTimeKeepsItOpen) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  bool refused = false;
  uitest::WhenDialogOpens<ui::RemindersDialog>([&](ui::RemindersDialog& d) {
    // No notification service and no notification area here: it says so.
    EXPECT_EQ(d.note()->text().toStdString(), shell::ChannelNote(shell::NotificationChannel::None));
    d.kind(0)->setChecked(true);  // full moon
    d.kind(3)->setChecked(true);  // eclipse
    EXPECT_FALSE(d.evening()->isEnabled());
    d.lead(3)->setChecked(true);  // the evening before
    EXPECT_TRUE(d.evening()->isEnabled());
    d.evening()->setText(QStringLiteral("25:00"));
    d.accept();
    refused = d.isVisible() && d.problem()->isVisibleTo(&d);
    EXPECT_FALSE(d.problem()->text().isEmpty());
    // The problem stays while the time is still none, and goes as soon as
    // it is one or another choice is made, before any OK.
    d.evening()->setText(QStringLiteral("21:3"));
    EXPECT_TRUE(d.problem()->isVisibleTo(&d));
    d.evening()->setText(QStringLiteral("21:30"));
    EXPECT_FALSE(d.problem()->isVisibleTo(&d));
    d.evening()->setText(QStringLiteral("2"));
    EXPECT_FALSE(d.problem()->isVisibleTo(&d));  // typing brings none up
    d.accept();
    EXPECT_TRUE(d.problem()->isVisibleTo(&d));
    d.lead(1)->setChecked(true);
    EXPECT_FALSE(d.problem()->isVisibleTo(&d));
    d.lead(3)->setChecked(true);
    EXPECT_EQ(d.note()->text().toStdString(), shell::ChannelNote(shell::NotificationChannel::None));
    d.evening()->setText(QStringLiteral("21:30"));
    d.accept();
  });
  w.Command(cmd::kReminders);
  EXPECT_TRUE(refused);
  shell::ReminderSettings expected;
  expected.kinds = shell::kRemindFullMoon | shell::kRemindEclipse;
  expected.lead = shell::ReminderLead::EveningBefore;
  expected.eveningMinutes = 21 * 60 + 30;
  EXPECT_EQ(w.desktop().reminders(), expected);
  EXPECT_EQ(StoredReminders(s.config), expected);

  // Cancel keeps what was stored; the dialog opens on it.
  uitest::WhenDialogOpens<ui::RemindersDialog>([](ui::RemindersDialog& d) {
    EXPECT_TRUE(d.kind(0)->isChecked());
    EXPECT_FALSE(d.kind(1)->isChecked());
    EXPECT_TRUE(d.lead(3)->isChecked());
    EXPECT_EQ(d.evening()->text(), QStringLiteral("21:30"));
    d.kind(1)->setChecked(true);
    d.reject();
  });
  w.Command(cmd::kReminders);
  EXPECT_EQ(StoredReminders(s.config), expected);
}

// The Sun's kinds and their minutes: a bad number keeps the dialog open on
// that field, OK stores both in the settings file, the dialog opens on them
// again, and the minutes are not read without a Sun kind. The dialog stays
// within 512x384 (a 1024x768 screen at scale factor 2) with its frame.
TEST(RemindersDialog, TheSunsKindsAndMinutesAreStored) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  bool refused = false, focusedOnMinutes = false;
  uitest::WhenDialogOpens<ui::RemindersDialog>([&](ui::RemindersDialog& d) {
    for (std::size_t i = 0; i < shell::kSunReminderKinds.size(); ++i) {
      EXPECT_EQ(d.sunKind(static_cast<int>(i))->text().toStdString(), shell::kSunReminderKinds[i].label);
      EXPECT_FALSE(d.sunKind(static_cast<int>(i))->isChecked());
    }
    EXPECT_EQ(d.sunLead()->text(), QStringLiteral("30"));
    EXPECT_LE(d.sizeHint().width(), 500);
    EXPECT_LE(d.sizeHint().height(), 350);
    d.sunKind(3)->setChecked(true);  // sunset
    d.sunKind(2)->setChecked(true);  // evening golden hour
    d.sunLead()->setText(QStringLiteral("300"));
    d.accept();
    refused = d.isVisible() && d.problem()->isVisibleTo(&d);
    focusedOnMinutes = d.focusWidget() == d.sunLead();
    EXPECT_NE(d.problem()->text().toStdString().find("240"), std::string::npos);
    d.sunLead()->setText(QStringLiteral("45"));
    EXPECT_FALSE(d.problem()->isVisibleTo(&d));  // valid again: the problem goes
    d.accept();
  });
  w.Command(cmd::kReminders);
  EXPECT_TRUE(refused);
  EXPECT_TRUE(focusedOnMinutes);
  shell::ReminderSettings expected;
  expected.kinds = shell::kRemindSunset | shell::kRemindEveningGolden;
  expected.sunLeadMinutes = 45;
  EXPECT_EQ(w.desktop().reminders(), expected);
  EXPECT_EQ(StoredReminders(s.config), expected);

  uitest::WhenDialogOpens<ui::RemindersDialog>([](ui::RemindersDialog& d) {
    EXPECT_TRUE(d.sunKind(2)->isChecked());
    EXPECT_TRUE(d.sunKind(3)->isChecked());
    EXPECT_FALSE(d.sunKind(0)->isChecked());
    EXPECT_EQ(d.sunLead()->text(), QStringLiteral("45"));
    d.sunKind(2)->setChecked(false);
    d.sunKind(3)->setChecked(false);
    d.sunLead()->setText(QStringLiteral("x"));  // not read: no Sun kind chosen
    d.accept();
  });
  w.Command(cmd::kReminders);
  expected.kinds = 0;
  EXPECT_EQ(StoredReminders(s.config), expected);
}

// "Moon's Tilt as in the Sky" with "Moon as Seen from Here": the window's
// picture is turned by the Moon's tilt at the place now; kept as its own
// value beside "moonasseen".
TEST(OptionsMenu, TheTiltTurnsTheWindowsPicture) {
  Shell s;
  s.clock.Set(
      1784527200);  // 2026-07-20 06:00 UT: a waxing crescent, tilted well away from the picture's
  ui::MainWindow& w = s.Start(false);
  ASSERT_TRUE(w.engine().picture.photo);
  const std::vector<std::uint32_t> upright = w.engine().picture.last.pixels;
  w.action(cmd::kMoonTilt)->trigger();  // alone it changes nothing
  Settle();
  EXPECT_TRUE(w.action(cmd::kMoonTilt)->isChecked());
  EXPECT_EQ(w.engine().picture.last.pixels, upright);
  w.action(cmd::kMoonAsSeen)->trigger();
  Settle();
  const double jd = 2440587.5 + static_cast<double>(s.clock.NowMilliseconds()) / 86400000.0;
  const double expected = shell::MoonTurnDeg(chart::MoonFaceAt(jd, w.engine().observer));
  EXPECT_NEAR(w.engine().picture.turnDeg, expected, 0.5);
  EXPECT_GT(std::abs(expected), 5.0);
  EXPECT_FALSE(w.engine().picture.turned);
  EXPECT_NE(w.engine().picture.last.pixels, upright);
  s.window.reset();
  EXPECT_TRUE(s.Start(false).action(cmd::kMoonTilt)->isChecked());
  EXPECT_TRUE(s.window->desktop().options().moonTilt);
}

TEST(OptionsMenu, SwitchesApplyAtOnceAndLastAcrossARestart) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  // The items are the model's (MainWindow.MenusAndKeysAreTheModel); the switches all off at the
  // first start (the language items below them are a choice, the system's checked).
  for (int id : {cmd::kPlaceClock, cmd::kMoonAsSeen, cmd::kHighContrast})
    EXPECT_FALSE(w.action(id)->isChecked()) << w.action(id)->text().toStdString();
  EXPECT_TRUE(w.action(cmd::kLanguageFirst)->isChecked());
  w.action(cmd::kPlaceClock)->trigger();
  w.action(cmd::kHighContrast)->trigger();
  EXPECT_TRUE(w.action(cmd::kPlaceClock)->isChecked());
  EXPECT_FALSE(w.action(cmd::kMoonAsSeen)->isChecked());
  EXPECT_TRUE(w.desktop().options().placeClock);
  EXPECT_TRUE(w.engine().display.highContrast);

  s.window.reset();
  ui::MainWindow& again = s.Start(false);
  EXPECT_TRUE(again.action(cmd::kPlaceClock)->isChecked());
  EXPECT_FALSE(again.action(cmd::kMoonAsSeen)->isChecked());
  EXPECT_TRUE(again.action(cmd::kHighContrast)->isChecked());
  EXPECT_TRUE(again.desktop().options().placeClock);
  EXPECT_TRUE(again.engine().display.highContrast);
  again.action(cmd::kPlaceClock)->trigger();
  s.window.reset();
  EXPECT_FALSE(s.Start(false).desktop().options().placeClock);
}

}  // namespace

// Run only by reminder-notification.py (on a scratch session bus with a
// notification server of its own; the normal run leaves it out): the
// window's reminder of a full moon sent once through the desktop's
// notification service.
TEST(ReminderNotification, ChildSendsOneThroughTheBus) {
  Shell s;
  s.notifications = true;
  s.clock.Set(1766620800);  // 2025-12-25 00:00 UT
  {
    platform::FileSettingsStore store(platform::SettingsPathIn(s.config));
    shell::ReminderSettings chosen;
    chosen.kinds = shell::kRemindFullMoon;
    ASSERT_TRUE(shell::WriteReminderSettings(store, chosen));
  }
  ui::MainWindow& w = s.Start(false);
  const double now = w.engine().display.displayInstant;
  double full = 0;
  for (const report::SkyEntry& e : shell::ReminderEvents(now, w.engine().observer))
    if (full == 0 && e.kind == report::SkyEntry::Kind::Phase && e.index == 2 && e.jd > now) full = e.jd;
  ASSERT_GT(full, now);
  s.clock.Set(report::JulianToUnixSeconds(full) - 30);
  for (int i = 0; i < 4; ++i) {
    w.Tick();
    s.clock.Advance(20);
  }
  // What the dialog would say here.
  uitest::WhenDialogOpens<ui::RemindersDialog>([](ui::RemindersDialog& d) {
    EXPECT_EQ(d.note()->text().toStdString(), shell::ChannelNote(shell::NotificationChannel::Desktop));
    d.reject();
  });
  w.Command(cmd::kReminders);
}
