// The Moon Calendar window (Qt, offscreen): opened from the File and tray
// menus; the grid's keys move the chosen day and month; Enter and a double
// click go to the day (simulated mode at the date's local noon, Run back to
// the clock); Copy; the year poster; the week start and the frame kept in the settings; the
// month printed on one page; each day an accessible item named by its date
// and valued by its phase text; the picture in its colours and in high
// contrast.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>

#include "platform/FileSettingsStore.h"
#include "tests/ui-qt/UiTestSupport.h"
#include "ui-qt/DrawingPainter.h"
#include "ui-qt/ModelMenus.h"
#include "ui-qt/MoonCalendarWindow.h"
#include "ui-qt/TrayController.h"

namespace {

using uitest::Settle;
using uitest::Shell;
namespace cmd = ui::command;

void Key(QWidget* to, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(to, &press);
  Settle();
}

ui::MoonCalendarWindow* Open(ui::MainWindow& w) {
  w.action(cmd::kMoonCalendar)->trigger();
  Settle();
  return w.moonCalendarWindow();
}

TEST(MoonCalendarWindow, KeysMoveTheDayAndMonthAndEnterGoesToTheDay) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  ASSERT_NE(w.action(cmd::kMoonCalendar), nullptr);
  EXPECT_EQ(w.action(cmd::kMoonCalendar)->text(), QStringLiteral("Moon Calen&dar..."));
  EXPECT_NE(ui::FindAction(w.tray()->popupMenu(), cmd::kMoonCalendar), nullptr);
  ui::MoonCalendarWindow* c = Open(w);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isVisible());
  EXPECT_TRUE(w.desktop().MoonCalendarOpen());
  EXPECT_EQ(c->windowTitle(), QStringLiteral("Moon Calendar"));
  shell::MoonCalendar& m = c->calendar();
  // The shown instant's month (6 July 2007 at the place), that date chosen.
  EXPECT_EQ(m.month().year, 2007);
  EXPECT_EQ(m.month().month, 7);
  const int first = m.chosen().day;
  struct Step {
    int key;
    int month, day;
  };
  for (const Step step : {Step{Qt::Key_Right, 7, first + 1}, Step{Qt::Key_Down, 7, first + 8},
                          Step{Qt::Key_Left, 7, first + 7}, Step{Qt::Key_Up, 7, first},
                          Step{Qt::Key_PageDown, 8, first}, Step{Qt::Key_PageDown, 9, first},
                          Step{Qt::Key_PageUp, 8, first}, Step{Qt::Key_Home, 7, first}}) {
    Key(c->grid(), step.key);
    EXPECT_EQ(m.month().month, step.month) << step.key;
    EXPECT_EQ(m.chosen().day, step.day) << step.key;
    EXPECT_EQ(c->monthChoice()->currentIndex(), step.month - 1);
    EXPECT_EQ(c->yearChoice()->value(), 2007);
  }
  // The month and year choices and the buttons.
  c->yearChoice()->setValue(2027);
  c->monthChoice()->setCurrentIndex(0);
  EXPECT_EQ(m.month().year, 2027);
  EXPECT_EQ(m.month().month, 1);
  c->button(shell::kCalendarNext)->click();
  EXPECT_EQ(m.month().month, 2);
  c->button(shell::kCalendarPrevious)->click();
  m.Choose(22);

  // Enter: the main window at 22 January 2027, local noon, stopped.
  Key(c->grid(), Qt::Key_Return);
  EXPECT_FALSE(w.engine().display.running);
  EXPECT_EQ(w.engine().display.displayInstant, m.GoToJd());
  const report::LocalReading noon = report::ReadClockAt(m.clock(), m.GoToJd(), true);
  EXPECT_EQ(noon.date.year, 2027);
  EXPECT_EQ(noon.date.day, 22);
  EXPECT_EQ(noon.hour, 12);
  EXPECT_EQ(noon.minute, 0);
  ASSERT_NE(w.action(cmd::kRun), nullptr);  // "&Run" returns to the clock
  w.action(cmd::kRun)->trigger();
  EXPECT_TRUE(w.engine().display.running);

  // A double click on the 3rd: chosen and gone to.
  c->grid()->update();
  const QRect cell = c->grid()->CellRect(3);
  ASSERT_FALSE(cell.isNull());
  const QPointF at = cell.center();
  QMouseEvent twice(QEvent::MouseButtonDblClick, at, c->grid()->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(c->grid(), &twice);
  Settle();
  EXPECT_EQ(m.chosen().day, 3);
  EXPECT_EQ(w.engine().display.displayInstant, m.GoToJd());
  c->close();
  Settle();
  EXPECT_FALSE(w.desktop().MoonCalendarOpen());
}

