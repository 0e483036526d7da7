#include "platform/RunKeyAutostart.h"

#include <vector>

#include "platform/win32/Wide.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace platform {

using win32::Narrow;
using win32::Wide;

// The running program's file from GetModuleFileNameW, as UTF-8; "" when the
// path cannot be had.
std::string ModulePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) return Narrow(std::wstring_view(buffer.data(), n));
    if (buffer.size() >= 32768) return {};  // longer than any Windows path
    buffer.resize(buffer.size() * 2);
  }
}

std::string RunValueText(std::string_view programPath) {
  return "\"" + std::string(programPath) + "\"";
}

AutostartOutcome EnsureRunValue(std::string_view programPath, std::string_view runKeyPath) {
  if (programPath.empty()) return AutostartOutcome::kFailed;
  const std::wstring path = Wide(runKeyPath);
  const std::wstring name = Wide(kAutostartName);
  const std::wstring wanted = Wide(RunValueText(programPath));
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return AutostartOutcome::kFailed;

  DWORD type = 0, size = 0;
  bool same = false;
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ) && size <= 65536) {
    std::wstring current(size / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(current.data()), &size) == ERROR_SUCCESS) {
      current.resize(size / sizeof(wchar_t));
      while (!current.empty() && current.back() == L'\0') current.pop_back();
      same = CompareStringOrdinal(current.c_str(), static_cast<int>(current.size()),
                                  wanted.c_str(), static_cast<int>(wanted.size()),
                                  TRUE) == CSTR_EQUAL;
    }
  }
  AutostartOutcome outcome = AutostartOutcome::kUnchanged;
  if (!same) {
    const LONG r = RegSetValueExW(key, name.c_str(), 0, REG_SZ,
                                  reinterpret_cast<const BYTE*>(wanted.c_str()),
                                  static_cast<DWORD>((wanted.size() + 1) * sizeof(wchar_t)));
    outcome = r == ERROR_SUCCESS ? AutostartOutcome::kWritten : AutostartOutcome::kFailed;
  }
  RegCloseKey(key);
  return outcome;
}

}  // namespace platform
