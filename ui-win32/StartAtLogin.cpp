#include "ui-win32/StartAtLogin.h"

#include <array>
#include <cstring>

#include "platform/RunKeyAutostart.h"
#include "ui-win32/Text.h"
#include "ui-win32/SystemHeaders.h"

namespace win32ui {
namespace {

constexpr BYTE kApprovedOn = 2;
constexpr BYTE kApprovedOff = 3;
constexpr DWORD kApprovedBytes = 12;  // state, then a FILETIME of the switch

}  // namespace

RunValueStartAtLogin::RunValueStartAtLogin(std::string programPath, std::string runKeyPath,
                                           std::wstring approvedPath)
    : programPath_(std::move(programPath)),
      runKeyPath_(std::move(runKeyPath)),
      approvedPath_(std::move(approvedPath)) {}

void RunValueStartAtLogin::EnsureAtStart() {
  if (programPath_.empty()) return;
  // A Run value of the old name pointing here moves to ours, its switch kept.
  platform::MoveOldRunValue(programPath_, runKeyPath_, Narrow(approvedPath_));
  platform::EnsureRunValue(programPath_, runKeyPath_);
}

bool RunValueStartAtLogin::Enabled() {
  const std::wstring run = Widen(runKeyPath_);
  const std::wstring name = Widen(platform::kAutostartName);
  if (RegGetValueW(HKEY_CURRENT_USER, run.c_str(), name.c_str(),
                   RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, nullptr,
                   nullptr) != ERROR_SUCCESS)
    return false;
  std::array<BYTE, 16> state{};
  DWORD size = static_cast<DWORD>(state.size());
  const LSTATUS got = RegGetValueW(HKEY_CURRENT_USER, approvedPath_.c_str(), name.c_str(),
                                   RRF_RT_REG_BINARY, nullptr, state.data(), &size);
  return got != ERROR_SUCCESS || size == 0 || (state[0] & 1) == 0;  // odd states are "off"
}

bool RunValueStartAtLogin::SetEnabled(bool on) {
  if (on) EnsureAtStart();
  std::array<BYTE, kApprovedBytes> state{};
  state[0] = on ? kApprovedOn : kApprovedOff;
  if (!on) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    std::memcpy(state.data() + 4, &now, sizeof now);
  }
  const std::wstring name = Widen(platform::kAutostartName);
  const LSTATUS set = RegSetKeyValueW(HKEY_CURRENT_USER, approvedPath_.c_str(), name.c_str(), REG_BINARY,
                                      state.data(), kApprovedBytes);
  return set == ERROR_SUCCESS && Enabled() == on;
}

}  // namespace win32ui
