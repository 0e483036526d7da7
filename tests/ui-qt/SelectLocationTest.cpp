// The stored place through the window: start-up, the Select location dialog
// through its widgets, and a restart over the same configuration folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "location/CityTable.h"
#include "location/Place.h"
#include "location/ZoneTable.h"
#include "platform/FileSettingsStore.h"
#include "tests/support/ScratchFiles.h"
#include "tests/ui-qt/UiTestSupport.h"
#include "ui-qt/DialogUnits.h"
#include "ui-qt/ReportView.h"
#include "ui-qt/SelectLocationDialog.h"

namespace {

using uitest::Shell;
namespace cmd = ui::command;
namespace f = shell::field;

template <typename W>
W* Control(QDialog& d, const shell::DialogFieldName& id) {
  W* w = d.findChild<W*>(ui::ObjectName(id));
  EXPECT_NE(w, nullptr) << id;
  return w;
}
QLineEdit* Field(QDialog& d, const shell::DialogFieldName& id) { return Control<QLineEdit>(d, id); }
QComboBox* List(QDialog& d, const shell::DialogFieldName& id) { return Control<QComboBox>(d, id); }
void Click(QDialog& d, const shell::DialogFieldName& id) { Control<QAbstractButton>(d, id)->click(); }

std::string SettingsPath(const Shell& s) { return platform::SettingsPathIn(s.config); }

// A stored value, read back through the store the window uses.
std::optional<platform::SettingsBytes> Stored(const Shell& s, std::string_view name) {
  platform::FileSettingsStore store(SettingsPath(s));
  if (!store.OpenKey(false)) return std::nullopt;
  std::optional<platform::SettingsBytes> bytes = store.QueryValue(name, 64);
  store.CloseKey();
  return bytes;
}

std::int32_t Int32At(const platform::SettingsBytes& b, std::size_t at) {
  return static_cast<std::int32_t>(std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 |
                                   std::uint32_t{b[at + 2]} << 16 | std::uint32_t{b[at + 3]} << 24);
}

double DoubleOf(const platform::SettingsBytes& b) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < 8; ++i) bits |= std::uint64_t{b[i]} << (8 * i);
  double v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// Runs the dialog from the menu and acts in it; a dialog the act leaves
// open is cancelled, so a failed check never hangs the test. False when no
// dialog opened.
bool InDialog(ui::MainWindow& w, const std::function<void(ui::SelectLocationDialog&)>& act) {
  bool seen = false;
  uitest::WhenDialogOpens<ui::SelectLocationDialog>([&](ui::SelectLocationDialog& d) {
    seen = true;
    act(d);
    if (d.isVisible()) d.done(0);
  });
  w.Command(cmd::kSetLocation);
  return seen;
}

// Define mode with the given texts in the fields.
void Define(QDialog& d, const char* name, const char* lat, const char* lon, const char* decl,
            const char* height) {
  Click(d, f::kDefine);
  Field(d, f::kPlaceName)->setText(QString::fromLatin1(name));
  Field(d, f::kLatitude)->setText(QString::fromLatin1(lat));
  Field(d, f::kLongitude)->setText(QString::fromLatin1(lon));
  Field(d, f::kDeclination)->setText(QString::fromLatin1(decl));
  Field(d, f::kHeight)->setText(QString::fromLatin1(height));
}

TEST(SelectLocation, FirstStartWritesTheDefaultCityBack) {
  Shell s;
  ui::MainWindow& w = s.Start(true);
  const std::optional<platform::SettingsBytes> index = Stored(s, "locindex");
  ASSERT_TRUE(index.has_value());
  ASSERT_EQ(index->size(), 8u);
  EXPECT_EQ(Int32At(*index, 0), 364);
  EXPECT_EQ(Int32At(*index, 4), 0);
  EXPECT_FALSE(Stored(s, "CITY").has_value());
  EXPECT_EQ(w.engine().observer.cityIndex, 364);
  EXPECT_EQ(w.engine().observer.name, location::kCityTable[364].name);
}

