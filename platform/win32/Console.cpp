#include "platform/Console.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>

#include "platform/win32/Wide.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>

namespace platform {
namespace {

bool IsConsole(HANDLE h, DWORD& mode) {
  return h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) != 0;
}

// The console as the user had it, before the first change.
struct SavedConsole {
  bool saved = false;
  HANDLE out = nullptr;
  UINT codePage = 0;
  DWORD mode = 0;
};
SavedConsole gSaved;

// Any console event: the console is put back, then the event goes on to
// the next handler (the watch's, or the system's, which ends the process).
BOOL WINAPI RestoreOnEvent(DWORD) {
  RestoreStdout();
  return FALSE;
}

}  // namespace

void RestoreStdout() {
  if (!gSaved.saved) return;
  SetConsoleOutputCP(gSaved.codePage);
  SetConsoleMode(gSaved.out, gSaved.mode);
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : args;
  for (int i = 1; i < count; ++i) args.push_back(win32::Narrow(wide[i]));
  LocalFree(wide);
  return args;
}

// isatty() is true for NUL and other character devices; only a console
// handle has a console mode.
bool StdoutIsTerminal() {
  DWORD mode = 0;
  return IsConsole(GetStdHandle(STD_OUTPUT_HANDLE), mode);
}

bool PrepareStdout(bool wantColour) {
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
  DWORD mode = 0;
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!IsConsole(out, mode)) return wantColour;  // a file or a pipe takes the bytes as they are
  if (!gSaved.saved) {
    gSaved = {true, out, GetConsoleOutputCP(), mode};
    std::atexit(RestoreStdout);
    SetConsoleCtrlHandler(RestoreOnEvent, TRUE);
  }
  SetConsoleOutputCP(CP_UTF8);
  if (!wantColour) return false;
  if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) return true;
  return SetConsoleMode(out, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

}  // namespace platform
