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
AutostartOutcome EnsureRunValue(std::string_view programPath, std::string_view runKeyPath = kRunKeyPath);

inline constexpr std::string_view kStartupApprovedKeyPath =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

// The Run value of the old name (kOldAutostartName, "Selvar"), when it holds
// RunValueText(programPath) ignoring case: the value of the new name is
// written, the old name's switch under HKEY_CURRENT_USER\<approvedKeyPath>
// (StartupApproved, first byte odd: off; none: on) becomes the new name's, and both
// values of the old name are removed, so the program starts at login as
// before, once. A value of the new name already there keeps itself and its
// own switch. Any other old value (another path, not a string) is left
// alone (kForeign). Run before EnsureRunValue.
OldEntryOutcome MoveOldRunValue(std::string_view programPath, std::string_view runKeyPath = kRunKeyPath,
                                std::string_view approvedKeyPath = kStartupApprovedKeyPath);

}  // namespace platform
