// The report and the dialogs as assistive technology sees them.
#include <gtest/gtest.h>

#include <set>

#include <QAccessible>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <algorithm>
#include <vector>

#include "location/FieldHints.h"
#include "report/Contrast.h"
#include "report/ReportText.h"
#include "tests/ui-qt/UiTestSupport.h"
#include "ui-qt/AboutDialog.h"
#include "ui-qt/ComingUpWindow.h"
#include "ui-qt/RemindersDialog.h"
#include "ui-qt/ReportView.h"
#include "ui-qt/SelectLocationDialog.h"
#include "ui-qt/SetTimeDialog.h"

namespace {

namespace f = shell::field;

using uitest::Shell;

std::string Std(const QString& s) { return s.toStdString(); }

void Key(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

TEST(ReportAccessibility, TheRowsAreAListOfTheirLabelsAndValues) {
  Shell shell;
  ui::MainWindow& w = shell.Start(false);
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w.view());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Report"));
  ASSERT_EQ(list->childCount(), 31);

  std::string joined;
  int named = 0;
  std::vector<int> separators;
  std::vector<std::string> names;
  for (int i = 0; i < 31; ++i) {
    QAccessibleInterface* row = list->child(i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->parent(), list);
    EXPECT_EQ(list->indexOfChild(row), i);
    const std::string name = Std(row->text(QAccessible::Name));
    const std::string value = Std(row->text(QAccessible::Value));
    // The value is in the description too, for bridges that pass no value.
    EXPECT_EQ(Std(row->text(QAccessible::Description)), value);
    // Name and value put together are the row's line of "Copy Text".
    const std::string line = report::ReportRow(w.engine(), i + 1).line;
    const std::size_t start = line.find_first_not_of(' ');
    const std::string shown = start == std::string::npos ? "" : line.substr(start);
    std::string rebuilt = value.empty() ? name : name + " " + value;
    std::string trimmed = shown;
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    // A blank row is a separator; the two position rows are named by their
    // bodies, the drawn "Azimuth" said after it.
    EXPECT_EQ(row->role(), trimmed.empty() ? QAccessible::Separator : QAccessible::ListItem) << i + 1;
    if (trimmed.empty()) separators.push_back(i + 1);
    if (i + 1 == 11 || i + 1 == 15) {
      EXPECT_EQ(name, i + 1 == 11 ? "Moon azimuth" : "Sun azimuth");
      rebuilt = "Azimuth " + value;
    }
    EXPECT_EQ(rebuilt, trimmed) << "row " << i + 1;
    if (!name.empty()) {
      EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name;  // each row told apart
      names.push_back(name);
    }
    if (!name.empty() && !value.empty()) ++named;
    joined += line + "\n";
  }
  EXPECT_GE(named, 20);
  EXPECT_EQ(separators, (std::vector<int>{3, 9, 12, 17, 26, 29, 30, 31}));
  EXPECT_EQ(joined.substr(0, report::ReportText(w.engine()).size()), report::ReportText(w.engine()));
  // A row's rectangle is its line of the view.
  const QRect r = list->child(4)->rect();
  EXPECT_EQ(r.height(), w.view()->height() / 31);
  EXPECT_EQ(list->childAt(r.center().x(), r.center().y()), list->child(4));
}

TEST(ReportAccessibility, TheKeysMoveTheFocusRowAndTheAccessibleFocusFollows) {
  Shell shell;
  shell.devicePixelRatio = 1;
  ui::MainWindow& w = shell.Start(false);
  w.show();
  uitest::Settle();
  ui::ReportView* view = w.view();
  EXPECT_EQ(view->focusPolicy() & Qt::TabFocus, Qt::TabFocus);

  // Without the focus the screen shows the image, pixel for pixel.
  view->clearFocus();
  uitest::Settle();
  const QImage image = view->image().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(view->grab().toImage().convertToFormat(QImage::Format_RGB32), image);

  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
  view->setFocus(Qt::TabFocusReason);
  uitest::Settle();
  ASSERT_TRUE(view->hasFocus());
  EXPECT_TRUE(view->focusFrameShown());
  struct Step {
    int key;
    int row;
  };
  for (const Step s :
       {Step{Qt::Key_Down, 2}, Step{Qt::Key_Down, 3}, Step{Qt::Key_End, 31}, Step{Qt::Key_Down, 31},
        Step{Qt::Key_Up, 30}, Step{Qt::Key_Home, 1}, Step{Qt::Key_Up, 1}, Step{Qt::Key_Down, 2}}) {
    Key(view, s.key);
    EXPECT_EQ(view->focusRow(), s.row) << s.key;
    QAccessibleInterface* row = list->child(s.row - 1);
    EXPECT_EQ(list->focusChild(), row);
    EXPECT_TRUE(row->state().focused);
    EXPECT_TRUE(row->state().selected);
    EXPECT_FALSE(list->child(s.row == 1 ? 1 : 0)->state().focused);
  }

  // The frame is on the focus row alone: every other pixel is the image's.
  const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect frame = view->rowRect(2);
  int framePixels = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (shown.pixel(x, y) == image.pixel(x, y)) continue;
      EXPECT_TRUE(frame.contains(x, y)) << x << "," << y;
      ++framePixels;
    }
  }
  EXPECT_GT(framePixels, 0);

  // Without the focus the list has no focus child and the frame goes.
  view->clearFocus();
  uitest::Settle();
  EXPECT_EQ(list->focusChild(), nullptr);
  EXPECT_FALSE(view->focusFrameShown());
  EXPECT_EQ(view->grab().toImage().convertToFormat(QImage::Format_RGB32),
            view->image().convertToFormat(QImage::Format_RGB32));
}

