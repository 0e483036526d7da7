// --watch as a terminal citizen: the report in a pseudo-terminal of its own,
// killed, stopped, resized and cut off in the ways a user does, and the
// terminal's settings looked at afterwards.

#include <gtest/gtest.h>

#include "tests/cli/ReportRun.h"
#include "tests/support/ScratchFiles.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "cli/WatchScreen.h"
#include "platform/Clock.h"
#include "platform/SystemZone.h"
#include "report/MoonPicture.h"
#include "resources/Images.h"

namespace {

using Clock = std::chrono::steady_clock;

// One run of `quillet-report --watch` with a pseudo-terminal as its
// controlling terminal and standard input; standard output the terminal
// too, or a pipe (`pipeOut`), or closed stdin (`closeIn`).
struct WatchRun {
  int master = -1, slave = -1;
  int outPipe = -1;  // read end when standard output is a pipe
  pid_t pid = -1;
  std::string screen;  // what reached the terminal
  std::string piped;   // what reached the pipe

  int shellPipe = -1;  // from the job-control "shell": the report's pid, then its stops
  pid_t shell = -1;

  // The report runs as a shell would run it: in a process group of its own,
  // the terminal's foreground, under a parent in the same session (a stop
  // signal to a group without such a parent is dropped by the kernel). The
  // parent tells us the report's pid and each time it stops, and ends with
  // the report's status (128 + the signal when a signal ended it).
  WatchRun(int rows, int columns, bool pipeOut, bool closeIn = false) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(columns);
    EXPECT_EQ(::openpty(&master, &slave, nullptr, nullptr, &ws), 0);
    int p[2] = {-1, -1}, s[2] = {-1, -1};
    if (pipeOut) {
      EXPECT_EQ(::pipe(p), 0);
    }
    EXPECT_EQ(::pipe(s), 0);
    const std::string config = testing_support::ScratchDirectory("watch");
    shell = ::fork();
    if (shell == 0) {
      ::setsid();
      ::ioctl(slave, TIOCSCTTY, 0);
      ::signal(SIGTTOU, SIG_IGN);
      const pid_t report = ::fork();
      if (report == 0) {
        ::setpgid(0, 0);
        while (::tcgetpgrp(slave) != ::getpgrp()) ::usleep(1000);
        ::signal(SIGTTOU, SIG_DFL);
        ::dup2(slave, STDIN_FILENO);
        ::dup2(pipeOut ? p[1] : slave, STDOUT_FILENO);
        ::dup2(slave, STDERR_FILENO);
        if (closeIn) ::close(STDIN_FILENO);
        for (int fd : {master, slave, p[0], p[1], s[0], s[1]})
          if (fd > STDERR_FILENO) ::close(fd);
        std::string bin = QUILLET_REPORT_BINARY, watch = "--watch", never = "--color=never";
        char* argv[] = {bin.data(), watch.data(), never.data(), nullptr};
        std::string tz = "TZ=UTC", xdg = "XDG_CONFIG_HOME=" + config, lc = "LC_ALL=C";
        char* envp[] = {tz.data(), xdg.data(), lc.data(), nullptr};
        ::execve(QUILLET_REPORT_BINARY, argv, envp);
        ::_exit(127);
      }
      for (int fd : {p[0], p[1], s[0]})
        if (fd >= 0) ::close(fd);
      ::setpgid(report, report);
      ::tcsetpgrp(slave, report);
      (void)!::write(s[1], &report, sizeof report);
      for (;;) {
        int status = 0;
        rusage usage{};
        if (::wait4(report, &status, WUNTRACED, &usage) != report) ::_exit(126);
        if (WIFSTOPPED(status)) {
          (void)!::write(s[1], "S", 1);
          continue;
        }
        const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
        (void)!::write(s[1], "E", 1);
        (void)!::write(s[1], &cpu, sizeof cpu);
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
      }
    }
    ::close(s[1]);
    shellPipe = s[0];
    EXPECT_EQ(::read(shellPipe, &pid, sizeof pid), static_cast<ssize_t>(sizeof pid));
    if (pipeOut) {
      ::close(p[1]);
      outPipe = p[0];
    }
  }
  ~WatchRun() {
    if (shell > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(shell, nullptr, 0);
    }
    for (int fd : {master, slave, outPipe, shellPipe})
      if (fd >= 0) ::close(fd);
  }
  // After Wait: the CPU seconds the report used.
  double ReportCpu() {
    char c = 0;
    while (::read(shellPipe, &c, 1) == 1 && c != 'E') {
    }
    double cpu = -1;
    if (c == 'E' && ::read(shellPipe, &cpu, sizeof cpu) != static_cast<ssize_t>(sizeof cpu)) cpu = -1;
    return cpu;
  }
  // Waits until the shell says the report stopped.
  bool Stopped() {
    pollfd f{shellPipe, POLLIN, 0};
    char c = 0;
    return ::poll(&f, 1, 10000) == 1 && ::read(shellPipe, &c, 1) == 1 && c == 'S';
  }

