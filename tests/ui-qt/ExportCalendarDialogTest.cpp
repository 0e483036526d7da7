// The Export Calendar dialog's size: its title whole in a title bar, and
// its contents, at the window font's size and at a larger one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>

#include "ui-qt/ExportCalendarDialog.h"

namespace {

TEST(ExportCalendarDialog, WideEnoughForItsTitleAndItsContents) {
  for (const int points : {0, 16}) {  // 0: the window font as it is
    SCOPED_TRACE(points);
    ui::ExportCalendarDialog dialog(report::CalendarChoice{}, nullptr);
    if (points > 0) {
      QFont font = dialog.font();
      font.setPointSize(points);
      dialog.setFont(font);
    }
    const QString title = dialog.windowTitle();
    EXPECT_EQ(title, QStringLiteral("Export Calendar"));
    // The title as a title bar draws it (bold), and the frame's icon and
    // three buttons (a line and a half each) and a line of margin at either
    // end beside it: at 200 pixels, a window manager cut it.
    QFont bold = dialog.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int titleBar = metrics.horizontalAdvance(title) + 8 * metrics.height();
    EXPECT_GE(dialog.sizeHint().width(), titleBar);
    EXPECT_GE(dialog.sizeHint().width(), dialog.layout()->minimumSize().width());
    EXPECT_GE(dialog.sizeHint().height(), dialog.layout()->minimumSize().height());
    dialog.show();
    EXPECT_GE(dialog.width(), titleBar);
    EXPECT_GE(dialog.height(), dialog.layout()->minimumSize().height());
    dialog.hide();
  }
}

}  // namespace
