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
#include "tests/ui/UiTestSupport.h"
#include "ui/SelectLocationDialog.h"

namespace {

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
    d.findChild<QAbstractButton*>(QStringLiteral("1006"))->click();
    d.findChild<QLineEdit*>(QStringLiteral("1021"))->setText(QStringLiteral("Cabin"));
    d.findChild<QLineEdit*>(QStringLiteral("1010"))->setText(QStringLiteral("45"));
    d.findChild<QLineEdit*>(QStringLiteral("1011"))->setText(QStringLiteral("70"));
    d.findChild<QLineEdit*>(QStringLiteral("1018"))->setText(QStringLiteral("1"));
    d.findChild<QLineEdit*>(QStringLiteral("1020"))->setText(QStringLiteral("10"));
    QTimer::singleShot(0, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        warning = box->text();
        box->done(0);
      }
    });
    d.findChild<QAbstractButton*>(QStringLiteral("1"))->click();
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
