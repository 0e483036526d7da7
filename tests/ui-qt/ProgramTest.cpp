// The program as a process: one running copy, and the termination signals
// ending it like "E&xit".
#include <gtest/gtest.h>
#include <signal.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QProcess>
#include <chrono>
#include <thread>
#include <QProcessEnvironment>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>

#include "platform/InstanceMessage.h"
#include "platform/InstanceSocket.h"
#include "platform/SingleInstance.h"
#include "ui-qt/InstanceChannel.h"
#include "platform/qt/TerminationSignals.h"
#include "tests/ui-qt/UiTestSupport.h"

namespace {

// The folder the program takes its lock in: beside the settings file, so
// copies sharing one find each other whatever their environment.
std::string LockFolder(const std::string& config) {
  const std::string dir = config + "/quillet";
  ::mkdir(dir.c_str(), 0700);
  return dir;
}

QProcessEnvironment ProgramEnvironment(const std::string& runtime, const std::string& config) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
  env.insert("XDG_CONFIG_HOME", QString::fromStdString(config));
  return env;
}

// --help and --version are answered without a display; without one the
// program says in one line what to use instead and exits with 1 (it never
// reaches Qt's abort). An unknown option is refused in one line with the
// hint to --help and status 2, as quillet-report does; Qt's own options
// are taken.
TEST(Program, HelpVersionAndNoDisplayAreAnsweredBeforeTheWindow) {
  const std::string runtime = uitest::ScratchDirectory("run");
  const std::string config = uitest::ScratchDirectory("cfg");
  QProcessEnvironment env = ProgramEnvironment(runtime, config);
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(name);
  struct Case {
    QStringList args;
    int status;
    const char* out;  // in standard output
    const char* err;  // in standard error
  };
  const Case cases[] = {
      {{"--help"}, 0, "Usage: quillet", ""},
      {{"--version"}, 0, "quillet " QUILLET_VERSION "\n", ""},
      {{}, 1, "", "quillet-report --watch"},
      {{"--bogus"}, 2, "", "quillet: unknown option '--bogus' (try --help)\n"},
      {{"-x"}, 2, "", "quillet: unknown option '-x' (try --help)\n"},
      {{"stray"}, 2, "", "quillet: unknown option 'stray' (try --help)\n"},
      {{"--a\x1b]0;x\x07"},
       2,
       "",
       "quillet: unknown option '--a?]0;x?' (try --help)\n"},  // no control bytes
      {{"-style", "fusion", "--bogus"},
       2,
       "",
       "unknown option '--bogus'"},                          // past Qt's -style and its value
      {{"-platform"}, 2, "", "unknown option '-platform'"},  // without its value
      {{"-platform", "offscreen", "-reverse", "--version"}, 0, "quillet " QUILLET_VERSION "\n", ""},
      {{"--platform=offscreen", "--help"}, 0, "Usage: quillet", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QUILLET_PROGRAM, c.args);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), c.status);
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(out.contains(QString::fromLatin1(c.out))) << out.toStdString();
    EXPECT_TRUE(err.contains(QString::fromLatin1(c.err))) << err.toStdString();
    if (c.status != 0) {
      EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
      EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    }
  }
}

// Waits (at most 30 s) until the program started holds the lock in
// `config`'s settings folder and has named its socket in the lock file.
bool HoldsTheLockAndListens(QProcess& program, const std::string& config) {
  const std::string lock = config + "/quillet/Vantoberic.lock";
  for (int i = 0; i < 300; ++i) {
    platform::SingleInstanceLock probe;
    if (probe.Acquire(LockFolder(config)) == platform::InstanceOutcome::kAlreadyRunning &&
        !platform::NotedSocket(platform::ReadLockNote(lock)).empty())
      return true;
    probe.Release();
    if (program.waitForFinished(100)) return false;
  }
  return false;
}

