#pragma once
// Start at login: a freedesktop autostart entry named after the value
// "Quillet", pointing at the program's absolute path.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/UserConfig.h"

namespace platform {

inline constexpr std::string_view kAutostartName = "Quillet";
// The name earlier versions gave the entry (and the Windows Run value); such
// an entry of this program is moved to kAutostartName at start.
inline constexpr std::string_view kOldAutostartName = "Selvar";
inline constexpr std::size_t kMaxAutostartEntryBytes = 64 * 1024;  // larger entries are not read

enum class AutostartOutcome {
  kWritten,      // missing or different: written
  kUnchanged,    // already identical: left alone
  kSwitchedOff,  // the user switched the entry off: left alone
  kFailed,       // no folder, or the write failed (start-up goes on)
};

// The full path of the running program file (/proc/self/exe;
// GetModuleFileNameW on Windows, as UTF-8), or "".
std::string ModulePath();

// True when `path` can stand in an entry: valid UTF-8 without control
// characters (C0 such as a newline, DEL, C1).
bool AutostartPathAllowed(std::string_view path);

// The entry's text for `programPath` (quoted in Exec as the entry format
// asks: in double quotes, with ", `, $ and \ escaped, % doubled, and the
// backslashes escaped once more as the format's strings want).
std::string AutostartEntryText(std::string_view programPath);

// Writes <configDir>/autostart/Quillet.desktop when it is missing or its text
// differs from AutostartEntryText(programPath); an identical file is not
// touched, nor one the user switched off (Hidden=true or
// X-GNOME-Autostart-enabled=false), which is how desktops stop a program
// starting at login. The entry is read without waiting and only when it is
// a regular file of at most kMaxAutostartEntryBytes; anything else is
// replaced. A path AutostartPathAllowed refuses gets no entry (kFailed).
// The write goes through a temporary file and a rename.
AutostartOutcome EnsureAutostartEntry(const std::string& configDir, std::string_view programPath);

enum class OldEntryOutcome {
  kNone,     // no entry of the old name
  kMoved,    // ours: now under the new name with the same on/off state, the old one removed
  kForeign,  // another program's (or one that cannot be read as ours): left alone
  kFailed,   // ours, but the new entry could not be written or the old one removed
};

// <configDir>/autostart/Selvar.desktop, when it is a regular file of at most
// kMaxAutostartEntryBytes whose Exec or TryExec line names `programPath`
// exactly as AutostartEntryText writes it: the entry of the new name is
// written with the old one's state (switched off, as ReadAutostartState
// judges it, or on), unless an entry of the new name is already there (that
// one stays as the user left it), and the old one is removed, so one entry
// starts the program at login. Run before EnsureAutostartEntry.
OldEntryOutcome MoveOldAutostartEntry(const std::string& configDir, std::string_view programPath);

// "Start at Lo&gin": whether our entry is there and not switched off.
enum class AutostartState {
  kMissing,      // no entry (or none that can be read)
  kEnabled,      // present, starts at login
  kSwitchedOff,  // present with Hidden=true or X-GNOME-Autostart-enabled=false
};
AutostartState ReadAutostartState(const std::string& configDir);

// Switches the entry on (the entry EnsureAutostartEntry writes) or off (the
// same entry with Hidden=true, which EnsureAutostartEntry then leaves
// alone). The write goes through a temporary file and a rename; false when
// it failed or the path cannot stand in an entry.
bool SetAutostartEnabled(const std::string& configDir, std::string_view programPath, bool enabled);

}  // namespace platform
