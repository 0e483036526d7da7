#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <set>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QGuiApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QMenu>
#include <QMenuBar>
#include <QtMath>
#include <functional>
#include <vector>

#include "astro/Calendar.h"
#include "platform/Autostart.h"
#include "platform/FileSettingsStore.h"
#include "platform/PosixZoneDatabase.h"
#include "platform/WindowPosition.h"
#include "almanac/Almanac.h"
#include "report/Commands.h"
#include "almanac/ICalendar.h"
#include "report/PlaceClock.h"
#include "report/ReportText.h"
#include "report/Presentation.h"
#include "shell/MenuModel.h"
#include "tests/ui-qt/UiTestSupport.h"
#include "ui-qt/AboutDialog.h"
#include "ui-qt/ExportCalendarDialog.h"
#include "ui-qt/ReportView.h"
#include "ui-qt/TrayController.h"

namespace shell {
// Keys in a failure read as "Ctrl+Q -> 1050".
inline void PrintTo(const KeyCommand& k, std::ostream* os) { *os << k.key << " -> " << k.id; }
}  // namespace shell

namespace {

namespace f = shell::field;

// The next twelve months from the local date of `fromJd`, no daily rises
// and sets: what Export Calendar writes when its question is left as it is
// (the one calendar writer, with the sky events, as --ics).
std::string TwelveMonthCalendar(const report::PlaceClock& clock, const location::ObserverLocation& place,
                                double fromJd, double stampJd) {
  return report::WriteCalendar(clock, place,
                               report::TwelveMonthsRange(clock, report::ReadClockAt(clock, fromJd).date),
                               false, false, stampJd, QUILLET_VERSION);
}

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

// The passes of a window kept in the tray draw on nothing; opened, it shows
// exactly what a window shown from the start shows at that instant.
TEST(MainWindow, OpenedFromTheTrayDrawsWhatAShownStartDraws) {
  Shell tray;
  tray.clock.Set(uitest::kTestInstant - 86400 - 3600);  // the day before: other texts in every row
  ui::MainWindow& kept = tray.Start(true);
  for (int i = 0; i < 3; ++i) {
    tray.clock.Advance(1800);
    kept.Tick();
  }
  ASSERT_FALSE(kept.built());
  tray.clock.Set(uitest::kTestInstant);
  kept.tray()->LeftClick();
  Settle();
  ASSERT_TRUE(kept.isVisible());

  Shell shown;
  ui::MainWindow& fresh = shown.Start(false);
  ASSERT_TRUE(fresh.isVisible());
  EXPECT_EQ(kept.view()->image(), fresh.view()->image());
}

TEST(MainWindow, StartsInTheNotificationArea) {
  Shell s;
  ui::MainWindow& w = s.Start(true);
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(w.built());  // no font, layout or image until the window is wanted
  EXPECT_TRUE(w.tray()->added());
  EXPECT_EQ(w.timer().interval(), report::kTimerHiddenMs);
  EXPECT_TRUE(w.timer().isActive());
  ExpectPassPresentation(s);         // a hidden window still gets title, tip and icon
  EXPECT_FALSE(LabelRowPainted(w));  // but no labels
  // The measured width (the grid's, or wider for five-digit years), 31 lines.
  EXPECT_EQ(w.view()->size(),
            QSize(w.engine().layout.width,
                  31 * (w.view()->metrics().height + w.view()->metrics().externalLeading)));
  EXPECT_GE(w.view()->width(), 38 * w.view()->metrics().maxCharWidth);

  // A left click opens it on top of the others; the labels appear.
  w.tray()->LeftClick();
  Settle();
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.isMinimized());
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(w.timer().interval(), report::kTimerShownMs);
  EXPECT_TRUE(LabelRowPainted(w));
  ExpectPassPresentation(s);  // "Quillet" first, then the age title in the same pass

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

// Hidden, the report timer ticks every 30 s: the shell's wake (Coming Up's
// next minute here) is a precise single-shot QTimer, and its tick follows.
TEST(MainWindow, HiddenWakeIsAPreciseSingleShot) {
  Shell s;
  const long long minute = (uitest::kTestInstant / 60 + 1) * 60;  // 12:01:00
  s.clock.SetMilliseconds(minute * 1000 - 40);
  ui::MainWindow& w = s.Start(true);
  ASSERT_TRUE(w.iconic());
  EXPECT_FALSE(w.wakeTimer().isActive());
  w.Command(cmd::kComingUp);
  Settle();
  ASSERT_TRUE(w.iconic());
  ASSERT_TRUE(w.wakeTimer().isActive());
  EXPECT_TRUE(w.wakeTimer().isSingleShot());
  EXPECT_EQ(w.wakeTimer().timerType(), Qt::PreciseTimer);
  EXPECT_EQ(w.wakeTimer().interval(), 40);
  EXPECT_EQ(w.timer().interval(), report::kTimerHiddenMs);
  s.clock.SetMilliseconds(minute * 1000);
  QEventLoop loop;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(&w.wakeTimer(), &QTimer::timeout, &loop, &QEventLoop::quit, Qt::QueuedConnection);
  guard.start(5000);
  loop.exec();
  EXPECT_FALSE(w.wakeTimer().isActive());
  EXPECT_EQ(w.desktop().comingUp().fromJd, report::UnixSecondsToJulian(minute));
  w.Exit();
  Settle();
  EXPECT_FALSE(w.wakeTimer().isActive());
}

// The picture square: x = 28 x charW (or right of rows 1 and 2), y = 10, 58 pixels a side.
QRect PictureSquare(ui::MainWindow& w) { return {w.engine().layout.pictureX, 10, 58, 58}; }

int CountPixels(const QImage& image, const QRect& r, const std::function<bool(QColor)>& is) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += is(QColor(image.pixel(x, y))) ? 1 : 0;
  return n;
}
bool Blue(QColor c) { return c.blue() > 150 && c.red() < 80 && c.green() < 80; }
bool Grey(QColor c) {
  return c.red() > 60 && std::abs(c.red() - c.blue()) < 40 && std::abs(c.red() - c.green()) < 40;
}