  // Reads what is there for up to `ms`; true when something was read.
  bool Pump(int ms) {
    pollfd fds[2] = {{master, POLLIN, 0}, {outPipe, POLLIN, 0}};
    if (::poll(fds, outPipe >= 0 ? 2 : 1, ms) <= 0) return false;
    char buf[65536];
    bool read = false;
    if (fds[0].revents & POLLIN) {
      const ssize_t n = ::read(master, buf, sizeof buf);
      if (n > 0) screen.append(buf, static_cast<std::size_t>(n));
      read = read || n > 0;
    }
    if (outPipe >= 0 && (fds[1].revents & POLLIN)) {
      const ssize_t n = ::read(outPipe, buf, sizeof buf);
      if (n > 0) piped.append(buf, static_cast<std::size_t>(n));
      read = read || n > 0;
    }
    return read;
  }
  // Pumps until `done` holds (true) or ten seconds pass (false).
  bool Until(const std::function<bool()>& done) {
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end) {
      if (done()) return true;
      Pump(20);
    }
    return done();
  }
  bool Raw() const {
    termios t{};
    return ::tcgetattr(slave, &t) == 0 && (t.c_lflag & (ICANON | ECHO)) == 0;
  }
  bool Cooked() const {
    termios t{};
    return ::tcgetattr(slave, &t) == 0 && (t.c_lflag & (ICANON | ECHO)) == (ICANON | ECHO);
  }
  // The exit status, or 128 + the signal that ended it.
  int Wait() {
    int status = 0;
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end) {
      if (::waitpid(shell, &status, WNOHANG) == shell) {
        shell = -1;
        // What the report wrote last may still wait in the terminal.
        while (Pump(50)) {
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      Pump(20);
    }
    return -1;
  }
};

// SIGINT (Ctrl-C), SIGTERM, SIGHUP and q: the terminal is back as it was;
// Ctrl-C gives the shell's 130, the others 128 + the signal, q 0.
TEST(Watch, EveryWayOutRestoresTheTerminal) {
  struct Case {
    int signal;  // 0: the key q
    int status;
  };
  for (const Case c :
       {Case{SIGINT, 130}, Case{SIGTERM, 128 + SIGTERM}, Case{SIGHUP, 128 + SIGHUP}, Case{0, 0}}) {
    SCOPED_TRACE(c.signal);
    WatchRun run(40, 100, false);
    ASSERT_TRUE(run.Until([&] { return run.Raw() && run.screen.find("q quit") != std::string::npos; }));
    if (c.signal != 0) {
      ::kill(run.pid, c.signal);
    } else {
      ASSERT_EQ(::write(run.master, "q", 1), 1);
    }
    EXPECT_EQ(run.Wait(), c.status);
    EXPECT_TRUE(run.Cooked());
    EXPECT_NE(run.screen.find("\x1b[?25h"), std::string::npos);  // the cursor shown again
  }
}

