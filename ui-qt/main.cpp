// Quillet: the Moon and the Sun for one observer, in a small window behind a
// notification-area icon.

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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
#include "platform/UserLanguages.h"
#include "report/SafeText.h"
#include "report/StringTable.h"
#include "shell/LanguageChoice.h"
#include "ui-qt/InstanceChannel.h"
#include "ui-qt/MainWindow.h"
#include "ui-qt/TrayController.h"
#include "ui-qt/TrayWatch.h"

namespace {

// Whether Qt will find something to show windows on: an X or Wayland
// display, or a platform chosen that needs none (offscreen, vnc, ...).
bool GraphicalSessionReachable(int argc, char** argv) {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
  };
  if (set("DISPLAY") || set("WAYLAND_DISPLAY")) return true;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i][0] == '-' && argv[i][1] == '-' ? argv[i] + 1
                                                             : argv[i];  // Qt takes "--" too
    if (std::strcmp(arg, "-platform") == 0 || std::strncmp(arg, "-platform=", 10) == 0) return true;
  }
  if (!set("QT_QPA_PLATFORM")) return false;
  const std::string_view platform = std::getenv("QT_QPA_PLATFORM");
  return platform.substr(0, 3) != "xcb" && platform.substr(0, 7) != "wayland";
}

constexpr const char kUsage[] =
    "Usage: quillet [--help] [--version] [Qt's options, such as -platform NAME]\n"
    "Follows the Moon, and the Sun beside it, for one observer: a small window\n"
    "behind a notification-area icon. Only one copy runs; a second start shows\n"
    "the first one's window. The same report in a terminal: quillet-report.\n";

// Qt's own options (QGuiApplication, QApplication and the X11 platform
// take them off the command line), with one dash or two: those that take
// the next argument, and those that stand alone.
constexpr std::string_view kQtOptionsWithValue[] = {"platform",      "platformpluginpath",
                                                    "platformtheme", "plugin",
                                                    "qmljsdebugger", "qwindowgeometry",
                                                    "geometry",      "qwindowtitle",
                                                    "title",         "qwindowicon",
                                                    "icon",          "session",
                                                    "display",       "name",
                                                    "style",         "stylesheet"};
constexpr std::string_view kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

enum class Request { kRun, kHelp, kVersion, kUnknown };

// What the command line asks; `unknown` names the first argument that is
// neither ours nor Qt's (or one of Qt's without its value), made safe to
// print.
Request ReadArguments(int argc, char** argv, std::string& unknown) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return Request::kHelp;
    if (arg == "--version") return Request::kVersion;
    std::string_view option = arg;
    if (option.substr(0, 2) == "--") option.remove_prefix(2);
    else if (option.substr(0, 1) == "-") option.remove_prefix(1);
    else option = {};
    const std::size_t equals = option.find('=');
    const std::string_view bare = option.substr(0, equals);
    bool known = false;
    for (const std::string_view q : kQtOptionsWithValue) {
      if (bare != q) continue;
      known = equals != std::string_view::npos || i + 1 < argc;
      if (known && equals == std::string_view::npos) ++i;  // its value
    }
    for (const std::string_view q : kQtFlags) known = known || option == q;
    if (!known) {
      unknown = report::EchoedValue(arg);  // as the terminal program echoes it: no control bytes
      return Request::kUnknown;
    }
  }
  return Request::kRun;
}