// Row 5's blue-moon text reaches into the picture's square: the letters stay
// on top of the picture, pass after pass, and the disc stays whole.
TEST(MainWindow, TheBlueMoonTextAndThePictureNeverCoverEachOther) {
  Shell s;
  s.clock.Set(1693447200);  // 2023-08-31 02:00 UT, the second full moon of August
  ui::MainWindow& w = s.Start(false);
  ASSERT_NE(w.engine().column1.rows[5].text.find("BLUE MOON!!!"), std::string::npos);
  // The picture where the grid puts it (28 x charW), into which row 5's
  // letters reach in this font (the layout puts it further right, past rows
  // 1 and 2).
  w.engine().layout.pictureX = 28 * w.view()->metrics().maxCharWidth;
  w.Command(cmd::kPlaceClock);
  w.Command(cmd::kPlaceClock);  // twice: off again, every row and the picture drawn anew
  const QRect square = PictureSquare(w);
  const QImage first = w.view()->image().copy(square);
  const int blue = CountPixels(first, first.rect(), Blue);
  const int disc = CountPixels(first, first.rect(), Grey);
  EXPECT_GT(blue, 0);     // the letters reach into the square...
  EXPECT_GT(disc, 1500);  // ...and the disc is there
  for (int i = 0; i < 3; ++i) {
    s.clock.Advance(1);
    w.Tick();
  }
  const QImage later = w.view()->image().copy(square);
  if (const char* dump = std::getenv("QUILLET_TEST_DUMP"))
    w.view()->image().save(QString::fromLocal8Bit(dump));
  EXPECT_EQ(CountPixels(later, later.rect(), Blue), blue);
  EXPECT_EQ(CountPixels(later, later.rect(), Grey), disc);
}

// The picture's square has the window's background wherever the disc is
// not: no line of another dark colour along its top and bottom edges, nor
// round the disc, at one and two device pixels per pixel.
TEST(MainWindow, ThePictureSquareOffTheDiscIsTheWindowsBlack) {
  for (const double ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    Shell s;
    s.devicePixelRatio = ratio;
    ui::MainWindow& w = s.Start(false);
    const QImage& image = w.view()->image();
    const int k = static_cast<int>(ratio);
    const QRect square = PictureSquare(w);
    const QRect device(square.left() * k, square.top() * k, square.width() * k, square.height() * k);
    const QRgb background = image.pixel(device.left() - 1, device.top() - 1);  // beside the square
    EXPECT_EQ(background & 0xffffffu, 0u);
    // The disc: radius 27 about (30, 28.5) of the square (the photograph's
    // (32, 28.5), less the two columns left of the copied block).
    const double cx = 30.0 * k, cy = 28.5 * k, outside = 28.0 * k;
    int off = 0;  // pixels more than a pixel off the disc that are not the background
    for (int y = 0; y < device.height(); ++y)
      for (int x = 0; x < device.width(); ++x) {
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        if (dx * dx + dy * dy > outside * outside &&
            image.pixel(device.left() + x, device.top() + y) != background)
          ++off;
      }
    EXPECT_EQ(off, 0);
    EXPECT_GT(CountPixels(image, device, Grey), 1000 * k * k);  // the disc is there
  }
}

