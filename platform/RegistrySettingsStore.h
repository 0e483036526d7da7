#pragma once
// The settings store in the Windows registry: one key under
// HKEY_CURRENT_USER (SOFTWARE\VX9\Quillet for the program), its values
// REG_BINARY with the bytes they are given, except the named text values,
// which are REG_SZ (their bytes are UTF-8 text and its terminating NUL on
// our side; the registry keeps UTF-16).
//
// When the user's key is absent (or holds no values), the same path under
// HKEY_LOCAL_MACHINE is read instead, so values kept there by earlier
// versions still count; the first commit copies them into the user's key,
// and the machine key is never written.
//
// A commit is all or nothing: its values are first written together as one
// REG_BINARY value, the journal (kJournalValueName, see SettingsJournal.h),
// and flushed; then applied one by one; then the journal is deleted. A
// single value write is atomic in the registry, so a process killed during
// a commit leaves either no journal (the old values, untouched) or a whole
// one, which every later opening reads over the values and the next
// writable opening applies and deletes (the new values, all of them).
//
// Commits of several processes into one key run one at a time: every
// opening and every commit holds a named mutex of the key (per session)
// from reading the key to the end, and a commit reads the key again first,
// so it neither interleaves its values with another commit's nor puts back
// values older than that one. A mutex that cannot be had within
// kRegistryLockWaitMs fails the opening or the commit, with the reason.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SettingsStore.h"

namespace platform {

inline constexpr std::string_view kJournalValueName = "pending commit";
inline constexpr unsigned long kRegistryLockWaitMs = 5000;  // longest wait for another commit

class RegistrySettingsStore final : public SettingsStore {
 public:
  // `keyPath` under HKEY_CURRENT_USER. `readOnly`: opening never creates
  // the key and never applies a journal; every write fails.
  RegistrySettingsStore(std::string keyPath, bool readOnly, std::vector<std::string> textValues = {},
                        bool machineFallback = true);
  ~RegistrySettingsStore() override;
  RegistrySettingsStore(const RegistrySettingsStore&) = delete;
  RegistrySettingsStore& operator=(const RegistrySettingsStore&) = delete;

  // Reads every value of the key (or of the machine's key) at once; later
  // reads answer from what was read and what was since committed. True
  // also when neither key exists (no values); false when the user's key
  // exists but cannot be read.
  bool OpenKey(bool replaceUnreadable) override;
  std::optional<SettingsBytes> QueryValue(std::string_view name, std::size_t maxBytes) override;
  // Outside a batch: a commit of one value.
  bool SetValue(std::string_view name, const SettingsBytes& bytes) override;
  void CloseKey() override;
  void BeginBatch() override;
  bool CommitBatch() override;
  void CancelBatch() override;
  std::string LastError() const override { return lastError_; }
  std::string Where() const override;

  // Where the values last opened came from.
  enum class Source { kNone, kUser, kMachine };
  Source source() const { return source_; }

 private:
  bool Commit(const SettingsBatch& writes);
  bool IsText(std::string_view name) const;
  // Every value of the user's key `key` (an HKEY) with a pending journal
  // read over them (and, unless read-only, applied and deleted).
  long ReadUser(void* key, SettingsBatch& values);

  std::string keyPath_;
  bool readOnly_;
  std::vector<std::string> textValues_;
  bool machineFallback_;
  void* userKey_ = nullptr;  // HKEY: the user's key while open (absent until created)
  bool open_ = false;
  Source source_ = Source::kNone;
  SettingsBatch values_;  // every value read or committed, one per name
  std::optional<SettingsBatch> batch_;
  std::string lastError_;
};

}  // namespace platform
