// --watch on the Windows console: keys through ReadConsoleInput on the
// console input handle (waited for with WaitForSingleObject), Ctrl-C,
// Ctrl-Break and closing the window through a console control handler; the
// same screen as on a POSIX terminal (WatchScreen), redrawn with
// virtual-terminal sequences, whole again when the console window's size
// changes. Output that is no console gets one plain report per tick.

#include "cli/Watch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/TextReport.h"
#include "cli/WatchScreen.h"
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
    case CTRL_SHUTDOWN_EVENT: gStop = true; return TRUE;
    default: return FALSE;
  }
}

// All of `s` to standard output; false when it cannot be written.
bool Write(const std::string& s) {
  return std::fwrite(s.data(), 1, s.size(), stdout) == s.size() && std::fflush(stdout) == 0;
}

// Key presses one at a time while watching; the console's modes and the
// control handler come back whatever way we leave.
class ConsoleGuard {
 public:
  // `screen`: standard output is the console, so the screen is drawn in place.
  explicit ConsoleGuard(bool screen) : screen_(screen) {
    input_ = GetStdHandle(STD_INPUT_HANDLE);
    isConsole_ = input_ != nullptr && input_ != INVALID_HANDLE_VALUE &&
                 GetConsoleMode(input_, &savedMode_) != 0;
    if (isConsole_) {
      // No line editing and no echo; Ctrl-C still reaches the handler.
      SetConsoleMode(input_, (savedMode_ & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT)) |
                                 ENABLE_PROCESSED_INPUT);
      FlushConsoleInputBuffer(input_);
    }
    SetConsoleCtrlHandler(OnControl, TRUE);
    if (screen_) Write("\x1b[?25l");  // the cursor hidden
  }
  ~ConsoleGuard() {
    if (screen_) Write("\x1b[0m\x1b[?25h\n");  // colours off, cursor shown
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
  bool screen_ = false;
  HANDLE input_ = nullptr;
  DWORD savedMode_ = 0;
  bool isConsole_ = false;
};

// The console window's size, or nullopt when standard output is no console.
std::optional<TerminalSize> ConsoleSize() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info) == 0) return std::nullopt;
  const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  if (rows <= 0 || columns <= 0) return TerminalSize{};
  return TerminalSize{rows, columns};
}

}  // namespace

int RunWatch(Session& session, bool colour, bool picture) {
  gStop = false;
  const bool console = ConsoleSize().has_value();
  ConsoleGuard guard(console);
  std::vector<std::string> shown;
  TerminalSize size = ConsoleSize().value_or(TerminalSize{});
  // One draw: the screen in place on a console (all of it again after a
  // resize), else one more report.
  auto draw = [&](bool all) {
    if (!console) return Write(RenderTextReport(session.engine, session.canvas, colour, picture) + "\n");
    return Write(ScreenUpdate(WatchScreen(session, colour, picture, size), shown, all));
  };
  auto failed = [] {
    std::fprintf(stderr, "quillet-report: cannot write the report\n");
    return 1;
  };
  if (!draw(true)) return failed();
  using Clock = std::chrono::steady_clock;
  auto period = [&] {
    return std::chrono::milliseconds(report::TimerPeriodMs(session.engine.display, false));
  };
  auto nextTick = Clock::now() + period();
  bool quit = false;
  while (!quit && !gStop && !session.alerts.quitRequested) {
    if (console) {
      const TerminalSize now = ConsoleSize().value_or(size);
      if (now.rows != size.rows || now.columns != size.columns) {
        size = now;
        if (!draw(true)) return failed();
      }
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(nextTick - Clock::now()).count();
    // Short waits, so a resize is seen soon.
    const wchar_t key = guard.WaitKey(static_cast<DWORD>(left > 0 ? std::min<long long>(left, 250) : 0));
    if (key != 0) {
      if (key < 0x80 && WatchKey(static_cast<char>(key), session.engine.display, quit)) {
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
  if (gStop) return 130;  // Ctrl-C, as a shell counts it
  return session.alerts.quitRequested ? session.alerts.quitCode : 0;
}

}  // namespace cli
