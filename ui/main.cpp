// Quillet: the Moon and the Sun for one observer, in a small window behind a
// notification-area icon.

#include <QApplication>
#include <QSystemTrayIcon>
#include <clocale>
#include <cstdio>
#include <string>

#include "platform/Autostart.h"
#include "quillet/AppInfo.h"
#include "platform/Clock.h"
#include "platform/PosixZone.h"
#include "platform/SingleInstance.h"
#include "platform/qt/QtAlerts.h"
#include "platform/qt/TerminationSignals.h"
#include "platform/InstanceMessage.h"
#include "platform/SystemServices.h"
#include "ui/InstanceChannel.h"
#include "ui/MainWindow.h"

int main(int argc, char** argv) {
  // Before anything reads the zone (the C library's first tzset would block
  // on a FIFO named by TZ, before the signal handlers are in place).
  if (const std::string why = platform::GuardProcessZone(); !why.empty())
    std::fprintf(stderr, "quillet: %s\n", why.c_str());
  // One running copy: a second one asks the running one (over a socket
  // beside the lock) to show its window, and leaves at once. When no lock
  // can be had at all, one copy is better than none: it starts and says so.
  platform::SingleInstanceLock lock;
  std::string why;
  const platform::InstanceOutcome outcome = lock.Acquire(platform::UserLockFolders(), why);
  const QString socketPath = QString::fromStdString(platform::InstanceSocketPath(lock.path()));
  switch (outcome) {
    case platform::InstanceOutcome::kAlreadyRunning: {
      QCoreApplication app(argc, argv);
      ui::AskRunningCopyToShow(socketPath);
      return 0;
    }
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
  // Shells match the window to its menu entry: WM_CLASS "quillet" (the
  // entry's StartupWMClass) on X11, the desktop file name on Wayland.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(quillet::kApplicationId));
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
  ui::InstanceServer others;
  if (lock.held()) others.Listen(socketPath);
  QObject::connect(&others, &ui::InstanceServer::showRequested, &window,
                   [&window] { window.Command(ui::command::kOpen); });
  window.Start();
  return app.exec();
}