TEST(SelectLocation, StartUpReadsTheStoredCity) {
  Shell s;
  {
    platform::FileSettingsStore store(SettingsPath(s));
    ASSERT_TRUE(store.OpenKey(true));
    ASSERT_TRUE(store.SetValue("locindex", {42, 0, 0, 0, 7, 0, 0, 0}));
    store.CloseKey();
  }
  ui::MainWindow& w = s.Start(true);
  EXPECT_EQ(w.engine().observer.cityIndex, 42);
  EXPECT_EQ(w.engine().observer.name, location::kCityTable[42].name);
  EXPECT_EQ(w.engine().observer.zoneIndex, 7);
}

TEST(SelectLocation, FirstRunOpensInSelectModeOnTheDefaultCity) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  EXPECT_TRUE(InDialog(w, [&](ui::SelectLocationDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Select location"));
    EXPECT_TRUE(d.isModal());
    EXPECT_EQ(d.size(), ui::DialogUnits(d.font()).Size(316, 199));
    EXPECT_TRUE(Control<QRadioButton>(d, f::kSelect)->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(d, f::kDefine)->isChecked());
    QComboBox* cities = List(d, f::kCityList);
    EXPECT_EQ(cities->count(), 390);
    EXPECT_EQ(cities->itemText(0), QStringLiteral("Addis Ababa, Ethiopia"));  // table order
    EXPECT_EQ(cities->currentIndex(), 364);
    EXPECT_EQ(cities->currentText(), QStringLiteral("Ulan-Ude, Buryatia"));
    EXPECT_TRUE(cities->isEnabled());
    EXPECT_EQ(List(d, f::kZoneList)->count(), 33);
    EXPECT_EQ(List(d, f::kZoneList)->currentText(), QStringLiteral(" UTC+13"));
    for (const shell::DialogFieldName& id :
         {f::kLatitudeSide, f::kLongitudeSide, f::kDeclinationSide, f::kZoneList})
      EXPECT_FALSE(List(d, id)->isEnabled()) << id;
    for (const shell::DialogFieldName& id :
         {f::kPlaceName, f::kLatitude, f::kLongitude, f::kDeclination, f::kHeight}) {
      EXPECT_TRUE(Field(d, id)->text().isEmpty()) << id;
      EXPECT_FALSE(Field(d, id)->isEnabled()) << id;
    }
    for (const shell::DialogFieldName& id : {f::kDaylightSaving, f::kShowDaylight, f::kShowUt})
      EXPECT_FALSE(Control<QCheckBox>(d, id)->isVisible()) << id;
    EXPECT_TRUE(Control<QPushButton>(d, f::kOk)->isDefault());

    // Tab goes through every shown control once, row by row, left to right;
    // of the two radio buttons, as in any radio group, only the checked one.
    std::vector<QWidget*> order;
    QWidget* c = Control<QRadioButton>(d, f::kSelect);
    do {
      order.push_back(c);
      do c = c->nextInFocusChain();
      while (!(c->focusPolicy() & Qt::TabFocus) || c->isHidden());
    } while (c != order.front() && order.size() < 20);
    EXPECT_EQ(order.size(), 13u);
    EXPECT_EQ(std::count(order.begin(), order.end(), Control<QRadioButton>(d, f::kDefine)), 0);
    for (std::size_t i = 1; i < order.size(); ++i) {
      const QPoint a = order[i - 1]->geometry().center(), b = order[i]->geometry().center();
      const bool sameRow = std::abs(a.y() - b.y()) <= 2;
      EXPECT_TRUE(sameRow ? b.x() > a.x() : b.y() > a.y())
          << order[i - 1]->objectName().toStdString() << " -> " << order[i]->objectName().toStdString();
    }
    Click(d, f::kCancel);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), 0);
  }));
}

// Typing in the zone list finds a zone by its label without the leading
// blank; the height field says its unit.
TEST(SelectLocation, TypingInTheZoneListAndTheHeightsUnit) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  EXPECT_TRUE(InDialog(w, [&](ui::SelectLocationDialog& d) {
    Click(d, f::kDefine);
    QComboBox* zones = List(d, f::kZoneList);
    for (const char* c : {"U", "T", "C", "-", "5"}) {
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(c));
      QApplication::sendEvent(zones, &key);
    }
    EXPECT_EQ(zones->currentText(), QStringLiteral(" UTC-5 (Eastern)"));
    EXPECT_EQ(d.logic().working().zoneIndex, 25);
    bool feet = false;
    for (QLabel* l : d.findChildren<QLabel*>()) feet |= l->text() == QStringLiteral("feet");
    EXPECT_TRUE(feet);
    Click(d, f::kCancel);
  }));
}