// Rows 1 and 2 with the place's own clock named, at the widest dates of
// the faults seen (UTC-3:30 on 30 September 2026 at 23:59:59 UT, UTC+5:45
// and UTC+10 at the end of 30 September and 24 December), and Set Time to
// 30 December 10000: drawn in the window's font, rows 1 and 2 end a blank
// before the picture, and every row a blank before the right edge.
TEST(MainWindow, RowsBesideThePictureAndTheYear10000FitTheDrawnWindow) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  w.Command(cmd::kPlaceClock);
  struct Case {
    long long unixSeconds;
    double setTimeJd;  // 0: live
    double zoneHours;  // west positive
    const char* label;
  };
  const Case cases[] = {
      {1790812799, 0, 3.5, "UTC-3:30"},
      {1790792099, 0, -5.75, "UTC+5:45"},
      {1798120799, 0, -10, "UTC+10"},
      {1798120799, astro::CalendarToJulian(10000, 11, 30, 12, 0, 0), -10, "UTC+10"},
  };
  platform::Canvas& canvas = w.view()->canvas();
  const int blank = canvas.GetTextExtent(" ").width;
  const report::ReportLayout& layout = w.engine().layout;
  ASSERT_EQ(w.view()->width(), layout.width);
  report::PlaceClock clock = report::FixedClock(0);  // the engine's place clock while the test runs
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    clock = report::FixedClock(c.zoneHours);
    w.engine().placeClock = &clock;
    s.clock.Set(c.unixSeconds);
    if (c.setTimeJd != 0) report::CommandSetTime(w.engine().display, c.setTimeJd);
    w.engine().display.locationChanged = true;  // every row drawn anew
    w.Tick();
    const auto& rows = w.engine().column1.rows;
    EXPECT_NE(rows[2].text.find(c.label), std::string::npos) << rows[2].text;
    for (int row = 1; row <= report::kReportRows; ++row)
      for (const report::LineCache* cache : {&w.engine().column1, &w.engine().column2}) {
        const report::CachedLine& line = cache->rows[static_cast<std::size_t>(row)];
        if (line.text.empty()) continue;
        const int end = line.x + line.extent.width;
        EXPECT_LE(end + blank - report::kBlankSlack, w.view()->width()) << line.text;
        if (row <= 2) {
          EXPECT_LE(end + blank, layout.pictureX) << line.text;
        }
      }
    if (c.setTimeJd != 0) {
      EXPECT_NE(w.engine().column2.rows[27].text.find("September 10000"), std::string::npos);
      EXPECT_NE(w.engine().column2.rows[28].text.find("December 10000"), std::string::npos);
    }
    // The disc where the layout put the square, nothing of it left of it.
    EXPECT_GT(CountPixels(w.view()->image(), PictureSquare(w), Grey), 1000);
    EXPECT_EQ(CountPixels(w.view()->image(), {layout.pictureX - 20, 12, 20, 54}, Grey), 0);
  }
  w.engine().placeClock = nullptr;
}

// Drawn at a smaller scale (as for a screen too small for the window): the
// view and its image that much smaller, every row where the view says it
// is, the last rows and the picture painted at that scale.
TEST(MainWindow, TheReportAtASmallerScaleIsWholeInTheSmallerView) {
  Shell s;
  s.devicePixelRatio = 2;
  s.clock.Set(1693447200);  // a full moon: the picture drawn
  ui::MainWindow& w = s.Start(false);
  ui::ReportView& v = *w.view();
  const QSize report = v.reportSize();
  ASSERT_EQ(v.size(), report);
  ASSERT_TRUE(v.SetFit(0.75));
  w.Command(cmd::kPause);  // a full pass at the new scale
  w.Command(cmd::kRun);
  EXPECT_EQ(v.size(), QSize(qCeil(report.width() * 0.75), qCeil(report.height() * 0.75)));
  EXPECT_DOUBLE_EQ(v.image().devicePixelRatio(), 1.5);
  EXPECT_EQ(v.image().size(), QSize(qCeil(report.width() * 1.5), qCeil(report.height() * 1.5)));
  for (const int row : {1, 16, 31}) {
    const QRect r = v.rowRect(row);
    EXPECT_EQ(v.rowAt(r.center().y()), row);
  }
  EXPECT_LE(v.rowRect(31).bottom(), v.height());
  // The season rows (27 and 28) and the disc, in the image's own pixels.
  const int lineHeight = v.metrics().height + v.metrics().externalLeading;
  int lit = 0;
  for (int y = qFloor(26 * lineHeight * 1.5); y < qCeil(28 * lineHeight * 1.5); ++y)
    for (int x = 0; x < v.image().width(); ++x) lit += (v.image().pixel(x, y) & 0xffffff) != 0;
  EXPECT_GT(lit, 100);
  const QRect square(qFloor(w.engine().layout.pictureX * 1.5), 15, 87, 87);
  EXPECT_GT(CountPixels(v.image(), square, Grey), 2000);
  EXPECT_TRUE(v.SetFit(1));
  EXPECT_EQ(v.size(), report);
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
      {"super fast then fast off",
       {cmd::kSuperFast, cmd::kFastForward},
       false,
       true,
       true,
       "&Pause",
       cmd::kPause,
       1000,
       0},
      {"super fast twice",
       {cmd::kSuperFast, cmd::kSuperFast},
       true,
       false,
       true,
       "&Pause",
       cmd::kPause,
       250,
       1.0 / 24},
      {"pause", {cmd::kPause}, false, false, false, "&Run", cmd::kRun, 1000, 0},
      {"pause, run", {cmd::kPause, cmd::kRun}, false, false, true, "&Stop", cmd::kPause, 1000, 0},
      {"fast forward, pause",
       {cmd::kFastForward, cmd::kPause},
       true,
       false,
       false,
       "&Run",
       cmd::kRun,
       250,
       0},
      {"pause, fast forward",
       {cmd::kPause, cmd::kFastForward},
       true,
       false,
       true,
       "&Stop",
       cmd::kPause,
       250,
       1.0 / 24},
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

// A menu as the shell's model has it, action by action: separators, ids,
// texts with their access keys, shortcuts, checks, enabled and default items.
void ExpectMenuIsTheModel(QMenu* menu, const shell::Menu& model) {
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(model.items.size())) << model.title;
  for (std::size_t i = 0; i < model.items.size(); ++i) {
    const shell::MenuItem& item = model.items[i];
    const QAction* a = actions[static_cast<qsizetype>(i)];
    SCOPED_TRACE(model.title + " item " + std::to_string(i) + " " + item.text);
    EXPECT_EQ(a->isSeparator(), item.separator());
    if (item.separator()) continue;
    EXPECT_EQ(a->data().toInt(), item.id);
    EXPECT_EQ(a->text().toStdString(), item.text);
    EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText).toStdString(), item.accelerator);
    EXPECT_EQ(a->isCheckable(), item.checkable);
    EXPECT_EQ(a->isChecked(), item.checked);
    EXPECT_EQ(a->isEnabled(), item.enabled);
    EXPECT_EQ(menu->defaultAction() == a, item.isDefault);
  }
}

