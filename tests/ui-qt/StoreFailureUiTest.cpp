// OK in the Select location dialog when the place cannot be stored: a
// warning names the settings file and the reason, the dialog stays open as
// the user left it, and the window keeps the place stored before.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/FileSettingsStore.h"
#include "tests/ui-qt/UiTestSupport.h"
#include "ui-qt/SelectLocationDialog.h"

namespace {

namespace f = shell::field;

TEST(SelectLocationStore, FailedStoreWarnsKeepsTheDialogOpenAndThePlace) {
  uitest::Shell s;
  ui::MainWindow& w = s.Start(false);
  const std::string before = w.engine().observer.name;
  // A folder with something in it where the settings file belongs: the
  // replacing rename cannot succeed.
  const std::string path = platform::SettingsPathIn(s.config);
  std::filesystem::remove(path);
  std::filesystem::create_directories(path + "/in-the-way");
  QString warning;
  bool stillOpen = false;
  uitest::WhenDialogOpens<ui::SelectLocationDialog>([&](ui::SelectLocationDialog& d) {
    d.findChild<QAbstractButton*>(ui::ObjectName(f::kDefine))->click();
    d.findChild<QLineEdit*>(ui::ObjectName(f::kPlaceName))->setText(QStringLiteral("Cabin"));
    d.findChild<QLineEdit*>(ui::ObjectName(f::kLatitude))->setText(QStringLiteral("45"));
    d.findChild<QLineEdit*>(ui::ObjectName(f::kLongitude))->setText(QStringLiteral("70"));
    d.findChild<QLineEdit*>(ui::ObjectName(f::kDeclination))->setText(QStringLiteral("1"));
    d.findChild<QLineEdit*>(ui::ObjectName(f::kHeight))->setText(QStringLiteral("10"));
    QTimer::singleShot(0, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        warning = box->text();
        box->done(0);
      }
    });
    d.findChild<QAbstractButton*>(ui::ObjectName(f::kOk))->click();
    stillOpen = d.isVisible();
    if (d.isVisible()) d.done(0);
  });
  w.Command(ui::command::kSetLocation);
  EXPECT_TRUE(stillOpen);
  EXPECT_NE(warning.indexOf(QString::fromStdString(path)), -1) << warning.toStdString();
  EXPECT_NE(warning.indexOf(QStringLiteral("Is a directory")), -1) << warning.toStdString();
  EXPECT_EQ(w.engine().observer.name, before);
  EXPECT_NE(w.engine().observer.cityIndex, -1);
}

}  // namespace
