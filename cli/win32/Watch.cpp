// --watch on the Windows console: keys through ReadConsoleInput on the
// console input handle (waited for with WaitForSingleObject), Ctrl-C,
// Ctrl-Break and closing the window through a console control handler; the
// rows are redrawn with virtual-terminal sequences.

#include "cli/Watch.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/TextReport.h"
#include "report/Commands.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace cli {
namespace {

std::atomic<bool> gStop{false};

BOOL WINAPI OnControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      gStop = true;
      return TRUE;
    default:
      return FALSE;
  }
}

void Write(const std::string& s) {
  std::fwrite(s.data(), 1, s.size(), stdout);
  std::fflush(stdout);
}

// Key presses one at a time while watching; the console's modes and the
// control handler come back whatever way we leave.
class ConsoleGuard {
 public:
  ConsoleGuard() {
    input_ = GetStdHandle(STD_INPUT_HANDLE);
    isConsole_ = input_ != nullptr && input_ != INVALID_HANDLE_VALUE &&
                 GetConsoleMode(input_, &savedMode_) != 0;
    if (isConsole_) {
      // No line editing and no echo; Ctrl-C still reaches the handler.
      SetConsoleMode(input_, (savedMode_ & ~static_cast<DWORD>(ENABLE_LINE_INPUT |
                                                                ENABLE_ECHO_INPUT)) |
                                 ENABLE_PROCESSED_INPUT);
      FlushConsoleInputBuffer(input_);
    }
    SetConsoleCtrlHandler(OnControl, TRUE);
    Write("\x1b[?25l\x1b[2J\x1b[H");  // hide the cursor, clear
  }
  ~ConsoleGuard() {
    Write("\x1b[0m\x1b[?25h\n");
    if (isConsole_) SetConsoleMode(input_, savedMode_);
    SetConsoleCtrlHandler(OnControl, FALSE);
  }
  ConsoleGuard(const ConsoleGuard&) = delete;
  ConsoleGuard& operator=(const ConsoleGuard&) = delete;

  // Waits up to `ms` for a key; the key's character, or 0 when none came.
  // Without a console to read, only waits.
  wchar_t WaitKey(DWORD ms) {
    if (!isConsole_) {
      Sleep(ms > 50 ? 50 : ms);  // short naps, so Ctrl-C is seen soon
      return 0;
    }
    if (WaitForSingleObject(input_, ms) != WAIT_OBJECT_0) return 0;
    INPUT_RECORD records[16];
    DWORD count = 0;
    if (ReadConsoleInputW(input_, records, 16, &count) == 0) return 0;
    for (DWORD i = 0; i < count; ++i) {
      const INPUT_RECORD& r = records[i];
      if (r.EventType == KEY_EVENT && r.Event.KeyEvent.bKeyDown &&
          r.Event.KeyEvent.uChar.UnicodeChar != 0)
        return r.Event.KeyEvent.uChar.UnicodeChar;
    }
    return 0;
  }

 private:
  HANDLE input_ = nullptr;
  DWORD savedMode_ = 0;
  bool isConsole_ = false;
};

struct Screen {
  std::array<std::string, 32> shown{};
  bool picture = false;  // the moon picture above the rows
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
  out += "\x1b[" + std::to_string(top + 33) + ";1H\x1b[2K" + StatusLine(session.engine.display);
  Write(out);
}

}  // namespace

int RunWatch(Session& session, bool colour, bool picture) {
  gStop = false;
  ConsoleGuard guard;
  Screen screen;
  screen.picture = picture;
  Draw(session, screen, colour, true);
  using Clock = std::chrono::steady_clock;
  auto nextTick =
      Clock::now() + std::chrono::milliseconds(report::TimerPeriodMs(session.engine.display, false));
  while (!gStop && !session.alerts.quitRequested) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(nextTick - Clock::now()).count();
    const wchar_t key = guard.WaitKey(left > 0 ? static_cast<DWORD>(left) : 0);
    if (key != 0) {
      report::DisplayState& ds = session.engine.display;
      bool command = true;
      switch (key) {
        case L'q': case L'Q': gStop = true; command = false; break;
        case L'f': case L'F': report::CommandFastForward(ds); break;
        case L's': case L'S': report::CommandSuperFast(ds); break;
        case L'p': case L'P': report::CommandPause(ds); break;
        case L'r': case L'R': report::CommandRun(ds); break;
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
