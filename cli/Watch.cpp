// --watch on a POSIX terminal: keys in raw mode from standard input (waited
// for with poll), the screen of WatchScreen redrawn in place. The terminal's
// settings come back on every way out: q, Ctrl-C (status 130), SIGTERM and
// SIGHUP (128 + the signal), a failed write (a closed pipe, a full disk:
// status 1), and for the time the program is stopped by Ctrl-Z. A resize
// redraws the whole screen for the new size. With standard output not a
// terminal, one plain report per tick, separated by a blank line, and no
// cursor movement.

#include "cli/Watch.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/TextReport.h"
#include "cli/WatchScreen.h"
#include "report/Commands.h"

namespace cli {
namespace {

volatile sig_atomic_t gStopSignal = 0;  // SIGINT, SIGTERM or SIGHUP that ends the watch
volatile sig_atomic_t gResized = 0;
volatile sig_atomic_t gContinued = 0;

// The terminal's settings before raw mode, for the handlers.
termios gSaved{};
volatile sig_atomic_t gRaw = 0;  // raw mode is on (gSaved holds the settings to restore)

constexpr char kLeaveScreen[] = "\x1b[0m\x1b[?25h\n";  // colours off, cursor shown
constexpr char kEnterScreen[] = "\x1b[?25l";           // cursor hidden

void OnStop(int signal) { gStopSignal = signal; }
void OnResize(int) { gResized = 1; }
void OnContinue(int) { gContinued = 1; }

// Ctrl-Z: the terminal as it was, then stop for real; raw mode again is for
// the loop, once SIGCONT says we run again. Only async-signal-safe calls.
void OnSuspend(int) {
  const int saved = errno;
  if (gRaw) {
    tcsetattr(STDIN_FILENO, TCSANOW, &gSaved);
    if (isatty(STDOUT_FILENO) == 1) (void)!write(STDOUT_FILENO, kLeaveScreen, sizeof kLeaveScreen - 1);
  }
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTSTP, &dfl, nullptr);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);  // stops here until SIGCONT
  struct sigaction again {};
  again.sa_handler = OnSuspend;
  sigemptyset(&again.sa_mask);
  sigaction(SIGTSTP, &again, nullptr);
  gContinued = 1;
  errno = saved;
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: poll and write return EINTR, the loop looks at the flags
  sigaction(signal, &sa, nullptr);
}

// Raw keys and the hidden cursor while watching; the old settings come back
// however the watch ends.
class PosixTerminal {
 public:
  PosixTerminal() {
    gStopSignal = 0;
    gResized = 0;
    gContinued = 0;
    screen_ = isatty(STDOUT_FILENO) == 1;
    keys_ = isatty(STDIN_FILENO) == 1 && tcgetattr(STDIN_FILENO, &gSaved) == 0;
    Handle(SIGINT, OnStop);
    Handle(SIGTERM, OnStop);
    Handle(SIGHUP, OnStop);
    Handle(SIGWINCH, OnResize);
    Handle(SIGCONT, OnContinue);
    if (keys_) Handle(SIGTSTP, OnSuspend);
    signal(SIGPIPE, SIG_IGN);  // a closed pipe is a failed write, not a silent death
    EnterRaw();
  }
  ~PosixTerminal() {
    if (screen_) WriteAll(kLeaveScreen);
    LeaveRaw();
    signal(SIGTSTP, SIG_DFL);
  }
  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

  bool screen() const { return screen_; }
  bool keys() const { return keys_; }

  // Raw mode on, when we are the terminal's foreground (a job continued in
  // the background must not take the terminal; it would be stopped).
  void EnterRaw() {
    if (!keys_ || tcgetpgrp(STDIN_FILENO) != getpgrp()) return;
    termios raw = gSaved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) gRaw = 1;
  }
  void LeaveRaw() {
    if (gRaw) tcsetattr(STDIN_FILENO, TCSANOW, &gSaved);
    gRaw = 0;
  }

  TerminalSize Size() const {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return {};
    return {ws.ws_row, ws.ws_col};
  }

  // All of `s` to standard output; false (errno set) when it cannot be
  // written. A signal to end interrupts a blocked write.
  bool WriteAll(std::string_view s) {
    std::size_t done = 0;
    while (done < s.size()) {
      const ssize_t n = write(STDOUT_FILENO, s.data() + done, s.size() - done);
      if (n < 0 && errno == EINTR) {
        if (gStopSignal != 0) return true;  // ending anyway
        continue;
      }
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  // Waits up to `ms` for a key: the key, 0 when none came (a signal, the
  // time is up, or standard input gives no keys: closed, at its end, or not
  // readable, which from then on is not asked again).
  char WaitKey(int ms) {
    pollfd pfd{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&pfd, stdinOpen_ ? 1 : 0, ms);
    if (ready <= 0) return 0;
    if ((pfd.revents & POLLIN) == 0) {
      stdinOpen_ = false;  // POLLNVAL, POLLHUP or POLLERR without data
      return 0;
    }
    char key = 0;
    const ssize_t n = read(STDIN_FILENO, &key, 1);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) stdinOpen_ = false;
    return n == 1 ? key : 0;
  }

 private:
  bool screen_ = false;
  bool keys_ = false;
  bool stdinOpen_ = true;
};

}  // namespace

int RunWatch(Session& session, bool colour, bool picture) {
  PosixTerminal terminal;
  std::vector<std::string> shown;
  // One draw: the screen in place on a terminal, else one more report.
  auto draw = [&](bool all) {
    if (!terminal.screen())
      return terminal.WriteAll(RenderTextReport(session.engine, session.canvas, colour, picture) + "\n");
    const std::string out =
        ScreenUpdate(WatchScreen(session, colour, picture, terminal.Size()), shown, all);
    return terminal.WriteAll(all ? kEnterScreen + out : out);
  };
  auto failed = [] {
    std::fprintf(stderr, "quillet-report: cannot write the report: %s\n", std::strerror(errno));
    return 1;
  };

  if (!draw(true)) return failed();
  using Clock = std::chrono::steady_clock;
  auto period = [&] {
    return std::chrono::milliseconds(report::TimerPeriodMs(session.engine.display, false));
  };
  auto nextTick = Clock::now() + period();
  bool quit = false;
  while (!quit && gStopSignal == 0 && !session.alerts.quitRequested) {
    if (gContinued != 0 || gResized != 0) {
      if (gContinued != 0) terminal.EnterRaw();
      gContinued = 0;
      gResized = 0;
      if (terminal.screen() && !draw(true)) return failed();
      continue;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(nextTick - Clock::now()).count();
    const char key = terminal.WaitKey(left > 0 ? static_cast<int>(left) : 0);
    if (key != 0) {
      if (WatchKey(key, session.engine.display, quit)) {
        session.Repaint();
        if (!draw(false)) return failed();
        nextTick = Clock::now() + period();
      }
      continue;
    }
    if (Clock::now() >= nextTick) {
      session.Tick();
      if (!draw(false)) return failed();
      nextTick += period();
      if (nextTick < Clock::now()) nextTick = Clock::now();
    }
  }
  if (gStopSignal != 0) return 128 + gStopSignal;  // Ctrl-C: 130, the shell's way
  return session.alerts.quitRequested ? session.alerts.quitCode : 0;
}

}  // namespace cli
