#pragma once
// The settings store kept in a text file, one line per value:
//
//   [SOFTWARE\VX9\Quillet]
//   locindex=hex:6c,01,00,00,00,00,00,00
//
// A value is its bytes in two-digit hexadecimal; names are printable ASCII
// without "=". A text that starts with a UTF-8 byte-order mark reads as if
// the mark were absent. Every write (and every batch) replaces the whole file
// atomically: a new file "settings.XXXXXX" in the same folder, flushed to
// disk, renamed over the old one, then the folder flushed. A kill at any
// moment leaves the old file or the new one, never a mixture; temporary files
// of ours left by such a kill (our pattern, owned by us, older than a minute)
// are removed at the next successful write. When the settings path is a
// symbolic link, the write replaces the link's target, not the link.
//
// Two processes may commit at once (the desktop program and quillet-report
// --save-place, say): every write holds an exclusive flock on
// "<settings>.lock" beside the settings path from reading the file again to
// the rename, and puts its own values over what the file holds then, so a
// commit never drops another's. The lock file is created 0600 (as the
// settings file is) without following a link, must be a regular file of
// ours, and is never removed. When it cannot be taken (within
// kSettingsLockWaitMs, or at all) the write fails and LastError says why.
//
// Reading never waits and never grows without bound: the file is opened
// without blocking, must be a regular file, and at most
// kMaxSettingsFileBytes are read; anything else counts as unreadable.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/SettingsStore.h"

namespace platform {

inline constexpr std::size_t kMaxSettingsFileBytes = 64 * 1024;  // larger files are not read
inline constexpr std::size_t kMaxSettingsValueBytes = 4096;      // per value
inline constexpr std::size_t kMaxSettingsValues = 256;
inline constexpr int kSettingsLockWaitMs = 5000;  // longest wait for another commit's lock

using SettingsValues = std::map<std::string, SettingsBytes, std::less<>>;

// The file's text to its values; nullopt when the text is not a settings
// file of this form (wrong header, a malformed line, limits exceeded).
std::optional<SettingsValues> ParseSettingsText(std::string_view text);
// The values as the file's text.
std::string FormatSettingsText(const SettingsValues& values);

// $XDG_CONFIG_HOME/quillet/settings when XDG_CONFIG_HOME is an absolute
// path, else $HOME/.config/quillet/settings; empty when neither is set.
std::string DefaultSettingsPath();
// <configDir>/quillet/settings; empty when `configDir` is empty.
std::string SettingsPathIn(const std::string& configDir);
// The lock file the writes of `settingsPath` hold: "<settingsPath>.lock".
std::string SettingsLockPath(const std::string& settingsPath);

// The steps of one whole-file write, for fault injection in tests.
enum class SettingsWriteStep { CreateTemporary, Write, Flush, Rename, Lock };

class FileSettingsStore final : public SettingsStore {
 public:
  // An empty path gives a store that cannot be opened.
  explicit FileSettingsStore(std::string path) : path_(std::move(path)) {}
  bool OpenKey(bool replaceUnreadable) override;
  std::optional<SettingsBytes> QueryValue(std::string_view name, std::size_t maxBytes) override;
  bool SetValue(std::string_view name, const SettingsBytes& bytes) override;
  void CloseKey() override;
  // A batch becomes one replacement of the whole file.
  void BeginBatch() override;
  bool CommitBatch() override;
  void CancelBatch() override;
  // The reason the last write or commit failed, as the system words it
  // ("No space left on device"); "" after one that succeeded.
  std::string LastError() const override { return lastError_; }
  std::string Where() const override { return path_; }
  // The file existed but could not be read as settings at the last OpenKey.
  bool unreadable() const { return unreadable_; }
  bool ReplacedUnreadable() const override { return replacedUnreadable_; }
  // Test seam: the given step of every later write fails with errno
  // `error` (0 removes the fault), as a full disk or a failing disk would.
  void InjectFault(SettingsWriteStep step, int error) {
    faultStep_ = step;
    faultError_ = error;
  }

 private:
  // Under the lock: the file read again, `writes` put over its values, the
  // whole written back.
  bool WriteFile(const SettingsBatch& writes);
  bool Refused();  // true (with LastError set) when the store takes no writes
  int Fault(SettingsWriteStep step) const { return faultStep_ == step ? faultError_ : 0; }
  std::string path_;
  SettingsValues values_;
  bool open_ = false;
  bool unreadable_ = false;
  bool writable_ = false;
  bool replaceUnreadable_ = false;  // as OpenKey was given
  bool replacedUnreadable_ = false;
  std::optional<SettingsBatch> batch_;
  std::string lastError_;
  SettingsWriteStep faultStep_ = SettingsWriteStep::CreateTemporary;
  int faultError_ = 0;
};

}  // namespace platform
