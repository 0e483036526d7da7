// The desktop's warning boxes open over the window they belong to.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "platform/qt/QtAlerts.h"

namespace {

struct SeenBox {
  bool seen = false;
  QWidget* parent = nullptr;
  bool onTop = false;
  QString text;
};

// Shows a warning through `alerts` and reads the box while it is open.
SeenBox ShowAndLook(platform::QtAlerts& alerts) {
  SeenBox seen;
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen = {true, box->parentWidget(), box->windowFlags().testFlag(Qt::WindowStaysOnTopHint),
            box->text()};
    box->accept();
  });
  alerts.ShowWarning("Quillet", "Nothing could open the manual.");
  return seen;
}

// A shown window kept above the others: its box is its child and above the
// others too, so it never opens beneath it. Hidden into the tray: no owner.
TEST(QtAlerts, WarningOpensOverTheShownStayOnTopWindow) {
  QWidget window;
  window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  window.resize(200, 100);
  window.show();
  platform::QtAlerts alerts;
  alerts.SetOwner(&window);
  SeenBox seen = ShowAndLook(alerts);
  ASSERT_TRUE(seen.seen);
  EXPECT_EQ(seen.parent, &window);
  EXPECT_TRUE(seen.onTop);
  EXPECT_EQ(seen.text, QStringLiteral("Nothing could open the manual."));

  window.hide();
  seen = ShowAndLook(alerts);
  ASSERT_TRUE(seen.seen);
  EXPECT_EQ(seen.parent, nullptr);
}

}  // namespace