// Where the running copy may listen: the socket it wrote into its lock
// file first, then the usual places.
QStringList RunningCopySockets(const platform::LockFolders& folders, const std::string& lockPath) {
  QStringList paths;
  const std::string noted = platform::NotedSocket(platform::ReadLockNote(lockPath));
  if (!noted.empty()) paths << QString::fromStdString(noted);
  for (const std::string& p : platform::InstanceSocketPaths(folders, lockPath)) {
    const QString path = QString::fromStdString(p);
    if (!paths.contains(path)) paths << path;
  }
  return paths;
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything reads the zone (the C library's first tzset would block
  // on a FIFO named by TZ, before the signal handlers are in place).
  if (const std::string why = platform::GuardProcessZone(); !why.empty())
    std::fprintf(stderr, "quillet: %s\n", why.c_str());
  // The texts' language: the Options menu's choice, else the environment's.
  {
    const std::unique_ptr<platform::SettingsStore> stored = platform::NewUserSettingsStore(true);
    const std::string warning =
        shell::StartInChosenLanguage(*stored, platform::ModulePath(), platform::UserLanguages());
    if (!warning.empty()) std::fprintf(stderr, "quillet: %s\n", report::TerminalSafe(warning).c_str());
  }
  // Answered before anything graphical starts.
  std::string unknown;
  switch (ReadArguments(argc, argv, unknown)) {
    case Request::kHelp: std::fputs(kUsage, stdout); return 0;
    case Request::kVersion: std::printf("quillet %s\n", quillet::kVersion); return 0;
    case Request::kUnknown:
      std::fprintf(stderr, "quillet: unknown option '%s' (try --help)\n", unknown.c_str());
      return 2;
    case Request::kRun: break;
  }
  if (!GraphicalSessionReachable(argc, argv)) {
    std::fputs(
        "quillet: no graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set); "
        "in a terminal, quillet-report --watch shows the same report\n",
        stderr);
    return 1;
  }
  // One running copy: a second one asks the running one (over the socket
  // the running one wrote into its lock file) to show its window, and
  // leaves at once; when it cannot, it says so and leaves with status 1.
  // When no lock can be had at all, the shell's rule (shell::StepAfterLock):
  // it starts all the same and says so.
  platform::SingleInstanceLock lock;
  std::string why;
  const platform::LockFolders folders = platform::UserLockFolders();
  const shell::LockStep step = shell::StepAfterLock(lock.Acquire(folders, why));
  switch (step) {
    case shell::LockStep::HandOver: {
      const std::string lockPath = lock.path();
      if (ui::ReachRunningCopy([&] { return RunningCopySockets(folders, lockPath); })) return 0;
      std::fprintf(stderr,
                   "quillet: a copy is already running (it holds %s) but could not be asked to "
                   "show its window; end it (its menu's Exit, or kill) and start again\n",
                   report::TerminalSafe(lockPath).c_str());
      QApplication app(argc, argv);
      const QString name = QString::fromUtf8(report::StringTableEntry(report::text::kProgramName));
      QMessageBox box(QMessageBox::Warning, name,
                      name + QStringLiteral(" is already running, but it could not be asked to show "
                                            "its window.\n\nEnd the running copy (Exit in its menu) "
                                            "and start it again."),
                      QMessageBox::Ok);
      box.exec();
      return 1;
    }
    case shell::LockStep::RunWithoutLock:
      std::fprintf(stderr, "quillet: %s\n", shell::WithoutLockText(why).c_str());
      break;
    case shell::LockStep::Run: break;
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
  // The socket for a second start: a short path in the runtime folder,
  // named in the lock file for a second start whose environment differs.
  ui::InstanceServer others;
  QObject::connect(&others, &ui::InstanceServer::listening, &others,
                   [&lock](const QString& path) { lock.WriteNote(path.toStdString()); });
  if (lock.held()) {
    QStringList paths;
    for (const std::string& p : platform::InstanceSocketPaths(folders, lock.path(), true))
      paths << QString::fromStdString(p);
    if (!others.Listen(paths))
      std::fprintf(stderr, "quillet: a second start cannot reach this copy for now (%s)\n",
                   report::TerminalSafe(others.lastError().toStdString()).c_str());
  }
  QObject::connect(&others, &ui::InstanceServer::showRequested, &window,
                   [&window] { window.Command(ui::command::kOpen); });
  window.Start();
  if (step ==
      shell::LockStep::RunWithoutLock)  // once the loop runs: the window and the icon are there first
    QTimer::singleShot(0, &window, [&window, why] { window.desktop().RunningWithoutLock(why); });
  return app.exec();
}