// The window's menus and keys are the shell's model, in each state the
// commands reach: the bar's "&File" and "&Options", the notification-area
// menu, and the shortcuts of the items and of the window.
TEST(MainWindow, MenusAndKeysAreTheModel) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  const QList<QAction*> bar = w.menuBar()->actions();
  ASSERT_EQ(bar.size(), 2);
  EXPECT_EQ(bar[0]->menu(), w.fileMenu());
  EXPECT_EQ(bar[1]->menu(), w.optionsMenu());
  // One after the other: live, fast forward, paused ("&Run"), live again
  // ("&Stop"), super fast, start at login off, every option on.
  const std::vector<int> steps[] = {{},
                                    {cmd::kFastForward},
                                    {cmd::kPause},
                                    {cmd::kRun},
                                    {cmd::kSuperFast},
                                    {cmd::kStartAtLogin},
                                    {cmd::kPlaceClock, cmd::kMoonAsSeen, cmd::kHighContrast}};
  for (std::size_t step = 0; step < std::size(steps); ++step) {
    for (const int id : steps[step]) w.Command(id);
    SCOPED_TRACE("step " + std::to_string(step));
    const shell::MenuState state = w.desktop().Menu();
    int position = 0;
    for (const shell::Menu& model : {shell::FileMenu(state), shell::OptionsMenu(state)}) {
      QMenu* menu = bar[position++]->menu();
      EXPECT_EQ(menu->title().toStdString(), model.title);
      menu->popup(QPoint(0, 0));
      Settle();
      ExpectMenuIsTheModel(menu, model);
      menu->hide();
    }
    ExpectMenuIsTheModel(w.tray()->popupMenu(), shell::TrayMenu(w.desktop().Menu()));
  }

  // The keys: the items' shortcuts, then the window's own.
  std::vector<shell::KeyCommand> keys;
  for (QMenu* menu : {w.fileMenu(), w.optionsMenu()})
    for (const QAction* a : menu->actions())
      if (!a->shortcut().isEmpty())
        keys.push_back(
            {a->shortcut().toString(QKeySequence::PortableText).toStdString(), a->data().toInt()});
  for (const QAction* a : w.actions()) {
    EXPECT_EQ(a->shortcutContext(), Qt::WindowShortcut);
    for (const QKeySequence& k : a->shortcuts())
      keys.push_back({k.toString(QKeySequence::PortableText).toStdString(), a->data().toInt()});
  }
  EXPECT_EQ(keys, shell::WindowAccelerators());
  // Ctrl+C is the menu item's key (shown beside it), and the item answers
  // every key the desktop copies with.
  EXPECT_EQ(w.action(cmd::kCopyClient)->shortcuts(), QKeySequence::keyBindings(QKeySequence::Copy));
  EXPECT_EQ(w.action(cmd::kCopyClient)->shortcutContext(), Qt::WindowShortcut);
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
  QObject::connect(&w, &ui::MainWindow::windowCopied, &w, [&] {
    menuShownAtCopy = w.fileMenu()->isVisible() || QApplication::activePopupWidget();
  });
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

TEST(MainWindow, CopyTextPutsTheRowsAsPlainText) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  QGuiApplication::clipboard()->clear();
  w.action(cmd::kCopyText)->trigger();
  const QString text = QGuiApplication::clipboard()->text();
  EXPECT_EQ(text.toStdString(), report::ReportText(w.engine()));
  EXPECT_EQ(text.count(QLatin1Char('\n')), 28);
  EXPECT_TRUE(text.startsWith(QStringLiteral("     Universal time: "))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral(" 6 July 2007\n")));
  EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());  // text only
}