// Every field's name is its label's text (without the colon), or its purpose.
template <typename Dialog>
void ExpectNamedFields(Dialog& d, std::vector<std::pair<shell::DialogFieldName, const char*>> expected) {
  for (const auto& [id, name] : expected) {
    QWidget* field = d.template findChild<QWidget*>(ui::ObjectName(id));
    ASSERT_NE(field, nullptr) << id;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(a, nullptr) << id;
    EXPECT_EQ(Std(a->text(QAccessible::Name)), name) << id;
  }
  // Every line edit and list is named, and never by its own value.
  for (QWidget* field : d.template findChildren<QWidget*>()) {
    if (qobject_cast<QLineEdit*>(field) == nullptr && qobject_cast<QComboBox*>(field) == nullptr)
      continue;
    const QString name = QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name);
    EXPECT_FALSE(name.isEmpty()) << Std(field->objectName());
    if (auto* list = qobject_cast<QComboBox*>(field)) {
      EXPECT_NE(name, list->currentText());
    }
  }
}

// Every control a dialog names goes by a field name of the shell's list,
// each once, and the dialog by its own.
template <typename Dialog>
void ExpectFieldNames(Dialog& d, const shell::DialogFieldName& dialog,
                      std::vector<shell::DialogFieldName> fields) {
  EXPECT_EQ(d.objectName(), ui::ObjectName(dialog));
  std::set<QString> expected;
  for (const shell::DialogFieldName& field : fields) expected.insert(ui::ObjectName(field));
  std::set<QString> named;
  for (QWidget* w : d.template findChildren<QWidget*>()) {
    const QString name = w->objectName();
    if (name.isEmpty() || name.startsWith(QStringLiteral("qt_"))) continue;  // the toolkit's own parts
    EXPECT_TRUE(named.insert(name).second) << Std(name) << " twice";
  }
  EXPECT_EQ(named, expected);
}

TEST(DialogAccessibility, ControlsGoByTheShellsFieldNames) {
  Shell shell;
  ui::MainWindow& w = shell.Start(false);
  ui::SelectLocationDialog location(w.engine().observer, *w.engine().services.settings, shell.zone);
  ExpectFieldNames(location, f::kSelectLocationDialog,
                   {f::kSelect, f::kDefine, f::kCityList, f::kPlaceName, f::kLatitude, f::kLatitudeSide,
                    f::kLongitude, f::kLongitudeSide, f::kDeclination, f::kDeclinationSide, f::kHeight,
                    f::kZoneList, f::kDaylightSaving, f::kShowDaylight, f::kShowUt, f::kReason, f::kOk,
                    f::kCancel});
  platform::FakeClock clock{uitest::kTestInstant};
  report::TextRing text;
  ui::SetTimeDialog time(2451545.25, clock, text);
  ExpectFieldNames(time, f::kSetTimeDialog,
                   {f::kYear, f::kMonth, f::kDay, f::kHour, f::kMinute, f::kSecond, f::kJulian, f::kOk,
                    f::kCancel, f::kNow});
  ui::AboutDialog about;
  ExpectFieldNames(about, f::kAboutDialog, {f::kAboutBand, f::kAboutName, f::kAboutIcon, f::kOk});
}

