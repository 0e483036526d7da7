#include "tests/platform/win32/Win32Test.h"

#include <atomic>

#include "platform/WideText.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace win32_test {
namespace {

std::wstring Wide(const std::string& s) {
  const std::u16string u = platform::Utf16FromUtf8(s);
  return std::wstring(u.begin(), u.end());
}

HKEY Root(bool machine) { return machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

}  // namespace

std::string ScratchKeyPath() {
  static std::atomic<int> counter{0};
  return "SOFTWARE\\VX9\\QuilletTest-" + std::to_string(GetCurrentProcessId()) + "-" +
         std::to_string(++counter);
}

void DeleteScratchKey(const std::string& path) {
  for (const bool machine : {false, true}) RegDeleteTreeW(Root(machine), Wide(path).c_str());
}

bool KeyExists(const std::string& path, bool machine) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(Root(machine), Wide(path).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

RawValue ReadRaw(const std::string& path, const std::string& name, bool machine) {
  RawValue v;
  HKEY key = nullptr;
  if (RegOpenKeyExW(Root(machine), Wide(path).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return v;
  DWORD type = 0, size = 0;
  const std::wstring wname = Wide(name);
  if (RegQueryValueExW(key, wname.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
    std::string bytes(size, '\0');
    if (RegQueryValueExW(key, wname.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()),
                         &size) == ERROR_SUCCESS) {
      bytes.resize(size);
      v.type = type;
      v.bytes = bytes;
    }
  }
  RegCloseKey(key);
  return v;
}

bool WriteRaw(const std::string& path, const std::string& name, const std::string& bytes, bool machine) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(Root(machine), Wide(path).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return false;
  const bool ok = RegSetValueExW(key, Wide(name).c_str(), 0, REG_BINARY,
                                 reinterpret_cast<const BYTE*>(bytes.data()),
                                 static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

}  // namespace win32_test