// The check item follows our autostart entry; unchecking switches it off
// with Hidden=true (left alone by the next start), checking switches it on.
TEST(MainWindow, StartAtLoginFollowsTheEntry) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  QAction* item = w.action(cmd::kStartAtLogin);
  ASSERT_NE(item, nullptr);
  w.fileMenu()->popup(QPoint(0, 0));
  Settle();
  EXPECT_TRUE(item->isChecked());  // the first start wrote it
  w.fileMenu()->hide();
  item->trigger();  // off
  EXPECT_FALSE(item->isChecked());
  EXPECT_FALSE(w.tray()->startAtLoginAction()->isChecked());
  EXPECT_EQ(platform::ReadAutostartState(s.config), platform::AutostartState::kSwitchedOff);
  s.window.reset();
  ui::MainWindow& again = s.Start(false);  // a new start leaves it off
  EXPECT_EQ(platform::ReadAutostartState(s.config), platform::AutostartState::kSwitchedOff);
  again.tray()->startAtLoginAction()->trigger();  // on, from the tray menu
  EXPECT_EQ(platform::ReadAutostartState(s.config), platform::AutostartState::kEnabled);
  EXPECT_TRUE(again.action(cmd::kStartAtLogin)->isChecked());
}

// The position is kept in the settings file (our own value, through the
// store) and used by the next start unless it is off every screen. The
// client area's corner is stored and restored, so the frame lands where it
// was too.
TEST(MainWindow, RemembersItsPositionUnlessOffEveryScreen) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  w.move(123, 77);
  Settle();
  const QPoint at = w.geometry().topLeft();
  const QPoint frameAt = w.pos();
  w.Command(cmd::kExit);
  platform::FileSettingsStore store(platform::SettingsPathIn(s.config));
  const auto stored = platform::ReadWindowPosition(store);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->x, at.x());
  EXPECT_EQ(stored->y, at.y());
  ASSERT_TRUE(store.OpenKey(false));
  EXPECT_FALSE(store.QueryValue("locindex", 8) == std::nullopt);  // the place is still there
  store.CloseKey();
  s.window.reset();
  ui::MainWindow& again = s.Start(false);
  EXPECT_EQ(again.geometry().topLeft(), at);
  EXPECT_EQ(again.pos(), frameAt);

  ASSERT_TRUE(platform::WriteWindowPosition(store, {-30000, 40000}));
  s.window.reset();
  ui::MainWindow& third = s.Start(false);
  EXPECT_NE(third.pos(), QPoint(-30000, 40000));
}

TEST(WindowPosition, PlaceInsideTheWorkArea) {
  const platform::ScreenRect area{0, 30, 1024, 738};  // a panel along the top
  struct Case {
    platform::WindowPosition at;
    int width, height;
    platform::WindowPosition placed;
  };
  const Case cases[] = {
      {{100, 100}, 570, 500, {100, 100}},  // inside: left alone
      {{700, 600}, 570, 500, {454, 268}},  // below and right: the least move in
      {{-50, 0}, 570, 500, {0, 30}},       // above and left, under the panel
      {{300, 300}, 1140, 1000, {0, 30}},   // larger both ways: the top-left edge
      {{900, 100}, 1140, 400, {0, 100}},   // wider only
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::PlaceInside(c.at, c.width, c.height, area), c.placed) << c.at.x << "," << c.at.y;
  }
}

TEST(WindowPosition, OnSomeScreen) {
  const std::vector<platform::ScreenRect> screens = {{0, 0, 1024, 768}, {1024, 0, 800, 600}};
  EXPECT_TRUE(platform::OnSomeScreen({100, 100}, 570, 500, screens));
  EXPECT_TRUE(platform::OnSomeScreen({1800 - 60, 10}, 570, 500, screens));  // 60 pixels on the second
  EXPECT_FALSE(platform::OnSomeScreen({1800 - 20, 10}, 570, 500, screens));
  EXPECT_FALSE(platform::OnSomeScreen({1100, 700}, 570, 500, screens));  // below the second
  EXPECT_FALSE(platform::OnSomeScreen({-600, 0}, 570, 500, screens));
  EXPECT_FALSE(platform::OnSomeScreen({0, 0}, 570, 500, {}));
  EXPECT_EQ(platform::DecodeWindowPosition(platform::EncodeWindowPosition({-5, 70000})),
            (platform::WindowPosition{-5, 70000}));
  EXPECT_FALSE(platform::DecodeWindowPosition({1, 2, 3}).has_value());
}

// Esc puts the window away; a left click on the tray icon toggles it; back
// from minimised by any way it is on top as after a tray click.
TEST(MainWindow, KeysAndTheTrayClickPutItAwayAndBringItBack) {
  {
    Shell s;
    ui::MainWindow& w = s.Start(true);
    w.tray()->LeftClick();
    Settle();
    ASSERT_TRUE(w.isVisible());
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    Settle();
    if (w.isActiveWindow()) {
      w.tray()->LeftClick();  // shown and active: away into the tray
      Settle();
      EXPECT_FALSE(w.isVisible());
      w.tray()->LeftClick();
      Settle();
      EXPECT_TRUE(w.isVisible());
    }
    w.action(cmd::kPutAway)->trigger();  // Esc
    Settle();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.tray()->added());
    EXPECT_FALSE(s.alerts.quitRequested);
  }
  {
    Shell s;
    ui::MainWindow& w = s.Start(false);
    w.action(cmd::kPutAway)->trigger();  // Ctrl+W without a tray: minimised
    Settle();
    EXPECT_TRUE(w.isMinimized());
    w.showNormal();  // from the task bar
    Settle();
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    w.Command(cmd::kExit);  // Ctrl+Q
    EXPECT_TRUE(s.alerts.quitRequested);
  }
}

