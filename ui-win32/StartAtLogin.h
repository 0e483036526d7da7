#pragma once
// Start at login on Windows, as the menus show and switch it: the Run value
// "Quillet" (written at start-up when missing or different), switched off and
// on the way Windows' own settings do it, by the value "Quillet" under
// Explorer\StartupApproved\Run (first byte 3: off; 2: on), so the choice
// survives the next start's rewrite of the Run value.

#include <string>
#include <string_view>

#include "ui-win32/MainWindow.h"

namespace win32ui {

inline constexpr wchar_t kStartupApprovedPath[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

class RunValueStartAtLogin final : public StartAtLogin {
 public:
  // `programPath` (UTF-8) is what the Run value points at; the keys are
  // under HKEY_CURRENT_USER (other paths for tests: scratch keys).
  RunValueStartAtLogin(std::string programPath, std::string runKeyPath, std::wstring approvedPath);

  void EnsureAtStart() override;
  bool Enabled() override;
  bool SetEnabled(bool on) override;

 private:
  std::string programPath_;
  std::string runKeyPath_;
  std::wstring approvedPath_;
};

}  // namespace win32ui
