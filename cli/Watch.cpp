#include "cli/Watch.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/TextReport.h"
#include "report/Commands.h"

namespace cli {
namespace {

volatile sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

// Raw keys while watching; the old settings come back whatever way we leave.
class TerminalGuard {
 public:
  TerminalGuard() {
    isTty_ = isatty(STDIN_FILENO) == 1 && tcgetattr(STDIN_FILENO, &saved_) == 0;
    if (isTty_) {
      termios raw = saved_;
      raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
      raw.c_cc[VMIN] = 0;
      raw.c_cc[VTIME] = 0;
      tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    Write("\x1b[?25l\x1b[2J\x1b[H");  // hide the cursor, clear
  }
  ~TerminalGuard() {
    Write("\x1b[0m\x1b[?25h\n");
    if (isTty_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
  static void Write(const std::string& s) {
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fflush(stdout);
  }

 private:
  termios saved_{};
  bool isTty_ = false;
};

struct Screen {
  std::array<std::string, 32> shown{};
  int statusShown = -1;
  bool picture = false;                    // the moon picture above the rows
  std::vector<std::string> pictureShown;
};

std::string StatusLine(const report::DisplayState& ds) {
  std::string s = ds.live() ? "live" : (ds.fastForward ? (ds.superFast ? "super fast" : "fast forward")
                                                       : "paused");
  if (ds.fastForward && !ds.running) s = "paused (fast forward)";
  return "[" + s + "]  f fast  s super fast  p pause  r run  q quit";
}

// Rewrites the rows whose text changed since the last draw.
void Draw(Session& session, Screen& screen, bool colour, bool all) {
  std::string out;
  const int top = screen.picture ? DrawPictureLines(session.engine, session.canvas, colour, all,
                                                    screen.pictureShown, out)
                                 : 0;  // lines above row 1
  for (int r = 1; r <= 31; ++r) {
    std::string line = RenderRow(session.canvas.rows()[static_cast<std::size_t>(r)], colour);
    if (!all && line == screen.shown[static_cast<std::size_t>(r)]) continue;
    out += "\x1b[" + std::to_string(top + r) + ";1H\x1b[2K" + line;
    screen.shown[static_cast<std::size_t>(r)] = std::move(line);
  }
  const std::string status = StatusLine(session.engine.display);
  out += "\x1b[" + std::to_string(top + 33) + ";1H\x1b[2K" + status;
  TerminalGuard::Write(out);
}

}  // namespace

int RunWatch(Session& session, bool colour, bool picture) {
  struct sigaction sa{};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);

  TerminalGuard guard;
  Screen screen;
  screen.picture = picture;
  Draw(session, screen, colour, true);
  using Clock = std::chrono::steady_clock;
  auto nextTick = Clock::now() + std::chrono::milliseconds(report::TimerPeriodMs(session.engine.display, false));
  bool stdinOpen = true;
  while (!gStop && !session.alerts.quitRequested) {
    const auto now = Clock::now();
    int wait = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(nextTick - now).count());
    if (wait < 0) wait = 0;
    pollfd pfd{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&pfd, stdinOpen ? 1 : 0, wait);
    if (ready > 0 && (pfd.revents & (POLLIN | POLLHUP)) != 0) {
      char key = 0;
      const ssize_t n = read(STDIN_FILENO, &key, 1);
      if (n <= 0) {
        stdinOpen = false;  // end of input: keep ticking until a signal
        continue;
      }
      report::DisplayState& ds = session.engine.display;
      bool command = true;
      switch (key) {
        case 'q': case 'Q': gStop = 1; command = false; break;
        case 'f': case 'F': report::CommandFastForward(ds); break;
        case 's': case 'S': report::CommandSuperFast(ds); break;
        case 'p': case 'P': report::CommandPause(ds); break;
        case 'r': case 'R': report::CommandRun(ds); break;
        default: command = false;
      }
      if (command) {
        session.Repaint();
        Draw(session, screen, colour, false);
        nextTick = Clock::now() + std::chrono::milliseconds(report::TimerPeriodMs(ds, false));
      }
      continue;
    }
    if (Clock::now() >= nextTick) {
      session.Tick();
      Draw(session, screen, colour, false);
      nextTick += std::chrono::milliseconds(report::TimerPeriodMs(session.engine.display, false));
      if (nextTick < Clock::now()) nextTick = Clock::now();
    }
  }
  return session.alerts.quitRequested ? session.alerts.quitCode : 0;
}

}  // namespace cli
