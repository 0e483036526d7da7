#pragma once
// Text across the Win32 boundary: UTF-8 on our side, UTF-16 on Windows'.

#include <string>
#include <string_view>

namespace win32ui {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace win32ui
