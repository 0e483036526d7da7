// The yardstick for the desktop program's CPU figures: a bare Qt program
// with a notification-area icon, or (without a notification area) a small
// window whose label shows the clock, updated every second.

#include <QApplication>
#include <QDateTime>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::gray);
  QSystemTrayIcon tray{QIcon(pixmap)};
  QLabel label;
  label.setMinimumSize(570, 465);
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, &label,
                   [&label] { label.setText(QDateTime::currentDateTimeUtc().toString(Qt::ISODate)); });
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    tray.show();
    timer.start(30000);
  } else {
    label.show();
    timer.start(1000);
  }
  return app.exec();
}
