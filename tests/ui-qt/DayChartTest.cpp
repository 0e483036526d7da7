// The Day Chart window (Qt, offscreen): opened from the File and tray
// menus; Left, Right and Home step the day and come back; it follows the
// main window's place (Set Location) and instant; Copy puts the picture
// on the clipboard and Copy Text its events; Save writes a PNG and an SVG
// that read back; the frame is kept in the settings; High Contrast Colours
// redraws it in the high-contrast palette.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include "chart/ChartPalette.h"
#include "platform/FileSettingsStore.h"
#include "shell/DialogFields.h"
#include "tests/ui-qt/UiTestSupport.h"
#include "ui-qt/DayChartWindow.h"
#include "ui-qt/DialogUnits.h"
#include "ui-qt/ModelMenus.h"
#include "ui-qt/SelectLocationDialog.h"
#include "ui-qt/TrayController.h"

namespace {

using uitest::Settle;
using uitest::Shell;
namespace cmd = ui::command;
namespace f = shell::field;

void Key(QWidget* to, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(to, &press);
  Settle();
}

ui::DayChartWindow* Open(ui::MainWindow& w) {
  w.action(cmd::kDayChart)->trigger();
  Settle();
  return w.dayChartWindow();
}

QColor BackgroundOf(const QImage& image) { return image.pixelColor(2, image.height() / 2); }

TEST(DayChartWindow, KeysStepTheDayAndHomeComesBack) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  ASSERT_NE(w.action(cmd::kDayChart), nullptr);
  EXPECT_EQ(w.action(cmd::kDayChart)->text(), QStringLiteral("Da&y Chart..."));
  EXPECT_NE(ui::FindAction(w.tray()->popupMenu(), cmd::kDayChart), nullptr);
  ui::DayChartWindow* c = Open(w);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isVisible());
  EXPECT_TRUE(w.desktop().DayChartOpen());
  EXPECT_EQ(c->windowTitle(), QStringLiteral("Day Chart"));
  const chart::DayChartData first = c->view().day();
  // The main window's instant lies in the day shown, the "now" line drawn.
  ASSERT_TRUE(first.shownJd.has_value());
  EXPECT_GE(w.engine().display.displayInstant, first.startJd);
  EXPECT_LT(w.engine().display.displayInstant, first.endJd);
  Key(c->picture(), Qt::Key_Right);
  Key(c->picture(), Qt::Key_Right);
  EXPECT_NEAR(c->view().day().startJd - first.startJd, 2.0, 1.0 / 24 + 1e-9);
  EXPECT_FALSE(c->view().day().shownJd.has_value());
  EXPECT_TRUE(c->button(shell::kChartToday)->isEnabled());
  Key(c->picture(), Qt::Key_Left);
  EXPECT_NEAR(c->view().day().startJd - first.startJd, 1.0, 1.0 / 24 + 1e-9);
  Key(c->picture(), Qt::Key_Home);
  EXPECT_EQ(c->view().day().startJd, first.startJd);
  EXPECT_FALSE(c->button(shell::kChartToday)->isEnabled());  // nowhere to return to
  // The picture is named for a screen reader and described by its events;
  // it is a list of them, one item a line of Copy Text after the title.
  EXPECT_EQ(c->picture()->accessibleName().toStdString(), c->view().Name());
  EXPECT_NE(c->picture()->accessibleDescription().indexOf(QStringLiteral("Sunrise")), -1);
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(c->picture());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  EXPECT_EQ(list->text(QAccessible::Name).toStdString(), c->view().Name());
  const std::string text = c->view().Text();
  ASSERT_GE(list->childCount(), 4);
  std::string lines = c->view().Name() + "\n";
  for (int i = 0; i < list->childCount(); ++i) {
    EXPECT_EQ(list->child(i)->role(), QAccessible::ListItem);
    lines += list->child(i)->text(QAccessible::Name).toStdString() + "\n";
  }
  EXPECT_EQ(lines, text);
  // Simulated mode: Home says it returns to the shown day.
  w.Command(cmd::kPause);
  Settle();
  EXPECT_FALSE(c->view().live());
  EXPECT_NE(c->button(shell::kChartShownDay), nullptr);
  c->close();
  Settle();
  EXPECT_FALSE(w.desktop().DayChartOpen());
}