TEST(SelectLocation, NegativeHeightIsInvalidAndNothingIsWritten) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  const std::string before = testing_support::ReadFile(SettingsPath(s));
  const double height = w.engine().observer.heightFeet;
  EXPECT_TRUE(InDialog(w, [&](ui::SelectLocationDialog& d) {
    Define(d, "Camp Nine", "45.5", "73.6", "-14.25", "-5");
    Click(d, f::kOk);
    EXPECT_TRUE(d.isVisible());  // still open
    EXPECT_EQ(Field(d, f::kHeight)->text(), QStringLiteral("(invalid)"));
    EXPECT_EQ(w.engine().observer.heightFeet, height);
    EXPECT_EQ(w.engine().observer.name, "Ulan-Ude, Buryatia");  // nothing reaches the report
    EXPECT_EQ(testing_support::ReadFile(SettingsPath(s)), before);
    Click(d, f::kCancel);
    EXPECT_EQ(d.result(), 0);
  }));
  EXPECT_EQ(testing_support::ReadFile(SettingsPath(s)), before);
}

// Typing in the city list finds the city by all that was typed.
TEST(SelectLocation, TypingInTheCityListMatchesTheWholeBeginning) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  EXPECT_TRUE(InDialog(w, [&](ui::SelectLocationDialog& d) {
    QComboBox* cities = List(d, f::kCityList);
    for (const char* c : {"T", "o", "k", "y", "o"}) {
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(c));
      QApplication::sendEvent(cities, &key);
    }
    EXPECT_EQ(cities->currentText(), QStringLiteral("Tokyo, Japan"));
    Click(d, f::kOk);
  }));
  EXPECT_EQ(w.engine().observer.name, "Tokyo, Japan");
}

// The dialog opens with the focus where typing is wanted: the city list in
// Select mode, the name field in Define mode.
TEST(SelectLocation, OpensWithTheFocusWhereTypingGoes) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  EXPECT_TRUE(InDialog(w, [&](ui::SelectLocationDialog& d) {
    EXPECT_EQ(d.focusWidget(), List(d, f::kCityList));
    Define(d, "Camp", "45", "73", "1", "0");
    Click(d, f::kOk);
  }));
  EXPECT_TRUE(InDialog(w, [&](ui::SelectLocationDialog& d) {
    EXPECT_EQ(d.focusWidget(), Field(d, f::kPlaceName));
  }));
}

// A refused field says why beside the buttons; trailing text after a number
// is refused; the name field holds no more than is stored.
TEST(SelectLocation, RefusedFieldSaysWhyAndTheNameIsCutAsTyped) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  EXPECT_TRUE(InDialog(w, [&](ui::SelectLocationDialog& d) {
    QLabel* reason = Control<QLabel>(d, f::kReason);
    ASSERT_NE(reason, nullptr);
    EXPECT_TRUE(reason->text().isEmpty());
    Define(d, "Camp", "95", "73.6", "1", "12");
    Click(d, f::kOk);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Field(d, f::kLatitude)->text(), QStringLiteral("(invalid)"));
    EXPECT_EQ(reason->text(), QStringLiteral("latitude must be a number, 0 to 90 degrees"));
    EXPECT_TRUE(reason->isVisible());
    Field(d, f::kLatitude)->setText(QStringLiteral("45"));
    Field(d, f::kHeight)->setText(QStringLiteral("12abc"));
    Click(d, f::kOk);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Field(d, f::kHeight)->text(), QStringLiteral("(invalid)"));
    EXPECT_EQ(reason->text(), QStringLiteral("height must be a number, 0 to 30000 feet"));
    // 60 characters typed, two bytes each: 24 of them are stored and shown.
    Field(d, f::kPlaceName)->setText(QString(60, QChar(0xe9)));
    EXPECT_EQ(Field(d, f::kPlaceName)->text(), QString(24, QChar(0xe9)));
    Field(d, f::kHeight)->setText(QStringLiteral("12"));
    Click(d, f::kOk);
    EXPECT_FALSE(d.isVisible());
  }));
  EXPECT_EQ(w.engine().observer.name, QString(24, QChar(0xe9)).toStdString());
  EXPECT_EQ(w.engine().observer.heightFeet, 12.0);
}

