// Quillet: the Moon and the Sun for one observer, in a small window behind a
// notification-area icon.

#include <QApplication>
#include <QSystemTrayIcon>
#include <clocale>
#include <cstdio>
#include <string>

#include "platform/Autostart.h"
#include "platform/Clock.h"
#include "platform/PosixZone.h"
#include "platform/SingleInstance.h"
#include "platform/qt/QtAlerts.h"
#include "platform/qt/TerminationSignals.h"
#include "ui/MainWindow.h"

int main(int argc, char** argv) {
  // One running copy: a second one leaves at once, quietly. When no lock can
  // be had at all, one copy is better than none: it starts and says so.
  platform::SingleInstanceLock lock;
  std::string why;
  switch (lock.Acquire(platform::UserLockFolders(), why)) {
    case platform::InstanceOutcome::kAlreadyRunning:
      return 0;
    case platform::InstanceOutcome::kFailed:
      std::fprintf(stderr, "quillet: starting without the single-instance lock (%s)\n", why.c_str());
      break;
    case platform::InstanceOutcome::kAcquired:
      break;
  }
  // A logout, a kill or Ctrl+C ends the program like "E&xit".
  platform::TerminationSignals termination;

  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // the report's numbers keep '.'
  QApplication::setApplicationName(QStringLiteral("quillet"));
  QApplication::setApplicationVersion(QStringLiteral(QUILLET_VERSION));
  QApplication::setQuitOnLastWindowClosed(false);

  platform::SystemClock clock;
  platform::PosixZone zone;
  platform::QtAlerts alerts;
  ui::MainWindow window(ui::ShellServices{clock, zone, alerts,
                                          QSystemTrayIcon::isSystemTrayAvailable(),
                                          &QSystemTrayIcon::isSystemTrayAvailable,
                                          platform::UserConfigDirectory(), platform::ModulePath()});
  termination.Listen([&window](int) { window.Exit(); });
  window.Start();
  return app.exec();
}