// Device pixels of `image` in `r` (report pixels) that are not the same as
// the other three of their 2 x 2 block: none in a 1x picture doubled.
int UnevenBlocks(const QImage& image, const QRect& r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb a = image.pixel(2 * x, 2 * y);
      n += (image.pixel(2 * x + 1, 2 * y) != a || image.pixel(2 * x, 2 * y + 1) != a ||
            image.pixel(2 * x + 1, 2 * y + 1) != a)
               ? 1
               : 0;
    }
  return n;
}

// At two device pixels per pixel the report is drawn at that resolution:
// the same grid, text and pictures in their own device pixels (not a 1x
// picture doubled), and the clipboard gets every device pixel.
TEST(MainWindow, DrawsAtTheDevicePixelRatio) {
  Shell one;
  ui::MainWindow& w1 = one.Start(false);
  Shell two;
  two.devicePixelRatio = 2.0;
  ui::MainWindow& w2 = two.Start(false);
  const QImage& image = w2.view()->image();
  EXPECT_EQ(w2.view()->size(), w1.view()->size());  // the layout in report pixels
  EXPECT_EQ(image.size(), w1.view()->image().size() * 2);
  EXPECT_EQ(image.devicePixelRatio(), 2.0);
  EXPECT_EQ(w2.engine().column1.rows[5].text, w1.engine().column1.rows[5].text);
  const int line = w1.view()->metrics().height + w1.view()->metrics().externalLeading;
  const QRect textRows(10 * w1.view()->metrics().maxCharWidth, 0, 200, 4 * line);
  EXPECT_GT(UnevenBlocks(image, textRows), 200);
  EXPECT_GT(UnevenBlocks(image, PictureSquare(w2)), 200);
  EXPECT_EQ(UnevenBlocks(w1.view()->image().scaled(w1.view()->image().size() * 2), textRows), 0);

  QGuiApplication::clipboard()->clear();
  w2.action(cmd::kCopyClient)->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), image.size());
}

TEST(MainWindow, AboutBox) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  bool seen = false;
  uitest::WhenDialogOpens<ui::AboutDialog>([&seen](ui::AboutDialog& d) {
    seen = true;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("About Quillet"));
    auto* name = d.findChild<QLabel*>(ui::ObjectName(f::kAboutName));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Quillet"));
    EXPECT_EQ(name->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(d.findChild<QLabel*>(ui::ObjectName(f::kAboutBand))->palette().color(QPalette::Window),
              QColor(Qt::black));
    EXPECT_FALSE(d.findChild<QLabel*>(ui::ObjectName(f::kAboutIcon))->pixmap().isNull());
    bool version = false;
    for (QLabel* l : d.findChildren<QLabel*>()) version |= l->text() == QLatin1String(ui::kVersionLine);
    EXPECT_TRUE(version);
    d.reject();  // Esc: any command closes it with 1
    EXPECT_EQ(d.result(), 1);
  });
  w.Command(cmd::kAbout);
  EXPECT_TRUE(seen);
}

// Export Calendar's first dialog: `set` changes its choice (nothing: the
// defaults), then OK, then `save` acts on the save dialog that follows.
void AnswerExportCalendar(std::function<void(ui::ExportCalendarDialog&)> set,
                          std::function<void(QFileDialog&)> save) {
  uitest::WhenDialogOpens<ui::ExportCalendarDialog>([set, save](ui::ExportCalendarDialog& d) {
    if (set) set(d);
    uitest::WhenDialogOpens<QFileDialog>(save);
    d.accept();
  });
}