// 33.87 S, 151.21 E typed with the lists: a southern, eastern place
// (Sydney's long December days), stored north and west positive, shown again
// with the same sides after a restart.
TEST(SelectLocation, TheHemisphereListsSetTheSignsAndTheDefinedPlaceSurvivesARestart) {
  Shell s;
  s.clock.Set(1197115200);  // 2007-12-08 12:00 UT
  ui::MainWindow& w = s.Start(false);
  bool committed = false;
  EXPECT_TRUE(InDialog(w, [&](ui::SelectLocationDialog& d) {
    Define(d, "Sydney Cove", "33.87", "151.21", "12.5", "120");
    List(d, f::kLatitudeSide)->setCurrentIndex(1);
    ASSERT_EQ(List(d, f::kLatitudeSide)->currentText(), QStringLiteral("S"));
    List(d, f::kLongitudeSide)->setCurrentIndex(1);
    ASSERT_EQ(List(d, f::kLongitudeSide)->currentText(), QStringLiteral("E"));
    List(d, f::kDeclinationSide)->setCurrentIndex(1);
    List(d, f::kZoneList)->setCurrentIndex(3);  // UTC+10
    Click(d, f::kOk);
    committed = !d.isVisible() && d.result() == 1;
  }));
  ASSERT_TRUE(committed);
  ASSERT_EQ(location::kTimeZoneTable[3].hours, -10.0);
  const double zoneHours = location::ZoneFromTable(location::kTimeZoneTable[3].hours, s.zone);
  auto expectPlace = [&](const location::ObserverLocation& p) {
    EXPECT_EQ(p.cityIndex, -1);
    EXPECT_EQ(p.name, "Sydney Cove");
    EXPECT_EQ(p.latitude, -33.87);
    EXPECT_EQ(p.longitude, -151.21);
    EXPECT_EQ(p.magneticDeclination, 12.5);
    EXPECT_EQ(p.heightFeet, 120.0);
    EXPECT_EQ(p.zoneIndex, 3);
    EXPECT_EQ(p.zoneHours, zoneHours);
  };
  expectPlace(w.engine().observer);
  // A southern summer's day: over 14 hours of daylight.
  const double dayLength = w.engine().sun.dayLength;
  EXPECT_GT(dayLength, 14.0);
  EXPECT_LT(dayLength, 15.0);
  ASSERT_TRUE(Stored(s, "LON").has_value());
  EXPECT_EQ(DoubleOf(*Stored(s, "LON")), -151.21);
  EXPECT_EQ(DoubleOf(*Stored(s, "LAT")), -33.87);
  EXPECT_EQ(Int32At(*Stored(s, "locindex"), 0), -1);

  // A new window over the same folder comes back to it, and so does the dialog.
  s.window.reset();
  ui::MainWindow& again = s.Start(false);
  expectPlace(again.engine().observer);
  EXPECT_TRUE(InDialog(again, [&](ui::SelectLocationDialog& d) {
    EXPECT_TRUE(Control<QRadioButton>(d, f::kDefine)->isChecked());
    EXPECT_EQ(Field(d, f::kPlaceName)->text(), QStringLiteral("Sydney Cove"));
    EXPECT_EQ(Field(d, f::kLatitude)->text(), QStringLiteral("33.870000"));
    EXPECT_EQ(List(d, f::kLatitudeSide)->currentText(), QStringLiteral("S"));
    EXPECT_EQ(Field(d, f::kLongitude)->text(), QStringLiteral("151.210000"));
    EXPECT_EQ(List(d, f::kLongitudeSide)->currentText(), QStringLiteral("E"));
    EXPECT_EQ(Field(d, f::kDeclination)->text(), QStringLiteral("12.500000"));
    EXPECT_EQ(List(d, f::kDeclinationSide)->currentText(), QStringLiteral("E"));
    EXPECT_EQ(List(d, f::kZoneList)->currentIndex(), 3);
    EXPECT_TRUE(Field(d, f::kPlaceName)->isEnabled());
    EXPECT_FALSE(List(d, f::kCityList)->isEnabled());
    Click(d, f::kCancel);
  }));
}

