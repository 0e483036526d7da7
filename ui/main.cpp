// Quillet: the Moon and the Sun for one observer, in a small window behind a
// notification-area icon.

#include <QApplication>
#include <QSystemTrayIcon>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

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
#include "ui/TrayController.h"
#include "ui/TrayWatch.h"

namespace {

// Whether Qt will find something to show windows on: an X or Wayland
// display, or a platform chosen that needs none (offscreen, vnc, ...).
bool GraphicalSessionReachable(int argc, char** argv) {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
  };
  if (set("DISPLAY") || set("WAYLAND_DISPLAY")) return true;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0)
      return true;
  if (!set("QT_QPA_PLATFORM")) return false;
  const std::string_view platform = std::getenv("QT_QPA_PLATFORM");
  return platform.substr(0, 3) != "xcb" && platform.substr(0, 7) != "wayland";
}

constexpr const char kUsage[] =
    "Usage: quillet [--help] [--version]\n"
    "Follows the Moon, and the Sun beside it, for one observer: a small window\n"
    "behind a notification-area icon. Only one copy runs; a second start shows\n"
    "the first one's window. The same report in a terminal: quillet-report.\n";

}  // namespace

int main(int argc, char** argv) {
  // Before anything reads the zone (the C library's first tzset would block
  // on a FIFO named by TZ, before the signal handlers are in place).
  if (const std::string why = platform::GuardProcessZone(); !why.empty())
    std::fprintf(stderr, "quillet: %s\n", why.c_str());
  // Answered before anything graphical starts.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("quillet %s\n", quillet::kVersion);
      return 0;
    }
  }
  if (!GraphicalSessionReachable(argc, argv)) {
    std::fputs("quillet: no graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set); "
               "in a terminal, quillet-report --watch shows the same report\n",
               stderr);
    return 1;
  }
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
  // Qt is asked about the notification area only once one is there (see
  // TrayWatch): a panel that starts after us still gets the icon.
  ui::TrayWatch trayWatch;
  ui::MainWindow window(ui::ShellServices{clock, zone, alerts, trayWatch.Available(),
                                          [&trayWatch] { return trayWatch.Available(); },
                                          platform::UserConfigDirectory(), platform::ModulePath()});
  QObject::connect(&trayWatch, &ui::TrayWatch::watcherAppeared, &window,
                   [&window] { window.tray()->HostAppeared(); });
  alerts.SetOwner(&window);  // warnings open over the window, never beneath it
  termination.Listen([&window](int) { window.Exit(); });
  ui::InstanceServer others;
  if (lock.held()) others.Listen(socketPath);
  QObject::connect(&others, &ui::InstanceServer::showRequested, &window,
                   [&window] { window.Command(ui::command::kOpen); });
  window.Start();
  return app.exec();
}