TEST(MoonCalendarWindow, CopyWeekStartFrameAndPrint) {
  std::string config;
  {
    Shell s;
    config = s.config;
    ui::MainWindow& w = s.Start(false);
    ui::MoonCalendarWindow* c = Open(w);
    ASSERT_NE(c, nullptr);
    c->button(shell::kCalendarCopy)->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c->calendar().Text());
    c->weekStartChoice()->setCurrentIndex(1);
    EXPECT_EQ(c->calendar().weekStart(), report::WeekStart::Sunday);
    EXPECT_NE(c->calendar().Text().find("Su Mo Tu We Th Fr Sa"), std::string::npos);
    c->resize(700, 560);
    Settle();
    // The month on one page of a PDF printer.
    const std::string pdf = uitest::ScratchDirectory("print") + "/month.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    c->PrintOn(printer);
    QFile out(QString::fromStdString(pdf));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    // Save Year Poster...'s file: the shown year's 365 Moons.
    const std::string svg = uitest::ScratchDirectory("poster") + "/moon-2007.svg";
    EXPECT_EQ(c->WritePoster(svg), "");
    QFile poster(QString::fromStdString(svg));
    ASSERT_TRUE(poster.open(QIODevice::ReadOnly));
    const QByteArray picture = poster.readAll();
    EXPECT_TRUE(picture.contains("<svg"));
    EXPECT_EQ(picture.count("class=\"moon\""), 365);
    c->close();
    Settle();
  }
  platform::FileSettingsStore store(platform::SettingsPathIn(config));
  EXPECT_EQ(shell::ReadWeekStart(store), report::WeekStart::Sunday);
  const std::optional<shell::WindowFrame> frame = shell::ReadCalendarFrame(store);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->width, 700);
  EXPECT_EQ(frame->height, 560);
}

TEST(MoonCalendarWindow, EachDayIsAnAccessibleItemAndTheWindowIsNamed) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  ui::MoonCalendarWindow* c = Open(w);
  ASSERT_NE(c, nullptr);
  c->yearChoice()->setValue(2027);
  c->monthChoice()->setCurrentIndex(0);
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(c);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Moon Calendar"));
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(c->grid());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->role(), QAccessible::List);
  EXPECT_EQ(grid->text(QAccessible::Name).toStdString(), shell::kCalendarGridName);
  const auto& days = c->calendar().month().days;
  ASSERT_EQ(grid->childCount(), static_cast<int>(days.size()));
  for (int i = 0; i < grid->childCount(); ++i) {
    QAccessibleInterface* day = grid->child(i);
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->role(), QAccessible::ListItem);
    EXPECT_EQ(day->text(QAccessible::Name).toStdString(),
              report::DayName(days[static_cast<std::size_t>(i)]));
    EXPECT_EQ(day->text(QAccessible::Value).toStdString(),
              report::DayDescription(days[static_cast<std::size_t>(i)]));
    EXPECT_EQ(grid->indexOfChild(day), i);
  }
  EXPECT_EQ(grid->child(21)->text(QAccessible::Name), QStringLiteral("Friday 22 January 2027"));
  // At the default place (Ulan-Ude, UTC+8): the perigee, then the full moon, a supermoon.
  EXPECT_EQ(grid->child(21)->text(QAccessible::Value),
            QStringLiteral("perigee 05:47, full moon 20:18, supermoon, 100% lit"));
  c->calendar().Choose(22);
  c->grid()->SetCalendar(&c->calendar(), false);
  EXPECT_TRUE(grid->child(21)->state().selected);
  EXPECT_FALSE(grid->child(20)->state().selected);
}

// The picture: the screen palette's black paper, or under high contrast the
// palette's window colour; the Moons where the drawing puts them.
TEST(MoonCalendarWindow, DrawnInItsColoursAndInHighContrast) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  ui::MoonCalendarWindow* c = Open(w);
  ASSERT_NE(c, nullptr);
  c->resize(800, 640);
  Settle();
  auto grab = [&] { return c->grid()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  const QImage normal = grab();
  ASSERT_FALSE(normal.isNull());
  EXPECT_EQ(normal.pixelColor(3, normal.height() - 3), QColor(0, 0, 0));
  // A full moon's disc is lit at its centre (30 July 2007, the full moon).
  c->calendar().ShowMonth(2007, 7);
  c->grid()->SetCalendar(&c->calendar(), false);
  int found = 0;
  for (const report::drawing::Item& item : c->grid()->drawing().items)
    if (const auto* disc = std::get_if<report::drawing::Disc>(&item);
        disc && disc->date == "2007-07-30") {
      const QImage now = grab();
      const QColor lit = now.pixelColor(static_cast<int>(disc->cx), static_cast<int>(disc->cy));
      EXPECT_EQ(lit, QColor(disc->lit.r, disc->lit.g, disc->lit.b));
      ++found;
    }
  EXPECT_EQ(found, 1);
  w.Command(cmd::kHighContrast);
  Settle();
  const QImage contrast = grab();
  const shell::SystemColours system = ui::PaletteColours();
  EXPECT_EQ(contrast.pixelColor(3, contrast.height() - 3),
            QColor(system.window.r, system.window.g, system.window.b));
  EXPECT_NE(contrast, normal);
}

}  // namespace