// Standard output a pipe that closes (--watch | head -c 100): no death by
// SIGPIPE in raw mode, but status 1, a line on standard error and the
// terminal restored. Such output carries no cursor movement: one plain
// report per tick, a blank line between.
TEST(Watch, ClosedPipeEndsWithStatusOneAndTheTerminalRestored) {
  WatchRun run(40, 100, true);
  ASSERT_TRUE(run.Until([&] {
    const auto first = run.piped.find("Universal time:");
    return run.Raw() && first != std::string::npos &&
           run.piped.find("Universal time:", first + 1) != std::string::npos;
  }));
  EXPECT_EQ(run.piped.find("\x1b"), std::string::npos);
  EXPECT_NE(run.piped.find("\n\n              Place:"), std::string::npos);
  ::close(run.outPipe);
  run.outPipe = -1;
  EXPECT_EQ(run.Wait(), 1);
  EXPECT_TRUE(run.Cooked());
  EXPECT_NE(run.screen.find("cannot write the report: Broken pipe"), std::string::npos);
}

// Ctrl-Z: the terminal is restored while stopped; fg (SIGCONT): raw mode
// again and the whole screen drawn anew.
TEST(Watch, StopRestoresTheTerminalAndContinueRedrawsInRawMode) {
  WatchRun run(40, 100, false);
  ASSERT_TRUE(run.Until([&] { return run.Raw() && run.screen.find("q quit") != std::string::npos; }));
  ::kill(run.pid, SIGTSTP);
  ASSERT_TRUE(run.Stopped());
  EXPECT_TRUE(run.Cooked());
  run.Pump(50);
  run.screen.clear();
  ::kill(run.pid, SIGCONT);
  ASSERT_TRUE(run.Until([&] {
    return run.Raw() && run.screen.find("\x1b[2J") != std::string::npos &&
           run.screen.find("q quit") != std::string::npos;
  }));
  ::kill(run.pid, SIGINT);
  EXPECT_EQ(run.Wait(), 130);
  EXPECT_TRUE(run.Cooked());
}

// An 80x24 terminal is too small for the 33 lines: the screen never
// addresses a line below 24, and its last line says what size is needed.
// Made larger, the whole screen is drawn anew with the status line under
// the rows.
TEST(Watch, SmallTerminalShowsWhatFitsAndAResizeRedrawsEverything) {
  WatchRun run(15, 80, false);
  ASSERT_TRUE(run.Until([&] { return run.screen.find("terminal too small") != std::string::npos; }));
  EXPECT_NE(run.screen.find("\x1b[15;1H\x1b[2K[terminal too small: "), std::string::npos);
  for (int line = 16; line <= 40; ++line)
    EXPECT_EQ(run.screen.find("\x1b[" + std::to_string(line) + ";1H"), std::string::npos) << line;
  run.screen.clear();
  winsize ws{};
  ws.ws_row = 40;
  ws.ws_col = 100;
  ASSERT_EQ(::ioctl(run.master, TIOCSWINSZ, &ws), 0);  // the terminal sends SIGWINCH
  ASSERT_TRUE(
      run.Until([&] { return run.screen.find("\x1b[33;1H\x1b[2K[live]") != std::string::npos; }));
  EXPECT_NE(run.screen.find("\x1b[2J"), std::string::npos);
  ::kill(run.pid, SIGINT);
  EXPECT_EQ(run.Wait(), 130);
}

// Standard input closed: no keys, the report goes on with the timer, and
// the loop does not spin (it used to take a whole core).
TEST(Watch, ClosedStandardInputMeansNoKeysWithoutSpinning) {
  WatchRun run(40, 100, false, true);
  ASSERT_TRUE(run.Until([&] { return run.screen.find("q quit") != std::string::npos; }));
  const auto start = Clock::now();
  while (Clock::now() - start < std::chrono::milliseconds(1500)) run.Pump(50);
  ::kill(run.pid, SIGINT);
  EXPECT_EQ(run.Wait(), 130);
  const double cpu = run.ReportCpu();
  EXPECT_GE(cpu, 0.0);
  EXPECT_LT(cpu, 0.75) << "CPU seconds over about 1.5 s of watching";
}

