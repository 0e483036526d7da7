#include "platform/RunKeyAutostart.h"

#include <optional>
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

std::string RunValueText(std::string_view programPath) { return "\"" + std::string(programPath) + "\""; }

namespace {

// A string value (REG_SZ or REG_EXPAND_SZ, at most 64 KiB) under an open key.
std::optional<std::wstring> ReadString(HKEY key, const std::wstring& name) {
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ) || size > 65536)
    return std::nullopt;
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  text.resize(size / sizeof(wchar_t));
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return text;
}

bool SameIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

bool HasValue(HKEY key, const std::wstring& name) {
  return RegQueryValueExW(key, name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

}  // namespace

OldEntryOutcome MoveOldRunValue(std::string_view programPath, std::string_view runKeyPath,
                                std::string_view approvedKeyPath) {
  const std::wstring oldName = Wide(kOldAutostartName);
  const std::wstring newName = Wide(kAutostartName);
  HKEY run = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, Wide(runKeyPath).c_str(), 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                    &run) != ERROR_SUCCESS)
    return OldEntryOutcome::kNone;
  OldEntryOutcome outcome = OldEntryOutcome::kNone;
  if (HasValue(run, oldName)) {
    const std::optional<std::wstring> old = ReadString(run, oldName);
    const std::wstring ours = Wide(RunValueText(programPath));
    outcome = !programPath.empty() && old && SameIgnoringCase(*old, ours) ? OldEntryOutcome::kMoved
                                                                          : OldEntryOutcome::kForeign;
  }
  if (outcome != OldEntryOutcome::kMoved) {
    RegCloseKey(run);
    return outcome;
  }
  bool ok = true;
  HKEY approved = nullptr;
  const bool approvedOpen = RegCreateKeyExW(HKEY_CURRENT_USER, Wide(approvedKeyPath).c_str(), 0, nullptr,
                                            REG_OPTION_NON_VOLATILE, KEY_QUERY_VALUE | KEY_SET_VALUE,
                                            nullptr, &approved, nullptr) == ERROR_SUCCESS;
  if (!HasValue(run, newName)) {
    // The switch first, so the new value never starts the program at a
    // login the user had switched off: the old switch, or none (on),
    // becomes the new name's.
    const std::wstring ours = Wide(RunValueText(programPath));
    std::vector<BYTE> state(64);
    DWORD type = 0, size = static_cast<DWORD>(state.size());
    if (!approvedOpen) ok = false;
    else if (RegQueryValueExW(approved, oldName.c_str(), nullptr, &type, state.data(), &size) ==
             ERROR_SUCCESS)
      ok = RegSetValueExW(approved, newName.c_str(), 0, type, state.data(), size) == ERROR_SUCCESS;
    else if (HasValue(approved, newName))
      ok = RegDeleteValueW(approved, newName.c_str()) == ERROR_SUCCESS;
    ok = ok &&
         RegSetValueExW(run, newName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(ours.c_str()),
                        static_cast<DWORD>((ours.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
  }
  // The old Run value before its switch: never an old value left without
  // the switch that kept it off.
  ok = ok && RegDeleteValueW(run, oldName.c_str()) == ERROR_SUCCESS;
  if (ok && approvedOpen) RegDeleteValueW(approved, oldName.c_str());
  if (approvedOpen) RegCloseKey(approved);
  RegCloseKey(run);
  return ok ? OldEntryOutcome::kMoved : OldEntryOutcome::kFailed;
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
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(current.data()),
                         &size) == ERROR_SUCCESS) {
      current.resize(size / sizeof(wchar_t));
      while (!current.empty() && current.back() == L'\0') current.pop_back();
      same = CompareStringOrdinal(current.c_str(), static_cast<int>(current.size()), wanted.c_str(),
                                  static_cast<int>(wanted.size()), TRUE) == CSTR_EQUAL;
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
