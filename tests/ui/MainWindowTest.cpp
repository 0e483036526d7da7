#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <functional>
#include <vector>

#include "report/Commands.h"
#include "report/Presentation.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/AboutDialog.h"
#include "ui/ReportView.h"
#include "ui/TrayController.h"

namespace {

using uitest::Settle;
using uitest::Shell;
namespace cmd = ui::command;

// Whether anything is drawn in the label column of row 1.
bool LabelRowPainted(ui::MainWindow& w) {
  const QImage& image = w.view()->image();
  const int lineHeight = w.view()->metrics().height + w.view()->metrics().externalLeading;
  for (int y = 0; y < lineHeight; ++y)
    for (int x = 0; x < 10 * w.view()->metrics().maxCharWidth; ++x)
      if ((image.pixel(x, y) & 0xffffff) != 0) return true;
  return false;
}

void ExpectPassPresentation(Shell& s) {
  report::ReportEngine& e = s.window->engine();
  EXPECT_EQ(s.window->windowTitle().toStdString(), report::FormatTitle(e.text, e.values.age));
  const std::string tip = report::FormatTip(e.text, e.values.age, e.observer.name);
  EXPECT_EQ(s.window->tray()->tip().toStdString(), tip);
  EXPECT_LE(tip.size(), 63u);
  EXPECT_EQ(s.window->tray()->iconIndex(), report::TrayIconIndex(e.values.age));
}

TEST(MainWindow, StartsInTheNotificationArea) {
  Shell s;
  ui::MainWindow& w = s.Start(true);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(w.tray()->added());
  EXPECT_EQ(w.timer().interval(), report::kTimerHiddenMs);
  EXPECT_TRUE(w.timer().isActive());
  ExpectPassPresentation(s);                 // a hidden window still gets title, tip and icon
  EXPECT_FALSE(LabelRowPainted(w));          // but no labels
  EXPECT_EQ(w.view()->size(), QSize(38 * w.view()->metrics().maxCharWidth,
                                   31 * (w.view()->metrics().height + w.view()->metrics().externalLeading)));

  // A left click opens it on top of the others; the labels appear.
  w.tray()->LeftClick();
  Settle();
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.isMinimized());
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(w.timer().interval(), report::kTimerShownMs);
  EXPECT_TRUE(LabelRowPainted(w));
  ExpectPassPresentation(s);  // "Selvar" first, then the age title in the same pass

  // The close box hides it again; only an exit command ends the program.
  w.close();
  Settle();
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(w.tray()->added());
  EXPECT_EQ(w.timer().interval(), report::kTimerHiddenMs);
  EXPECT_FALSE(s.alerts.quitRequested);

  // The tray's "&Open"; minimising also goes into the tray.
  w.tray()->openAction()->trigger();
  Settle();
  EXPECT_TRUE(w.isVisible());
  w.showMinimized();
  Settle();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.timer().interval(), report::kTimerHiddenMs);
  w.tray()->LeftClick();
  Settle();
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.isMinimized());

  // "&Exit".
  w.tray()->exitAction()->trigger();
  Settle();
  EXPECT_FALSE(w.tray()->added());
  EXPECT_FALSE(w.timer().isActive());
  EXPECT_TRUE(s.alerts.quitRequested);
  EXPECT_EQ(s.alerts.quitCode, 0);
}

// The picture square: x = 28 x charW, y = 10, 58 pixels a side.
QRect PictureSquare(ui::MainWindow& w) { return {28 * w.view()->metrics().maxCharWidth, 10, 58, 58}; }

int CountPixels(const QImage& image, const QRect& r, const std::function<bool(QColor)>& is) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += is(QColor(image.pixel(x, y))) ? 1 : 0;
  return n;
}
bool Blue(QColor c) { return c.blue() > 150 && c.red() < 80 && c.green() < 80; }
bool Grey(QColor c) { return c.red() > 60 && std::abs(c.red() - c.blue()) < 40 && std::abs(c.red() - c.green()) < 40; }