TEST(DayChartWindow, FollowsThePlaceAndTheInstant) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  ui::DayChartWindow* c = Open(w);
  ASSERT_NE(c, nullptr);
  Key(c->picture(), Qt::Key_Right);  // a day away, kept through the changes
  const double before = c->view().mainJd();
  // A minute on by the clock: the window is told (the Desktop's tick).
  s.clock.Advance(61);
  w.desktop().Tick();
  Settle();
  EXPECT_GT(c->view().mainJd(), before);
  EXPECT_EQ(c->view().daysAway(), 1);
  // Another place through Set Location: the chart is drawn there.
  uitest::WhenDialogOpens<ui::SelectLocationDialog>([](ui::SelectLocationDialog& d) {
    d.findChild<QAbstractButton*>(ui::ObjectName(f::kDefine))->click();
    const std::pair<const shell::DialogFieldName*, const char*> fields[] = {{&f::kPlaceName,
                                                                             "Camp Nine"},
                                                                            {&f::kLatitude, "-45.5"},
                                                                            {&f::kLongitude, "-170.5"},
                                                                            {&f::kDeclination, "0"},
                                                                            {&f::kHeight, "0"}};
    for (const auto& [id, text] : fields)
      d.findChild<QLineEdit*>(ui::ObjectName(*id))->setText(QString::fromLatin1(text));
    d.findChild<QAbstractButton*>(ui::ObjectName(f::kOk))->click();
    if (d.isVisible()) d.done(0);
  });
  w.Command(cmd::kSetLocation);
  Settle();
  EXPECT_EQ(c->view().day().placeName, "Camp Nine");
  EXPECT_NEAR(c->view().day().latitudeDeg, -45.5, 1e-9);
  EXPECT_EQ(c->view().daysAway(), 1);
  EXPECT_NE(c->picture()->accessibleName().indexOf(QStringLiteral("Camp Nine")), -1);
}

TEST(DayChartWindow, CopySaveAndTheFrameKept) {
  std::string config;
  {
    Shell s;
    config = s.config;
    ui::MainWindow& w = s.Start(false);
    ui::DayChartWindow* c = Open(w);
    ASSERT_NE(c, nullptr);
    c->resize(700, 460);
    Settle();
    c->button(shell::kChartCopy)->click();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.width(), static_cast<int>(c->picture()->drawing().width));
    EXPECT_EQ(BackgroundOf(copied), QColor(0, 0, 0));  // the report's black
    c->button(shell::kChartCopyText)->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c->view().Text());
    EXPECT_NE(c->view().Text().find("Sunset"), std::string::npos);
    const std::string dir = uitest::ScratchDirectory("day-chart");
    EXPECT_EQ(c->WriteFile(dir + "/day.png"), "");
    const QImage png(QString::fromStdString(dir + "/day.png"));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), QSize(static_cast<int>(c->picture()->drawing().width),
                                static_cast<int>(c->picture()->drawing().height)));
    EXPECT_EQ(c->WriteFile(dir + "/day.SVG"), "");
    QFile svg(QString::fromStdString(dir + "/day.SVG"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    EXPECT_TRUE(text.startsWith("<?xml"));
    EXPECT_TRUE(
        text.contains(QByteArray("width=\"") + QByteArray::number(c->picture()->width()) + "\""));
    EXPECT_EQ(text.count("data-key=\"sun-curve\""), 1);
    EXPECT_NE(c->WriteFile(dir + "/day.gif"), "");  // neither ending: refused, said why
    c->close();
    Settle();
  }
  platform::FileSettingsStore store(platform::SettingsPathIn(config));
  const std::optional<shell::WindowFrame> frame = shell::ReadChartFrame(store);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->width, 700);
  EXPECT_EQ(frame->height, 460);
  // Opened again, at the kept size.
  Shell again;
  again.config = config;
  ui::MainWindow& w = again.Start(false);
  ui::DayChartWindow* c = Open(w);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->size(), QSize(700, 460));
}

TEST(DayChartWindow, HighContrastRedrawsInItsPalette) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  ui::DayChartWindow* c = Open(w);
  ASSERT_NE(c, nullptr);
  auto backgroundRect = [&] {
    return std::get<drawing::Rect>(c->picture()->drawing().items.front()).fill;
  };
  auto sunCurve = [&] {
    for (const drawing::Item& item : c->picture()->drawing().items)
      if (const auto* p = std::get_if<drawing::Polyline>(&item); p && p->role == drawing::Role::SunCurve)
        return p->colour;
    return drawing::Colour{};
  };
  EXPECT_EQ(sunCurve(), chart::ReportPalette().Of(drawing::Role::SunCurve));
  w.Command(cmd::kHighContrast);
  Settle();
  EXPECT_EQ(sunCurve(), chart::HighContrastPalette().Of(drawing::Role::SunCurve));
  EXPECT_EQ(backgroundRect(), chart::HighContrastPalette().Of(drawing::Role::Background));
  w.Command(cmd::kHighContrast);
  Settle();
  EXPECT_EQ(sunCurve(), chart::ReportPalette().Of(drawing::Role::SunCurve));
}

}  // namespace
