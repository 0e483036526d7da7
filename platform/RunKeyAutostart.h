#pragma once
// Start at login on Windows: the string value "Quillet" under the user's
// Run key, holding the program's full path in double quotes. Paths compare
// without regard to case, as Windows compares them.

#include <string>
#include <string_view>

#include "platform/Autostart.h"

namespace platform {

inline constexpr std::string_view kRunKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The value's text for `programPath`: "\"C:\\...\\quillet.exe\"".
std::string RunValueText(std::string_view programPath);

// Under HKEY_CURRENT_USER\<runKeyPath>: writes the value "Quillet" (REG_SZ)
// when it is missing or differs, ignoring case, from
// RunValueText(programPath); an equal value is left alone.
AutostartOutcome EnsureRunValue(std::string_view programPath,
                                std::string_view runKeyPath = kRunKeyPath);

}  // namespace platform
