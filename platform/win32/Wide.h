#pragma once
// UTF-8 to the wide strings of the W calls and back (wchar_t is UTF-16 on
// Windows). Internal to the Win32 implementations; no windows.h here.

#include <string>
#include <string_view>

#include "platform/WideText.h"

namespace platform::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t is UTF-16 on Windows");

inline std::wstring Wide(std::string_view utf8) {
  const std::u16string u = Utf16FromUtf8(utf8);
  return std::wstring(u.begin(), u.end());
}

inline std::string Narrow(std::wstring_view wide) {
  const std::u16string u(wide.begin(), wide.end());
  return Utf8FromUtf16(u);
}

}  // namespace platform::win32