// A second copy finds the running one and leaves with 0, with the same
// environment and without XDG_RUNTIME_DIR (started from ssh, cron or
// env -i), whatever the settings folder's mode: one copy runs, never two.
TEST(Program, SecondCopyExitsWithZeroAndLeavesTheFirstAlone) {
  for (const mode_t mode : {0700, 0775}) {
    SCOPED_TRACE(mode);
    const std::string runtime = uitest::ScratchDirectory("run");
    const std::string config = uitest::ScratchDirectory("cfg");
    ASSERT_EQ(::chmod(LockFolder(config).c_str(), mode), 0);
    QProcess first;
    first.setProcessEnvironment(ProgramEnvironment(runtime, config));
    first.start(QUILLET_PROGRAM, {});
    ASSERT_TRUE(HoldsTheLockAndListens(first, config)) << first.readAllStandardError().toStdString();
    for (const bool withRuntime : {true, false}) {
      SCOPED_TRACE(withRuntime);
      QProcess second;
      QProcessEnvironment env = ProgramEnvironment(runtime, config);
      if (!withRuntime) env.remove("XDG_RUNTIME_DIR");
      second.setProcessEnvironment(env);
      second.start(QUILLET_PROGRAM, {});
      const bool ended = second.waitForFinished(30000);
      if (!ended) second.kill(), second.waitForFinished(5000);  // a second copy running: the fault
      ASSERT_TRUE(ended);
      EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    }
    EXPECT_EQ(first.state(), QProcess::Running);
    kill(static_cast<pid_t>(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(30000));
  }
}

TEST(Program, TerminateEndsItCleanlyAndReleasesTheLock) {
  const std::string runtime = uitest::ScratchDirectory("run");
  const std::string config = uitest::ScratchDirectory("cfg");
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    QProcess program;
    program.setProcessEnvironment(ProgramEnvironment(runtime, config));
    program.start(QUILLET_PROGRAM, {});
    ASSERT_TRUE(program.waitForStarted(30000));
    // Its handlers are in place once it holds the lock.
    platform::SingleInstanceLock probe;
    bool running = false;
    for (int i = 0; i < 300 && !running; ++i) {
      running = probe.Acquire(LockFolder(config)) == platform::InstanceOutcome::kAlreadyRunning;
      if (!running) probe.Release();
      if (!running) program.waitForFinished(100);
    }
    ASSERT_TRUE(running);
    kill(static_cast<pid_t>(program.processId()), signal);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << signal;
    EXPECT_EQ(program.exitCode(), 0) << signal;
    EXPECT_EQ(probe.Acquire(LockFolder(config)), platform::InstanceOutcome::kAcquired) << signal;
    probe.Release();
  }
}

// TZ naming a FIFO: the program says so, runs in UTC, and a SIGTERM still
// ends it cleanly (the C library's zone reading would block on the FIFO).
TEST(Program, TzNamingAFifoDoesNotHangIt) {
  const std::string runtime = uitest::ScratchDirectory("run");
  const std::string config = uitest::ScratchDirectory("cfg");
  const std::string fifo = uitest::ScratchDirectory("tz") + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  QProcess program;
  QProcessEnvironment env = ProgramEnvironment(runtime, config);
  env.insert("TZ", QString::fromStdString(fifo));
  program.setProcessEnvironment(env);
  program.start(QUILLET_PROGRAM, {});
  ASSERT_TRUE(program.waitForStarted(30000));
  QByteArray err;
  for (int i = 0; i < 300 && !err.contains("the computer's zone is UTC"); ++i) {
    program.waitForReadyRead(100);
    err += program.readAllStandardError();
  }
  EXPECT_TRUE(
      err.contains(("quillet: TZ names '" + fifo + "', which is not a readable regular file").c_str()))
      << err.toStdString();
  // Let it reach its event loop (it holds the lock by then), then end it.
  platform::SingleInstanceLock probe;
  bool running = false;
  for (int i = 0; i < 300 && !running; ++i) {
    running = probe.Acquire(LockFolder(config)) == platform::InstanceOutcome::kAlreadyRunning;
    if (!running) probe.Release();
    if (!running) program.waitForFinished(100);
  }
  ASSERT_TRUE(running);
  program.waitForFinished(500);  // past start-up, into the first passes
  kill(static_cast<pid_t>(program.processId()), SIGTERM);
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
}

TEST(Program, SignalReachesTheEventLoop) {
  int received = 0;
  {
    platform::TerminationSignals termination;
    ASSERT_TRUE(termination.installed());
    std::raise(SIGTERM);  // before Listen: it waits
    termination.Listen([&received](int s) { received = s; });
    for (int i = 0; i < 100 && received == 0; ++i)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  EXPECT_EQ(received, SIGTERM);
}

}  // namespace