// Row 5's blue-moon text reaches into the picture's square: the letters stay
// on top of the picture, pass after pass, and the disc stays whole.
TEST(MainWindow, TheBlueMoonTextAndThePictureNeverCoverEachOther) {
  Shell s;
  s.clock.Set(1693447200);  // 2023-08-31 02:00 UT, the second full moon of August
  ui::MainWindow& w = s.Start(false);
  ASSERT_NE(w.engine().column1.rows[5].text.find("BLUE MOON!!!"), std::string::npos);
  const QRect square = PictureSquare(w);
  const QImage first = w.view()->image().copy(square);
  const int blue = CountPixels(first, first.rect(), Blue);
  const int disc = CountPixels(first, first.rect(), Grey);
  EXPECT_GT(blue, 0);      // the letters reach into the square...
  EXPECT_GT(disc, 1500);   // ...and the disc is there
  for (int i = 0; i < 3; ++i) {
    s.clock.Advance(1);
    w.Tick();
  }
  const QImage later = w.view()->image().copy(square);
  if (const char* dump = std::getenv("QUILLET_TEST_DUMP")) w.view()->image().save(QString::fromLocal8Bit(dump));
  EXPECT_EQ(CountPixels(later, later.rect(), Blue), blue);
  EXPECT_EQ(CountPixels(later, later.rect(), Grey), disc);
}

// Near new moon no picture is drawn: the square turns black, on a tick and
// after closing into the tray and opening again.
TEST(MainWindow, NearNewMoonThePictureSquareIsBlack) {
  Shell s;
  s.clock.Set(1692178680);  // 2023-08-16 09:38 UT, new moon
  ui::MainWindow& w = s.Start(true);
  w.tray()->LeftClick();
  Settle();
  const QRect square = PictureSquare(w);
  EXPECT_EQ(CountPixels(w.view()->image(), square, Grey), 0);
  s.clock.Set(1693447200);  // the full moon: a picture
  w.Tick();
  EXPECT_GT(CountPixels(w.view()->image(), square, Grey), 1500);
  s.clock.Set(1692178680);
  w.Tick();
  ASSERT_LT(w.engine().values.phase.phaseFraction, 0.01 + 1.0);
  EXPECT_EQ(CountPixels(w.view()->image(), square, Grey), 0);
  w.close();
  Settle();
  w.tray()->LeftClick();
  Settle();
  EXPECT_EQ(CountPixels(w.view()->image(), square, [](QColor c) { return c != QColor(Qt::black); }), 0);
}

// No notification area at the start, one a little later (a panel that
// starts after the program): the icon goes into it, and the close box now
// hides the window there; a window minimised meanwhile goes into it at once.
TEST(MainWindow, ANotificationAreaThatAppearsLaterGetsTheIcon) {
  for (const bool minimisedFirst : {false, true}) {
    SCOPED_TRACE(minimisedFirst);
    Shell s;
    ui::MainWindow& w = s.Start(false);
    EXPECT_TRUE(w.tray()->polling());
    EXPECT_EQ(ui::TrayController::kPollMs, 3000);
    w.tray()->Poll();  // still none
    EXPECT_FALSE(w.tray()->available());
    if (minimisedFirst) {
      w.close();
      Settle();
      ASSERT_TRUE(w.isMinimized());
    }
    s.trayLater = true;
    w.tray()->Poll();
    Settle();
    EXPECT_TRUE(w.tray()->available());
    EXPECT_TRUE(w.tray()->added());
    EXPECT_FALSE(w.tray()->polling());
    EXPECT_EQ(w.tray()->iconIndex(), report::TrayIconIndex(w.engine().values.age));
    EXPECT_EQ(w.isVisible(), !minimisedFirst);
    if (!minimisedFirst) {
      w.close();
      Settle();
      EXPECT_FALSE(w.isVisible());  // into the tray, not minimised
    }
    EXPECT_FALSE(s.alerts.quitRequested);
    w.tray()->LeftClick();
    Settle();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());
  }
}

