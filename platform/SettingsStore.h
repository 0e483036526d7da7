#pragma once
// The settings store: named values of raw bytes under one key, as the
// registry keeps them. The program's key path and value names live with the
// callers; a store holds whatever bytes it is given.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using SettingsBytes = std::vector<std::uint8_t>;

// The key the program keeps its place under.
inline constexpr std::string_view kSettingsKeyPath = "SOFTWARE\\VX9\\Quillet";

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // Opens the key, creating it when absent; false when the store cannot be
  // used at all. `replaceUnreadable`: a store whose contents cannot be read
  // is opened empty either way, but only with this set may writes replace
  // it (the user committed a place); otherwise its writes fail.
  virtual bool OpenKey(bool replaceUnreadable) = 0;
  // The first `maxBytes` bytes of value `name`; nullopt when the key is not
  // open or the value is absent.
  virtual std::optional<SettingsBytes> QueryValue(std::string_view name, std::size_t maxBytes) = 0;
  // Stores value `name`; true when it is kept (for a file: safely on disk).
  // Inside a batch the value is only gathered: true when it can be stored.
  virtual bool SetValue(std::string_view name, const SettingsBytes& bytes) = 0;
  virtual void CloseKey() = 0;

  // One commit, all or nothing: SetValue calls between BeginBatch and
  // CommitBatch are gathered and applied together by CommitBatch, which
  // returns true when every one of them is kept. After a failed commit the
  // store holds exactly what it held before BeginBatch. CancelBatch drops
  // what was gathered. Reads inside a batch see the values before it.
  virtual void BeginBatch() = 0;
  virtual bool CommitBatch() = 0;
  virtual void CancelBatch() = 0;
  // Why the last write or commit failed ("" after one that succeeded), and
  // where the store keeps its values (a file's path, a registry key), for
  // the message that tells the user.
  virtual std::string LastError() const { return {}; }
  virtual std::string Where() const { return {}; }
  // The last successful write or commit replaced contents that could not be
  // read as settings (only with OpenKey(true)).
  virtual bool ReplacedUnreadable() const { return false; }
};

// The writes of a batch, in the order they were made.
using SettingsBatch = std::vector<std::pair<std::string, SettingsBytes>>;

// A store that cannot be opened: defaults, no writes.
class NoSettingsStore final : public SettingsStore {
 public:
  bool OpenKey(bool) override { return false; }
  std::optional<SettingsBytes> QueryValue(std::string_view, std::size_t) override {
    return std::nullopt;
  }
  bool SetValue(std::string_view, const SettingsBytes&) override { return false; }
  void CloseKey() override {}
  void BeginBatch() override {}
  bool CommitBatch() override { return false; }
  void CancelBatch() override {}
};

// Values in memory, for tests. `openable` false makes OpenKey fail;
// `failWritesFrom` makes the n-th write from now on (1 = the next) and every
// later one fail. `log` records "open", "read NAME", "write NAME", "close".
class MemorySettingsStore final : public SettingsStore {
 public:
  bool OpenKey(bool) override {
    log.push_back("open");
    open_ = openable;
    return open_;
  }
  std::optional<SettingsBytes> QueryValue(std::string_view name, std::size_t maxBytes) override {
    log.push_back("read " + std::string(name));
    if (!open_) return std::nullopt;
    const auto it = values.find(std::string(name));
    if (it == values.end()) return std::nullopt;
    SettingsBytes b = it->second;
    if (b.size() > maxBytes) b.resize(maxBytes);
    return b;
  }
  bool SetValue(std::string_view name, const SettingsBytes& bytes) override {
    log.push_back("write " + std::string(name));
    if (!open_) return false;
    if (failWritesFrom > 0 && --failWritesFrom == 0) {
      failWritesFrom = 1;  // stays failing
      return false;
    }
    if (batch_) {
      batch_->emplace_back(std::string(name), bytes);
      return true;
    }
    values[std::string(name)] = bytes;
    return true;
  }
  void CloseKey() override {
    log.push_back("close");
    open_ = false;
  }
  void BeginBatch() override {
    log.push_back("begin");
    batch_ = SettingsBatch{};
  }
  bool CommitBatch() override {
    log.push_back("commit");
    if (!batch_) return false;
    const SettingsBatch writes = std::move(*batch_);
    batch_.reset();
    if (!open_ || failCommit) return false;
    for (const auto& [name, bytes] : writes) values[name] = bytes;
    return true;
  }
  void CancelBatch() override { batch_.reset(); }
  std::map<std::string, SettingsBytes> values;
  std::vector<std::string> log;
  bool openable = true;
  int failWritesFrom = 0;
  bool failCommit = false;  // CommitBatch fails and keeps nothing

 private:
  bool open_ = false;
  std::optional<SettingsBatch> batch_;
};

// Reads through to another store and never writes (the terminal report shows
// the stored place without touching it).
class ReadOnlySettings final : public SettingsStore {
 public:
  explicit ReadOnlySettings(SettingsStore& inner) : inner_(inner) {}
  bool OpenKey(bool) override { return inner_.OpenKey(false); }
  std::optional<SettingsBytes> QueryValue(std::string_view name, std::size_t maxBytes) override {
    return inner_.QueryValue(name, maxBytes);
  }
  bool SetValue(std::string_view, const SettingsBytes&) override { return false; }
  void CloseKey() override { inner_.CloseKey(); }
  void BeginBatch() override {}
  bool CommitBatch() override { return false; }
  void CancelBatch() override {}
  std::string Where() const override { return inner_.Where(); }

 private:
  SettingsStore& inner_;
};

}  // namespace platform