namespace {

// A second start asks the running copy to show its window: the socket
// beside the lock, owner-only; only the one message is taken.
TEST(Program, SecondStartBringsTheRunningCopyForward) {
  const std::string dir = uitest::ScratchDirectory("sock");
  const QString path = QString::fromStdString(platform::InstanceSocketPath(dir + "/Vantoberic.lock"));
  ASSERT_EQ(path.toStdString(), dir + "/Vantoberic.socket");
  EXPECT_EQ(platform::InstanceSocketPath(""), "");
  EXPECT_FALSE(ui::AskRunningCopyToShow(path, 200));  // nobody listens yet

  uitest::Shell s;
  ui::MainWindow& w = s.Start(true);
  ASSERT_FALSE(w.isVisible());
  ui::InstanceServer server;
  ASSERT_TRUE(server.Listen(path));
  QObject::connect(&server, &ui::InstanceServer::showRequested, &w,
                   [&w] { w.Command(ui::command::kOpen); });
  struct stat st {};
  ASSERT_EQ(stat(path.toLocal8Bit().constData(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 077, 0u);

  // Something else on the socket changes nothing.
  auto connectTo = [&path] {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.toLocal8Bit().constData(), sizeof address.sun_path - 1);
    EXPECT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return fd;
  };
  {
    const int other = connectTo();
    ASSERT_EQ(write(other, "hello\n", 6), 6);
    close(other);
  }
  // A connection that says nothing holds up neither the window nor the next.
  const int silent = connectTo();
  for (int i = 0; i < 20; ++i) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(w.isVisible());

  bool sent = false;
  std::thread second([&] { sent = ui::AskRunningCopyToShow(path); });
  for (int i = 0; i < 400 && !w.isVisible(); ++i) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  second.join();
  close(silent);
  EXPECT_TRUE(sent);
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.isMinimized());
}

}  // namespace

namespace {

// The running copy's server passes over what is in the way at a path (a
// FIFO, a file, a folder, a dangling link, a socket another listens on)
// for the next, replaces a socket nobody answers on, and listens again
// when its socket is removed or replaced by something else.
TEST(Program, SocketServerPassesOverWhatIsInTheWayAndListensAgain) {
  const std::string dir = uitest::ScratchDirectory("sock-way");
  const std::string good = dir + "/good.socket";
  const std::string blocked = dir + "/blocked.socket";
  platform::InstanceListener other;  // a live socket at `blocked`, in one case
  std::string why;
  struct Case {
    const char* what;
    std::function<void()> plant;
    bool passedOver;
  } cases[] = {
      {"fifo", [&] { ASSERT_EQ(::mkfifo(blocked.c_str(), 0600), 0); }, true},
      {"file", [&] { ASSERT_EQ(::close(::open(blocked.c_str(), O_CREAT | O_WRONLY, 0600)), 0); }, true},
      {"folder", [&] { ASSERT_EQ(::mkdir(blocked.c_str(), 0700), 0); }, true},
      {"dangling link", [&] { ASSERT_EQ(::symlink((dir + "/nowhere").c_str(), blocked.c_str()), 0); },
       true},
      {"live socket", [&] { ASSERT_TRUE(other.Listen(blocked, why)) << why; }, true},
      {"dead socket",
       [&] {
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::strncpy(address.sun_path, blocked.c_str(), sizeof address.sun_path - 1);
         ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
         close(fd);  // left behind, as by a copy that died
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(blocked);
    other.Close();
    c.plant();
    QStringList heard;
    ui::InstanceServer server;
    QObject::connect(&server, &ui::InstanceServer::listening,
                     [&heard](const QString& p) { heard << p; });
    ASSERT_TRUE(
        server.Listen(QStringList{QString::fromStdString(blocked), QString::fromStdString(good)}))
        << server.lastError().toStdString();
    const std::string at = c.passedOver ? good : blocked;
    EXPECT_EQ(server.path().toStdString(), at);
    EXPECT_EQ(heard, QStringList{QString::fromStdString(at)});
    EXPECT_TRUE(ui::AskRunningCopyToShow(QString::fromStdString(at), 200));
    // Removed while it runs: there again at the next look.
    ASSERT_EQ(::unlink(at.c_str()), 0);
    EXPECT_FALSE(ui::AskRunningCopyToShow(QString::fromStdString(at), 200));
    server.Check();
    EXPECT_EQ(heard.size(), 2);
    EXPECT_TRUE(ui::AskRunningCopyToShow(server.path(), 200));
    struct stat st {};
    ASSERT_EQ(::lstat(server.path().toLocal8Bit().constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u);
    server.Check();  // still there: nothing changes
    EXPECT_EQ(heard.size(), 2);
  }
}

}  // namespace