TEST(DialogAccessibility, SetUniversalTimeFieldsAreNamedByTheirLabels) {
  platform::FakeClock clock{uitest::kTestInstant};
  report::TextRing text;
  ui::SetTimeDialog d(2451545.25, clock, text);
  ExpectNamedFields(d, {{f::kYear, "Year"},
                        {f::kMonth, "Month"},
                        {f::kDay, "Day"},
                        {f::kHour, "Hour"},
                        {f::kMinute, "Minute"},
                        {f::kSecond, "Second"}});
  // The Julian date is read with its number, and follows the fields.
  auto* julian = d.findChild<QLabel*>(ui::ObjectName(f::kJulian));
  ASSERT_NE(julian, nullptr);
  QAccessibleInterface* jd = QAccessible::queryAccessibleInterface(julian);
  EXPECT_EQ(Std(jd->text(QAccessible::Name)), "Julian date 2451545.25000");
  d.findChild<QLineEdit*>(ui::ObjectName(f::kYear))->setText(QStringLiteral("2001"));
  EXPECT_EQ(Std(jd->text(QAccessible::Name)), "Julian date " + Std(julian->text()));
  EXPECT_NE(julian->text(), QStringLiteral("2451545.25000"));
  // A label leads to its field.
  for (QLabel* label : d.findChildren<QLabel*>()) {
    if (label->text() == QStringLiteral("Month")) {
      EXPECT_EQ(label->buddy(), d.findChild<QWidget*>(ui::ObjectName(f::kMonth)));
    }
  }
}

TEST(DialogAccessibility, SelectLocationFieldsAreNamedByTheirLabels) {
  Shell shell;
  ui::MainWindow& w = shell.Start(false);
  ui::SelectLocationDialog d(w.engine().observer, *w.engine().services.settings, shell.zone);
  ExpectNamedFields(d, {{f::kSelect, "Select:"},
                        {f::kDefine, "Define:"},
                        {f::kCityList, "City"},
                        {f::kPlaceName, "Name of the place"},
                        {f::kLatitude, "Latitude"},
                        {f::kLongitude, "Longitude"},
                        {f::kDeclination, "Magnetic declination"},
                        {f::kHeight, "Observer\u2019s Height"},
                        {f::kZoneList, "Time zone"},
                        {f::kLatitudeSide, "Latitude north or south"}});
  // "(invalid)" is read with what the field accepts.
  QAccessibleInterface* latitude =
      QAccessible::queryAccessibleInterface(d.findChild<QWidget*>(ui::ObjectName(f::kLatitude)));
  EXPECT_EQ(Std(latitude->text(QAccessible::Description)),
            location::FieldHint(location::DialogField::Latitude));
  EXPECT_NE(Std(latitude->text(QAccessible::Description)).find("90"), std::string::npos);
  QAccessibleInterface* height =
      QAccessible::queryAccessibleInterface(d.findChild<QWidget*>(ui::ObjectName(f::kHeight)));
  EXPECT_NE(Std(height->text(QAccessible::Description)).find("feet"), std::string::npos);
  // The focus mark shows from the start (the toolkit's rule: after a Tab only).
  d.show();
  d.activateWindow();
  uitest::Settle();
  EXPECT_TRUE(d.testAttribute(Qt::WA_KeyboardFocusChange));
  d.hide();
  QAccessibleInterface* define =
      QAccessible::queryAccessibleInterface(d.findChild<QWidget*>(ui::ObjectName(f::kDefine)));
  EXPECT_EQ(define->role(), QAccessible::RadioButton);
  EXPECT_TRUE(define->state().checkable);
}

// Coming Up is a window of its own (a frame, not a filler) and its list of
// events has a name.
TEST(WindowAccessibility, ComingUpIsAWindowWithANamedList) {
  Shell shell;
  ui::MainWindow& w = shell.Start(false);
  w.Command(ui::command::kComingUp);
  uitest::Settle();
  ui::ComingUpWindow* c = w.comingUpWindow();
  ASSERT_NE(c, nullptr);
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(c);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(Std(window->text(QAccessible::Name)), shell::kComingUpTitle);
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(c->list());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Std(list->text(QAccessible::Name)), shell::kComingUpListName);
  EXPECT_EQ(list->parent(), window);
  EXPECT_GT(c->list()->topLevelItemCount(), 0);
  c->close();
}

// The evening time field is named, and Tab reaches it right after its
// radio button, with nothing unnamed between.
TEST(DialogAccessibility, RemindersEveningFieldIsNamedAndFollowsItsButton) {
  shell::ReminderSettings current;
  current.lead = shell::ReminderLead::EveningBefore;
  ui::RemindersDialog d(current, shell::NotificationChannel::Desktop, nullptr);
  d.show();
  d.activateWindow();
  uitest::Settle();
  QAccessibleInterface* field = QAccessible::queryAccessibleInterface(d.evening());
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(Std(field->text(QAccessible::Name)), shell::kEveningFieldName);
  EXPECT_EQ(Std(field->text(QAccessible::Description)), shell::kEveningHint);
  // Tab from the first check box round the dialog once.
  d.kind(0)->setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> order;
  for (int i = 0; i < 30 && (order.empty() || QApplication::focusWidget() != order.front()); ++i) {
    order.push_back(QApplication::focusWidget());
    Key(QApplication::focusWidget(), Qt::Key_Tab);
  }
  const auto at = [&](QWidget* w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
  ASSERT_LT(at(d.evening()), static_cast<long>(order.size()));
  ASSERT_LT(at(d.lead(3)), static_cast<long>(order.size()));
  EXPECT_EQ(at(d.evening()), at(d.lead(3)) + 1);
  for (QWidget* w : order) {
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).isEmpty())
        << w->metaObject()->className();
  }
  d.hide();
}