TEST(MainWindow, WithoutANotificationAreaStartsShownAndMinimisesOnClose) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.tray()->added());
  EXPECT_EQ(w.timer().interval(), report::kTimerShownMs);
  EXPECT_TRUE(LabelRowPainted(w));
  ExpectPassPresentation(s);
  // Every row is filled at once: lunar day, day length, Sun and place too.
  for (const int row : {1, 2, 4, 5, 6, 7, 8, 10, 11, 13, 14, 15, 16, 18, 25, 27, 28})
    EXPECT_FALSE(w.engine().column1.rows[static_cast<std::size_t>(row)].text.empty()) << row;

  w.close();
  Settle();
  EXPECT_TRUE(w.isMinimized());
  EXPECT_FALSE(w.tray()->added());
  EXPECT_EQ(w.timer().interval(), report::kTimerHiddenMs);
  EXPECT_FALSE(s.alerts.quitRequested);

  w.tray()->LeftClick();  // nothing to click, but the command still restores
  w.Command(cmd::kOpen);
  Settle();
  EXPECT_FALSE(w.isMinimized());
  EXPECT_EQ(w.timer().interval(), report::kTimerShownMs);

  w.Command(cmd::kExit);
  EXPECT_TRUE(s.alerts.quitRequested);
  EXPECT_EQ(s.alerts.quitCode, 0);
}

struct MenuCase {
  const char* name;
  std::vector<int> commands;
  bool fastForward, superFast, running;
  const char* pauseText;
  int pauseId;
  int timerMs;
  double stepDays;  // how far one tick moves the display instant (0: follows the clock)
};

TEST(MainWindow, MenuCommands) {
  const MenuCase cases[] = {
      {"fast forward", {cmd::kFastForward}, true, false, true, "&Pause", cmd::kPause, 250, 1.0 / 24},
      {"super fast", {cmd::kSuperFast}, true, true, true, "&Pause", cmd::kPause, 250, 25.0 / 24},
      {"super fast then fast off", {cmd::kSuperFast, cmd::kFastForward}, false, true, true, "&Pause",
       cmd::kPause, 1000, 0},
      {"super fast twice", {cmd::kSuperFast, cmd::kSuperFast}, true, false, true, "&Pause", cmd::kPause,
       250, 1.0 / 24},
      {"pause", {cmd::kPause}, false, false, false, "&Run", cmd::kRun, 1000, 0},
      {"pause, run", {cmd::kPause, cmd::kRun}, false, false, true, "&Stop", cmd::kPause, 1000, 0},
      {"fast forward, pause", {cmd::kFastForward, cmd::kPause}, true, false, false, "&Run", cmd::kRun,
       250, 0},
      {"pause, fast forward", {cmd::kPause, cmd::kFastForward}, true, false, true, "&Stop", cmd::kPause,
       250, 1.0 / 24},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    Shell s;
    ui::MainWindow& w = s.Start(false);
    for (const int id : c.commands) {
      QAction* a = w.action(id);
      ASSERT_NE(a, nullptr) << id;
      a->trigger();
    }
    const report::DisplayState& ds = w.engine().display;
    EXPECT_EQ(ds.fastForward, c.fastForward);
    EXPECT_EQ(ds.superFast, c.superFast);
    EXPECT_EQ(ds.running, c.running);
    ASSERT_NE(w.action(c.pauseId), nullptr);
    EXPECT_EQ(w.action(c.pauseId)->text().toStdString(), c.pauseText);
    EXPECT_EQ(w.timer().interval(), c.timerMs);

    // The check marks follow the state when the menu opens.
    w.fileMenu()->popup(QPoint(0, 0));
    Settle();
    EXPECT_EQ(w.action(cmd::kFastForward)->isChecked(), c.fastForward);
    EXPECT_EQ(w.action(cmd::kSuperFast)->isChecked(), c.superFast);
    w.fileMenu()->hide();

    // A repaint never moves the instant; a tick moves it by the step.
    const double before = ds.displayInstant;
    s.clock.Advance(3600);
    w.Tick();
    if (c.stepDays > 0) {
      EXPECT_NEAR(ds.displayInstant - before, c.stepDays, 1e-9);
    } else if (!c.running) {
      EXPECT_EQ(ds.displayInstant, before);
    } else {
      EXPECT_NEAR(ds.displayInstant - before, 1.0 / 24, 1e-9);  // the clock moved an hour
    }
  }
}

