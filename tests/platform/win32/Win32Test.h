#pragma once
// Scratch registry keys for the Win32 tests: a key of its own under
// HKEY_CURRENT_USER (and HKEY_LOCAL_MACHINE) per test, deleted afterwards,
// so the user's own settings are never touched.

#include <string>

namespace win32_test {

// "SOFTWARE\VX9\QuilletTest-<pid>-<n>": a new path on every call.
std::string ScratchKeyPath();
// Deletes the key and everything under it, in both roots.
void DeleteScratchKey(const std::string& path);
// Whether the key exists under HKEY_CURRENT_USER (machine: HKEY_LOCAL_MACHINE).
bool KeyExists(const std::string& path, bool machine = false);
// The value's registry type and raw bytes; type 0xFFFFFFFF when absent.
struct RawValue {
  unsigned long type = 0xFFFFFFFFul;
  std::string bytes;
};
RawValue ReadRaw(const std::string& path, const std::string& name, bool machine = false);
// Writes a REG_BINARY value, creating the key.
bool WriteRaw(const std::string& path, const std::string& name, const std::string& bytes,
              bool machine = false);

}  // namespace win32_test