// The Sun's minutes are named for what they are (their label comes after
// them) and reached by Alt+M; Tab goes from the lead chosen to the minutes,
// then through every Sun check box, with nothing unnamed on the way.
TEST(DialogAccessibility, RemindersSunMinutesAreNamedAndFollowTheSunsBoxes) {
  shell::ReminderSettings current;
  current.kinds = shell::kRemindSunset;
  ui::RemindersDialog d(current, shell::NotificationChannel::Desktop, nullptr);
  d.show();
  d.activateWindow();
  uitest::Settle();
  QAccessibleInterface* field = QAccessible::queryAccessibleInterface(d.sunLead());
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(Std(field->text(QAccessible::Name)), shell::kSunLeadFieldName);
  EXPECT_EQ(Std(field->text(QAccessible::Description)), shell::kSunLeadHint);
  d.kind(0)->setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> order;
  for (int i = 0; i < 40 && (order.empty() || QApplication::focusWidget() != order.front()); ++i) {
    order.push_back(QApplication::focusWidget());
    Key(QApplication::focusWidget(), Qt::Key_Tab);
  }
  const auto at = [&](QWidget* w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
  for (int i = 0; i < static_cast<int>(shell::kSunReminderKinds.size()); ++i) {
    ASSERT_LT(at(d.sunKind(i)), static_cast<long>(order.size())) << i;
    if (i > 0) {
      EXPECT_EQ(at(d.sunKind(i)), at(d.sunKind(i - 1)) + 1) << i;
    }
  }
  EXPECT_EQ(at(d.sunLead()), at(d.lead(0)) + 1);  // after the lead chosen (at the event)
  EXPECT_EQ(at(d.sunKind(0)), at(d.sunLead()) + 1);
  for (QWidget* w : order)
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).isEmpty())
        << w->metaObject()->className();
  // Alt+M: the label's access key is the minutes' (the label's buddy).
  int labels = 0;
  for (QLabel* label : d.findChildren<QLabel*>())
    if (Std(label->text()) == shell::kSunLeadLabel) {
      ++labels;
      EXPECT_EQ(label->buddy(), d.sunLead());
    }
  EXPECT_EQ(labels, 1);
  d.hide();
}

}  // namespace

namespace {

bool HasPixel(const QImage& image, QRgb colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == colour) return true;
    }
  }
  return false;
}

TEST(HighContrastColours, TheOptionsItemLiftsTheBlueAndIsRemembered) {
  Shell shell;
  shell.devicePixelRatio = 1;
  ui::MainWindow& w = shell.Start(false);
  QList<QAction*> menus = w.menuBar()->actions();
  ASSERT_GE(menus.size(), 2);
  EXPECT_EQ(menus[0]->text(), QStringLiteral("&File"));
  EXPECT_EQ(menus[1]->text(), QStringLiteral("&Options"));
  QAction* item = w.action(ui::command::kHighContrast);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("&High Contrast Colours"));
  EXPECT_TRUE(w.optionsMenu()->actions().contains(item));
  EXPECT_FALSE(item->isChecked());  // Qt tells nothing of the desktop's contrast: off

  // The solunar angle's steel blue is drawn in full at the glyphs' cores;
  // under the option it is lifted, and nothing is drawn in it.
  const QRgb steelBlue = qRgb(10, 122, 205);
  EXPECT_TRUE(HasPixel(w.view()->image(), steelBlue));
  item->trigger();
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(w.engine().display.highContrast);
  EXPECT_FALSE(HasPixel(w.view()->image(), steelBlue));
  const platform::Rgb lifted = report::HighContrastColour({10, 122, 205});
  EXPECT_TRUE(HasPixel(w.view()->image(), qRgb(lifted.r, lifted.g, lifted.b)));

  // The next start keeps the choice.
  shell.window.reset();
  ui::MainWindow& again = shell.Start(false);
  EXPECT_TRUE(again.engine().display.highContrast);
  EXPECT_TRUE(again.action(ui::command::kHighContrast)->isChecked());
  again.action(ui::command::kHighContrast)->trigger();
  EXPECT_FALSE(again.engine().display.highContrast);
  EXPECT_TRUE(HasPixel(again.view()->image(), steelBlue));
}

}  // namespace
