// quillet.exe: the Moon and the Sun for one observer, in a small window
// behind a notification-area icon.

#include <atomic>
#include <memory>
#include <string>

#include "platform/Autostart.h"
#include "platform/Clock.h"
#include "platform/NamedMutex.h"
#include "platform/RunKeyAutostart.h"
#include "platform/SystemServices.h"
#include "platform/UserLanguages.h"
#include "platform/Win32Alerts.h"
#include "report/StringTable.h"
#include "shell/LanguageChoice.h"
#include "ui-win32/MainWindow.h"
#include "ui-win32/ResourceIds.h"
#include "ui-win32/StartAtLogin.h"
#include "ui-win32/Text.h"
#include "ui-win32/SystemHeaders.h"

namespace {

// The running copy's window comes forward: shown, restored, on top, as the
// tray's "&Open" does it.
void BringRunningCopyForward() {
  HWND running = FindWindowW(win32ui::kWindowClass, nullptr);
  if (running == nullptr) return;
  DWORD process = 0;
  GetWindowThreadProcessId(running, &process);
  AllowSetForegroundWindow(process);
  PostMessageW(running, WM_COMMAND, IDM_OPEN, 0);
}

// A message box with the system's default caption and no owner.
void StartupFailure(int textId) {
  report::TextRing text;
  MessageBoxW(nullptr, win32ui::Widen(text.LoadText(textId)).c_str(), nullptr, MB_OK | MB_ICONWARNING);
}

// Console close, Ctrl+C or a logoff reaching a console the program was
// started from: the same as "E&xit". The handler runs on a thread of its
// own and waits (a little) for the loop to end, since the system ends the
// process once it returns from a close.
std::atomic<HWND> g_window{nullptr};
HANDLE g_loopEnded = nullptr;
constexpr DWORD kExitWaitMs = 3000;
BOOL WINAPI ConsoleClosing(DWORD) {
  HWND window = g_window;
  if (window != nullptr) PostMessageW(window, WM_COMMAND, IDM_EXIT, 0);
  if (g_loopEnded != nullptr) WaitForSingleObject(g_loopEnded, kExitWaitMs);
  return TRUE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int) {
  // One running copy: a second one brings the first one's window forward
  // and leaves at once. When the lock cannot be had at all, the shell's rule
  // (shell::StepAfterLock): it starts all the same and says so.
  platform::NamedMutexInstance mutex;
  const shell::LockStep step = shell::StepAfterLock(mutex.Acquire(platform::kInstanceLockName));
  const DWORD lockError = GetLastError();
  if (step == shell::LockStep::HandOver) {
    BringRunningCopyForward();
    return 0;
  }
  if (previous != nullptr) return 0;

  platform::SystemClock clock;
  const std::unique_ptr<platform::SystemZone> zone = platform::NewSystemZone();
  const std::unique_ptr<platform::SettingsStore> settings = platform::NewUserSettingsStore(false);
  // The texts' language: the Options menu's choice, else the user's UI
  // language (a missing catalogue leaves English; there is no console to say so).
  shell::StartInChosenLanguage(*settings, platform::ModulePath(), platform::UserLanguages());
  platform::MessageBoxAlerts alerts;
  win32ui::RunValueStartAtLogin login(platform::ModulePath(), std::string(platform::kRunKeyPath),
                                      win32ui::kStartupApprovedPath);

  if (!win32ui::MainWindow::RegisterWindowClass(instance)) {
    StartupFailure(1);  // "Error registering window class"
    return -1;
  }
  win32ui::MainWindow window(win32ui::ShellServices{clock, *zone, alerts, *settings, &login, true, {}});
  if (!window.Create(instance)) {
    StartupFailure(2);  // "Window creation failed!"
    return 2;
  }
  alerts.SetOwner(window.hwnd());
  g_window = window.hwnd();
  g_loopEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(ConsoleClosing, TRUE);
  window.Start();
  if (step == shell::LockStep::RunWithoutLock)
    window.desktop().RunningWithoutLock("the mutex could not be made, error " +
                                        std::to_string(lockError));
  const int code = window.RunMessageLoop();
  g_window = nullptr;
  if (g_loopEnded != nullptr) SetEvent(g_loopEnded);
  return code;
}