TEST(MainWindow, MenuTexts) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  std::vector<std::string> texts;
  for (QAction* a : w.fileMenu()->actions()) texts.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  const std::vector<std::string> expected = {"&Fast Forward", "&SuperFast Forward", "&Pause", "-",
                                             "Set &Time...", "Set &Location", "&About...", "-",
                                             "E&xit", "Copy &Window"};
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(w.action(cmd::kCopyClient)->shortcut(), QKeySequence(QKeySequence::Copy));
  EXPECT_EQ(w.tray()->popupMenu()->actions().size(), 2);
  EXPECT_EQ(w.tray()->openAction()->text(), QStringLiteral("&Open"));
  EXPECT_EQ(w.tray()->exitAction()->text(), QStringLiteral("&Exit"));
}

// Runs `act` and waits (at most 5 s) for "Copy &Window" to put its picture
// on the clipboard.
bool CopyWindowAndWait(ui::MainWindow& w, const std::function<void()>& act) {
  QEventLoop loop;
  bool copied = false;
  const auto c = QObject::connect(&w, &ui::MainWindow::windowCopied, &loop, [&] {
    copied = true;
    loop.quit();
  });
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  act();
  if (!copied) loop.exec();
  QObject::disconnect(c);
  return copied;
}

// Chosen from the open menu, the copy waits until the menu has closed.
TEST(MainWindow, CopyWindowWaitsForTheMenuToClose) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  w.fileMenu()->popup(w.mapToGlobal(QPoint(0, 0)));
  Settle();
  ASSERT_TRUE(w.fileMenu()->isVisible());
  bool menuShownAtCopy = true;
  QObject::connect(&w, &ui::MainWindow::windowCopied, &w,
                   [&] { menuShownAtCopy = w.fileMenu()->isVisible() || QApplication::activePopupWidget(); });
  QTimer::singleShot(200, w.fileMenu(), &QMenu::close);
  ASSERT_TRUE(CopyWindowAndWait(w, [&w] { w.action(cmd::kCopyWindow)->trigger(); }));
  EXPECT_FALSE(menuShownAtCopy);
  EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
}

TEST(MainWindow, CopiesToTheClipboard) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  QGuiApplication::clipboard()->clear();
  w.action(cmd::kCopyClient)->trigger();
  const QImage client = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(client.isNull());
  EXPECT_EQ(client.size(), w.view()->size());
  EXPECT_EQ(client.convertToFormat(QImage::Format_RGB32), w.view()->image());

  QGuiApplication::clipboard()->clear();
  ASSERT_TRUE(CopyWindowAndWait(w, [&w] { w.action(cmd::kCopyWindow)->trigger(); }));
  const QImage whole = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(whole.isNull());
  EXPECT_GE(whole.width(), w.view()->width());
  EXPECT_GT(whole.height(), w.view()->height());  // the menu bar at least
}

TEST(MainWindow, AboutBox) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  bool seen = false;
  uitest::WhenDialogOpens<ui::AboutDialog>([&seen](ui::AboutDialog& d) {
    seen = true;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("About Selvar"));
    auto* name = d.findChild<QLabel*>(QStringLiteral("1007"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Quillet"));
    EXPECT_EQ(name->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("1006"))->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_FALSE(d.findChild<QLabel*>(QStringLiteral("116"))->pixmap().isNull());
    bool version = false;
    for (QLabel* l : d.findChildren<QLabel*>()) version |= l->text() == QLatin1String(ui::kVersionLine);
    EXPECT_TRUE(version);
    d.reject();  // Esc: any command closes it with 1
    EXPECT_EQ(d.result(), 1);
  });
  w.Command(cmd::kAbout);
  EXPECT_TRUE(seen);
}

TEST(MainWindow, AutostartEntryWrittenOnce) {
  Shell s;
  s.Start(true);
  const std::string entry = s.config + "/autostart/Selvar.desktop";
  struct stat first {};
  ASSERT_EQ(stat(entry.c_str(), &first), 0);
  s.window.reset();
  s.Start(true);  // the next start finds it identical
  struct stat second {};
  ASSERT_EQ(stat(entry.c_str(), &second), 0);
  EXPECT_EQ(first.st_ino, second.st_ino);
  EXPECT_EQ(first.st_mtim.tv_sec, second.st_mtim.tv_sec);
  EXPECT_EQ(first.st_mtim.tv_nsec, second.st_mtim.tv_nsec);
}

}  // namespace