// "Export &Calendar..." asks for a file through a save dialog and writes the
// next twelve months of the current place: the terminal's calendar text.
TEST(MainWindow, ExportCalendarWritesTheNextTwelveMonths) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  const QString path = QString::fromStdString(uitest::ScratchDirectory("export")) + "/moon.ics";
  bool asked = false;
  AnswerExportCalendar(
      [](ui::ExportCalendarDialog& d) {  // opens on twelve months, no rises and sets
        EXPECT_TRUE(d.twelveMonths()->isChecked());
        EXPECT_FALSE(d.riseSet()->isChecked());
        EXPECT_EQ(d.year()->value(), 2007);
      },
      [&](QFileDialog& d) {
        asked = true;
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        d.selectFile(path);
        static_cast<QDialog&>(d).accept();  // as the Save button does
      });
  w.Command(cmd::kExportCalendar);
  EXPECT_TRUE(asked);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::string text = file.readAll().toStdString();
  const double now = astro::CalendarToJulian(2007, 6, 6, 12, 0, 0);  // the fake clock
  platform::PosixZoneDatabase database;
  EXPECT_EQ(text, TwelveMonthCalendar(report::ClockOfPlace(w.engine().observer, nullptr, database),
                                      w.engine().observer, now, now));
  std::size_t events = 0;
  for (std::size_t at = text.find("BEGIN:VEVENT"); at != std::string::npos;
       at = text.find("BEGIN:VEVENT", at + 1))
    ++events;
  std::size_t eclipses = 0;
  for (std::size_t at = text.find("CATEGORIES:Eclipse"); at != std::string::npos;
       at = text.find("CATEGORIES:Eclipse", at + 1))
    ++eclipses;
  EXPECT_GE(events - eclipses, 49u + 4u);
  EXPECT_LE(events - eclipses, 50u + 4u);
  // The total lunar eclipse of 28 August 2007, seen as the Moon rises there.
  EXPECT_NE(text.find("UID:20070828-lunar-eclipse-"), std::string::npos);
  // From the last quarter of 7 July 2007 on; Ulan-Ude's clock with its
  // summer time of that year (from the zone's history).
  EXPECT_NE(text.find("DTSTART:20070707T16"), std::string::npos);
  EXPECT_NE(text.find("of lunation 1045 at 1:55 UTC+9\\, Sunday"), std::string::npos);

  // Cancelled: nothing is written.
  QFile::remove(path);
  AnswerExportCalendar(nullptr, [](QFileDialog& d) { d.reject(); });
  w.Command(cmd::kExportCalendar);
  EXPECT_FALSE(QFile::exists(path));
  // Cancelled at the first question: no save dialog, nothing written.
  uitest::WhenDialogOpens<ui::ExportCalendarDialog>([](ui::ExportCalendarDialog& d) { d.reject(); });
  w.Command(cmd::kExportCalendar);
  EXPECT_FALSE(QFile::exists(path));

  // Paused at 21 December 2026: from that local date, so the solstice and
  // the full moon on the screen are in it.
  const double shown = astro::CalendarToJulian(2026, 11, 21, 6, 0, 0);
  report::CommandSetTime(w.engine().display, shown);
  AnswerExportCalendar([](ui::ExportCalendarDialog& d) { EXPECT_EQ(d.year()->value(), 2026); },
                       [&](QFileDialog& d) {
                         d.selectFile(path);
                         static_cast<QDialog&>(d).accept();
                       });
  w.Command(cmd::kExportCalendar);
  QFile later(path);
  ASSERT_TRUE(later.open(QIODevice::ReadOnly));
  const std::string paused = later.readAll().toStdString();
  EXPECT_EQ(paused, TwelveMonthCalendar(report::ClockOfPlace(w.engine().observer, nullptr, database),
                                        w.engine().observer, shown, now));
  EXPECT_NE(paused.find("DTSTART:20261221T20"), std::string::npos);  // the solstice
  EXPECT_NE(paused.find("DTSTART:20261224"), std::string::npos);     // the full moon
}

// The choice of the first dialog reaches the writer: a chosen year with the
// daily rises and sets.
TEST(MainWindow, ExportCalendarWritesTheChosenYearWithRisesAndSets) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  const QString path = QString::fromStdString(uitest::ScratchDirectory("export-year")) + "/year.ics";
  AnswerExportCalendar(
      [](ui::ExportCalendarDialog& d) {
        EXPECT_FALSE(d.year()->isEnabled());
        d.wholeYear()->setChecked(true);
        EXPECT_TRUE(d.year()->isEnabled());
        d.year()->setValue(2030);
        d.riseSet()->setChecked(true);
      },
      [&](QFileDialog& d) {
        d.selectFile(path);
        static_cast<QDialog&>(d).accept();
      });
  w.Command(cmd::kExportCalendar);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::string text = file.readAll().toStdString();
  const double now = astro::CalendarToJulian(2007, 6, 6, 12, 0, 0);  // the fake clock
  platform::PosixZoneDatabase database;
  report::CalendarChoice choice;
  choice.wholeYear = true;
  choice.year = 2030;
  choice.riseSet = true;
  const report::PlaceClock clock = report::ClockOfPlace(w.engine().observer, nullptr, database);
  EXPECT_EQ(text,
            report::WriteChosenCalendar(clock, w.engine().observer, choice, now, now, QUILLET_VERSION));
  report::CalendarCounts counts;
  report::WriteCalendar(clock, w.engine().observer, report::YearRange(clock, 2030), true, false, now,
                        QUILLET_VERSION, &counts);
  EXPECT_GT(counts.riseSet, 4 * 350);  // four a day, more or less
  std::size_t events = 0;
  for (std::size_t at = text.find("BEGIN:VEVENT"); at != std::string::npos;
       at = text.find("BEGIN:VEVENT", at + 1))
    ++events;
  EXPECT_EQ(events,
            static_cast<std::size_t>(counts.phases + counts.seasons + counts.riseSet + counts.sky));
  // Local dates of 2030 at UTC+8 / +9: nothing from before 31 December 2029
  // or after 1 January 2031 in UTC.
  EXPECT_EQ(text.find("DTSTART:202912"), text.find("DTSTART:20291231"));
  EXPECT_EQ(text.find("DTSTART:2031"), text.find("DTSTART:20310101"));
  EXPECT_EQ(text.find("DTSTART:20310102"), std::string::npos);
  EXPECT_NE(text.find("DTSTART:2030"), std::string::npos);
}