// Define (by a click or by Down from "Select:") then Cancel: the running
// report and the settings stay as they were, now and after a restart.
TEST(SelectLocation, CancelCancels) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  EXPECT_TRUE(InDialog(w, [&](ui::SelectLocationDialog& d) {
    Define(d, "Camp Nine", "45.5", "73.6", "-14.25", "120");
    Click(d, f::kOk);
  }));
  EXPECT_TRUE(InDialog(w, [&](ui::SelectLocationDialog& d) {
    Click(d, f::kSelect);
    List(d, f::kCityList)->setCurrentIndex(42);
    Click(d, f::kOk);
  }));
  ASSERT_EQ(w.engine().observer.cityIndex, 42);
  const std::string settings = testing_support::ReadFile(SettingsPath(s));
  const std::string row16 = w.engine().column1.rows[16].text;
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey);
    EXPECT_TRUE(InDialog(w, [&](ui::SelectLocationDialog& d) {
      if (byKey) {
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        Control<QRadioButton>(d, f::kSelect)->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), Control<QRadioButton>(d, f::kSelect));
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(Control<QRadioButton>(d, f::kSelect), &down);
      } else {
        Click(d, f::kDefine);
      }
      EXPECT_TRUE(Control<QRadioButton>(d, f::kDefine)->isChecked());
      EXPECT_EQ(Field(d, f::kPlaceName)->text(), QStringLiteral("Camp Nine"));  // the stored place
      List(d, f::kZoneList)->setCurrentIndex(3);
      EXPECT_EQ(w.engine().observer.cityIndex, 42);
      w.Tick();
      Click(d, f::kCancel);
      EXPECT_EQ(d.result(), 0);
    }));
    w.Tick();
    EXPECT_EQ(w.engine().observer.cityIndex, 42);
    EXPECT_EQ(w.engine().observer.name, location::kCityTable[42].name);
    EXPECT_EQ(w.engine().column1.rows[16].text, row16);
    EXPECT_EQ(testing_support::ReadFile(SettingsPath(s)), settings);
  }
  s.window.reset();
  ui::MainWindow& again = s.Start(false);
  EXPECT_EQ(again.engine().observer.cityIndex, 42);
}

// Define after a city with no defined place stored: the fields show the
// city, the zone list its zone; OK without edits keeps the sky.
TEST(SelectLocation, DefineAfterACityIsPrefilledAndKeepsTheSky) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  const int paris =
      static_cast<int>(std::find_if(location::kCityTable.begin(), location::kCityTable.end(),
                                    [](const location::CityRecord& c) {
                                      return std::string_view(c.name).rfind("Paris", 0) == 0;
                                    }) -
                       location::kCityTable.begin());
  ASSERT_LT(paris, 390);
  EXPECT_TRUE(InDialog(w, [&](ui::SelectLocationDialog& d) {
    List(d, f::kCityList)->setCurrentIndex(paris);
    Click(d, f::kOk);
  }));
  ASSERT_EQ(w.engine().observer.cityIndex, paris);
  const location::ObserverLocation city = w.engine().observer;
  const std::string sunRow = w.engine().column1.rows[14].text;
  const std::string moonRow = w.engine().column1.rows[10].text;
  EXPECT_TRUE(InDialog(w, [&](ui::SelectLocationDialog& d) {
    Click(d, f::kDefine);
    EXPECT_EQ(Field(d, f::kPlaceName)->text().toStdString(), city.name);
    EXPECT_EQ(Field(d, f::kLatitude)->text().toDouble(),
              std::round(std::fabs(city.latitude) * 1e6) / 1e6);
    EXPECT_EQ(List(d, f::kLatitudeSide)->currentText(),
              city.latitude > 0 ? QStringLiteral("N") : QStringLiteral("S"));
    EXPECT_EQ(List(d, f::kLongitudeSide)->currentText(),
              city.longitude > 0 ? QStringLiteral("W") : QStringLiteral("E"));
    EXPECT_EQ(
        location::ZoneFromTable(
            location::kTimeZoneTable[static_cast<std::size_t>(List(d, f::kZoneList)->currentIndex())]
                .hours,
            s.zone),
        city.zoneHours);
    Click(d, f::kOk);
    EXPECT_EQ(d.result(), 1);
  }));
  EXPECT_EQ(w.engine().observer.cityIndex, -1);
  EXPECT_EQ(w.engine().column1.rows[14].text, sunRow);
  EXPECT_EQ(w.engine().column1.rows[10].text, moonRow);
}

