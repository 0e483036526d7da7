#pragma once
// The settings store kept in a text file, one line per value:
//
//   [SOFTWARE\VX9\Quillet]
//   locindex=hex:6c,01,00,00,00,00,00,00
//
// A value is its bytes in two-digit hexadecimal; names are printable ASCII
// without "=". Every write replaces the whole file atomically (a new file in
// the same folder, flushed to disk, then renamed over the old one).

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/SettingsStore.h"

namespace platform {

inline constexpr std::size_t kMaxSettingsFileBytes = 1 << 20;  // larger files are not read
inline constexpr std::size_t kMaxSettingsValueBytes = 4096;    // per value
inline constexpr std::size_t kMaxSettingsValues = 256;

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
  std::string Where() const override { return path_; }
  // The file existed but could not be read as settings at the last OpenKey.
  bool unreadable() const { return unreadable_; }

 private:
  bool WriteFile() const;
  std::string path_;
  SettingsValues values_;
  bool open_ = false;
  bool unreadable_ = false;
  bool writable_ = false;
  std::optional<SettingsBatch> batch_;
};

}  // namespace platform