// Export Calendar with the golden and blue hours, the twilights and a
// reminder half an hour before: the terminal's calendar for that choice,
// every event with its reminder.
TEST(MainWindow, ExportCalendarWritesTheSunHoursTwilightsAndAReminder) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  const QString path = QString::fromStdString(uitest::ScratchDirectory("export-sun")) + "/sun.ics";
  AnswerExportCalendar(
      [](ui::ExportCalendarDialog& d) {
        EXPECT_EQ(d.reminder()->currentText(), QStringLiteral("None"));
        d.sunHours()->setChecked(true);
        d.twilight()->setChecked(true);
        d.reminder()->setCurrentIndex(d.reminder()->findText(QStringLiteral("30 minutes")));
      },
      [&](QFileDialog& d) {
        d.selectFile(path);
        static_cast<QDialog&>(d).accept();
      });
  w.Command(cmd::kExportCalendar);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::string text = file.readAll().toStdString();
  const double now = astro::CalendarToJulian(2007, 6, 6, 12, 0, 0);  // the fake clock
  platform::PosixZoneDatabase database;
  const report::PlaceClock clock = report::ClockOfPlace(w.engine().observer, nullptr, database);
  report::CalendarChoice choice = report::DefaultCalendarChoice(clock, now);
  choice.sunHours = choice.twilight = true;
  choice.alarmMinutes = 30;
  EXPECT_EQ(text,
            report::WriteChosenCalendar(clock, w.engine().observer, choice, now, now, QUILLET_VERSION));
  auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_GT(count("CATEGORIES:Golden hour"), 2u * 300u);
  EXPECT_GT(count("CATEGORIES:Twilight"), 0u);
  EXPECT_EQ(count("TRIGGER:-PT30M"), count("BEGIN:VEVENT"));
}

// Export Calendar to a path that holds something other than a regular file
// (/dev/full) refuses it, says so, and leaves it as it is; a folder that is
// not there is named with the system's reason. (Given the path as the
// dialog would give it: Qt's file dialog itself opens such files to look at
// them. The FIFO case is the writer's own test.)
TEST(MainWindow, ExportCalendarRefusesSpecialFilesAndReportsFailures) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  const std::string dir = uitest::ScratchDirectory("export-refused");
  struct Case {
    std::string path;
    const char* reason;
  };
  const Case cases[] = {{"/dev/full", "it is a character device, not a regular file"},
                        {dir + "/none/x.ics", "No such file or directory"}};
  for (const Case& c : cases) {
    const int before = s.alerts.warnings;
    w.ExportCalendarTo(QString::fromStdString(c.path));
    EXPECT_EQ(s.alerts.warnings, before + 1) << c.path;
    EXPECT_EQ(s.alerts.lastCaption, "Export Calendar");
    EXPECT_EQ(s.alerts.lastText, "Cannot write " + c.path + ": " + c.reason);
  }
  struct stat st {};
  ASSERT_EQ(::stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// The manual page names every item of the File menu and of the tray's menu
// (as the menus show them, without the '&' of the access key), and the
// keys of the window's shortcuts.
TEST(MainWindow, TheManualPageNamesEveryMenuItemAndKey) {
  std::ifstream in(std::string(QUILLET_SOURCE_DIR) + "/packaging/quillet.1.in");
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(page.empty());
  Shell s;
  ui::MainWindow& w = s.Start(false);
  std::vector<QAction*> items;
  for (QAction* a : w.fileMenu()->actions()) items.push_back(a);
  for (QAction* a : w.tray()->popupMenu()->actions()) items.push_back(a);
  int named = 0;
  for (QAction* a : items) {
    if (a->isSeparator()) continue;
    const std::string text = a->text().remove(QLatin1Char('&')).toStdString();
    EXPECT_NE(page.find("\"" + text + "\""), std::string::npos) << text;
    ++named;
    if (!a->shortcut().isEmpty()) {
      const std::string key = a->shortcut().toString().toStdString();
      EXPECT_NE(page.find(key), std::string::npos) << key;
    }
  }
  EXPECT_GE(named, 14);
  for (const char* key : {"Ctrl+C", "Ctrl+Shift+C", "Esc", "Ctrl+W", "Ctrl+Q", "F1"})
    EXPECT_NE(page.find(key), std::string::npos) << key;
}

// An entry of the old name that runs this program, switched off, becomes
// ours switched off at start: nobody's choice is lost with the name.
TEST(MainWindow, OldNamedAutostartEntryMovesAtStartWithItsState) {
  Shell s;
  const std::string dir = s.config + "/autostart";
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  const std::string off = platform::AutostartEntryText("/opt/quillet/bin/quillet") + "Hidden=true\n";
  { std::ofstream(dir + "/Selvar.desktop", std::ios::binary) << off; }
  s.Start(true);
  EXPECT_FALSE(std::filesystem::exists(dir + "/Selvar.desktop"));
  EXPECT_EQ(platform::ReadAutostartState(s.config), platform::AutostartState::kSwitchedOff);
  EXPECT_EQ(testing_support::ReadFile(dir + "/Quillet.desktop"), off);
}

TEST(MainWindow, AutostartEntryWrittenOnce) {
  Shell s;
  s.Start(true);
  const std::string entry = s.config + "/autostart/Quillet.desktop";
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