TEST(SelectLocation, SelectAfterDefineJumpsToTheFirstCity) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  EXPECT_TRUE(InDialog(w, [&](ui::SelectLocationDialog& d) {
    List(d, f::kCityList)->setCurrentIndex(100);
    EXPECT_EQ(d.logic().working().cityIndex, 100);
    Click(d, f::kDefine);
    EXPECT_FALSE(List(d, f::kCityList)->isEnabled());
    EXPECT_TRUE(Field(d, f::kLatitude)->isEnabled());
    Click(d, f::kSelect);
    EXPECT_TRUE(Control<QRadioButton>(d, f::kSelect)->isChecked());
    EXPECT_EQ(List(d, f::kCityList)->currentIndex(), 0);
    EXPECT_TRUE(List(d, f::kCityList)->isEnabled());
    EXPECT_FALSE(Field(d, f::kLatitude)->isEnabled());
    EXPECT_FALSE(List(d, f::kZoneList)->isEnabled());
    EXPECT_EQ(d.logic().working().cityIndex, 0);
    EXPECT_EQ(w.engine().observer.cityIndex, 364);  // the report's place until OK
    Click(d, f::kCancel);
  }));
}

TEST(SelectLocation, OkInSelectModeWritesOnlyTheIndexAndRepaintsTheRow) {
  Shell s;
  ui::MainWindow& w = s.Start(false);
  EXPECT_TRUE(InDialog(w, [&](ui::SelectLocationDialog& d) {
    Define(d, "Camp Nine", "45.5", "73.6", "-14.25", "120");
    Click(d, f::kOk);
  }));
  const char* defined[] = {"CITY", "LAT", "LON", "HEIGHT", "MAGDECL", "tzindex"};
  std::vector<platform::SettingsBytes> kept;
  for (const char* name : defined) {
    ASSERT_TRUE(Stored(s, name).has_value()) << name;
    kept.push_back(*Stored(s, name));
  }

  // A city now: its name in row 16 on the pass that follows the OK.
  const report::CachedLine& row16 = w.engine().column1.rows[16];
  const QImage before = w.view()->image();
  bool committed = false;
  EXPECT_TRUE(InDialog(w, [&](ui::SelectLocationDialog& d) {
    Click(d, f::kSelect);
    List(d, f::kCityList)->setCurrentIndex(42);
    Click(d, f::kOk);
    committed = d.result() == 1;
  }));
  ASSERT_TRUE(committed);
  EXPECT_EQ(w.engine().observer.cityIndex, 42);
  EXPECT_EQ(row16.text, std::string("* ") + location::kCityTable[42].name + " *");
  EXPECT_FALSE(w.engine().display.locationChanged);  // the pass ran
  const int lineHeight = w.view()->metrics().height + w.view()->metrics().externalLeading;
  const QRect rowRect(0, 15 * lineHeight, w.view()->width(), lineHeight);
  EXPECT_NE(w.view()->image().copy(rowRect), before.copy(rowRect));

  EXPECT_EQ(Int32At(*Stored(s, "locindex"), 0), 42);
  for (std::size_t i = 0; i < std::size(defined); ++i) {
    ASSERT_TRUE(Stored(s, defined[i]).has_value()) << defined[i];
    EXPECT_EQ(*Stored(s, defined[i]), kept[i]) << defined[i];
  }

  // Define brings the stored place back.
  EXPECT_TRUE(InDialog(w, [&](ui::SelectLocationDialog& d) {
    Click(d, f::kDefine);
    EXPECT_EQ(Field(d, f::kPlaceName)->text(), QStringLiteral("Camp Nine"));
    EXPECT_EQ(Field(d, f::kLatitude)->text(), QStringLiteral("45.500000"));
    Click(d, f::kCancel);
  }));
}

}  // namespace