// The usual 80x24 terminal (and the 120x30 Windows console) shows every
// value row: the picture goes first, then the blank rows, then (lower
// still) Location (a repeat of the place) and the Solunar angle; the status
// line says what is hidden. 33 rows show it all.
TEST(WatchScreen, ALowTerminalDropsBlankRowsThenTheLeastNeededOnes) {
  platform::FakeClock clock;
  platform::FakeZone zone;
  cli::Session session{clock, zone};
  session.engine.moonPhoto = &resources::MoonPhotograph();
  cli::PlaceOption place;
  place.cityRow = 2;
  session.Start(&place);
  session.SetTime(2461213.0);
  struct Case {
    int rows, columns;
    bool picture;
    const char* hidden;  // "" when nothing is
    int lines;
  };
  const Case cases[] = {{33, 80, false, "", 33},
                        {24, 80, false, "; hidden: blank rows]", 24},
                        {30, 120, false, "; hidden: blank rows]", 24},
                        {30, 120, true, "; hidden: picture, blank rows]", 24},
                        {22, 80, false, "; hidden: blank rows, Location, Solunar angle]", 22}};
  for (const Case& c : cases) {
    const std::vector<std::string> lines =
        cli::WatchScreen(session, false, c.picture, {c.rows, c.columns});
    ASSERT_EQ(static_cast<int>(lines.size()), c.lines) << c.rows;
    const std::string& status = lines.back();
    EXPECT_EQ(status.find("terminal too small"), std::string::npos) << status;
    if (c.hidden[0] == '\0') EXPECT_EQ(status.find("hidden"), std::string::npos) << status;
    else EXPECT_NE(status.find(c.hidden), std::string::npos) << status;
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    for (const char* label : {"Universal time:", "Local time:", "Age of moon:", "Moon phase:",
                              "Lunar day:", "Moon's distance:", "Day length:", "Last new moon:",
                              "Next full moon:", "Equinox:", "Soltice:", "Sun:", "Moon:"})
      EXPECT_NE(all.find(label), std::string::npos) << c.rows << "x" << c.columns << ": " << label;
    for (const std::string& l : lines) EXPECT_LE(cli::VisibleColumns(l), c.columns) << l;
  }
}

TEST(WatchScreen, LinesAreCutToTheTerminalWithTheirColoursWhole) {
  EXPECT_EQ(cli::VisibleColumns("\x1b[38;2;1;2;3mab\x1b[0m\xe2\x82\xac"), 3);
  EXPECT_EQ(cli::CutToColumns("\x1b[38;2;1;2;3mabc\x1b[0m", 2), "\x1b[38;2;1;2;3mab\x1b[0m");
  EXPECT_EQ(cli::CutToColumns("a\xe2\x82\xac"
                              "b",
                              2),
            "a\xe2\x82\xac");
  EXPECT_EQ(cli::CutToColumns("abc", 5), "abc");
}

// A write to standard output that fails: status 1 and one line saying so.
TEST(ReportProcess, FailedWriteToStandardOutputIsStatusOne) {
  const std::string dir = testing_support::ScratchDirectory("cli-full");
  const std::vector<std::string> env = {"TZ=UTC", "XDG_CONFIG_HOME=" + dir};
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"--json"}, {"--version"}, {"--list-cities"}}) {
    const auto full =
        testing_support::RunReportExactly(args, env, testing_support::Stream::DevNull, "/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "quillet-report: cannot write the report: No space left on device\n");
    const auto closed = testing_support::RunReportExactly(args, env, testing_support::Stream::DevNull,
                                                          {}, testing_support::Stream::Closed);
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(closed.err, "quillet-report: cannot write the report: Bad file descriptor\n");
  }
}

}  // namespace
