#include "platform/RegistrySettingsStore.h"

#include <algorithm>
#include <cstdint>

#include "platform/SettingsJournal.h"
#include "platform/win32/Wide.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace platform {
namespace {

using win32::Narrow;
using win32::Wide;

HKEY AsKey(void* key) { return static_cast<HKEY>(key); }

std::string ErrorText(std::string_view what, LONG code) {
  wchar_t* buffer = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                     FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::string text = buffer != nullptr ? Narrow(buffer) : std::string();
  if (buffer != nullptr) LocalFree(buffer);
  while (!text.empty() &&
         (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
    text.pop_back();
  if (text.empty()) text = "error " + std::to_string(code);
  return std::string(what) + ": " + text;
}

// A value's data as our bytes: text values (REG_SZ, REG_EXPAND_SZ) from
// UTF-16 to UTF-8 with one terminating NUL, anything else as it is.
SettingsBytes FromRegistry(DWORD type, const BYTE* data, DWORD size) {
  if (type != REG_SZ && type != REG_EXPAND_SZ) return SettingsBytes(data, data + size);
  std::wstring wide(size / sizeof(wchar_t), L'\0');
  std::copy_n(data, wide.size() * sizeof(wchar_t), reinterpret_cast<BYTE*>(wide.data()));
  while (!wide.empty() && wide.back() == L'\0') wide.pop_back();
  const std::string text = Narrow(wide);
  SettingsBytes bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

// Every value of `key`, the journal apart.
LONG ReadAll(HKEY key, SettingsBatch& values, std::optional<SettingsBytes>& journal) {
  values.clear();
  journal.reset();
  DWORD count = 0, maxName = 0, maxData = 0;
  LONG r = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &maxName,
                            &maxData, nullptr, nullptr);
  if (r != ERROR_SUCCESS) return r;
  std::vector<wchar_t> name(maxName + 2);
  std::vector<BYTE> data(maxData + 2);
  const std::wstring journalName = Wide(kJournalValueName);
  for (DWORD i = 0; i < count; ++i) {
    DWORD nameLength = static_cast<DWORD>(name.size());
    DWORD dataSize = static_cast<DWORD>(data.size());
    DWORD type = 0;
    r = RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &type, data.data(), &dataSize);
    if (r == ERROR_NO_MORE_ITEMS) break;
    if (r == ERROR_MORE_DATA) continue;  // grew while we read: not ours to guess
    if (r != ERROR_SUCCESS) return r;
    const std::wstring_view wname(name.data(), nameLength);
    if (wname == journalName) {
      journal = SettingsBytes(data.begin(), data.begin() + dataSize);
      continue;
    }
    if (values.size() >= kMaxJournalValues) continue;
    values.emplace_back(Narrow(wname), FromRegistry(type, data.data(), dataSize));
  }
  return ERROR_SUCCESS;
}

void Put(SettingsBatch& values, const std::string& name, const SettingsBytes& bytes) {
  for (auto& [seen, data] : values) {
    if (seen == name) {
      data = bytes;
      return;
    }
  }
  values.emplace_back(name, bytes);
}

const SettingsBytes* Find(const SettingsBatch& values, std::string_view name) {
  for (const auto& [seen, data] : values)
    if (seen == name) return &data;
  return nullptr;
}

// The registry serialises single value writes, not a commit of several:
// two processes committing into one key at once could interleave their
// values (a place mixed from two OKs) and overwrite each other's journal.
// This named mutex, one per key path (the registry ignores case, so the
// path is folded), is held by every opening and every commit from reading
// the key to the journal's removal. The system releases it when a holder
// dies; the next holder then finds that holder's journal and completes it.
class KeyMutex {
 public:
  explicit KeyMutex(const std::string& keyPath) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, 64 bits
    for (char c : keyPath) {
      const char folded = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
      hash = (hash ^ static_cast<unsigned char>(folded)) * 1099511628211ull;
    }
    name_ = L"Local\\Quillet-settings-";
    for (int shift = 60; shift >= 0; shift -= 4) name_ += L"0123456789abcdef"[(hash >> shift) & 15];
  }
  KeyMutex(const KeyMutex&) = delete;
  KeyMutex& operator=(const KeyMutex&) = delete;
  ~KeyMutex() {
    if (held_) ReleaseMutex(handle_);
    if (handle_ != nullptr) CloseHandle(handle_);
  }
  // Waits at most kRegistryLockWaitMs for another holder; "" once held,
  // else why not (with `where`, the key).
  std::string Take(const std::string& where) {
    handle_ = CreateMutexW(nullptr, FALSE, name_.c_str());
    if (handle_ == nullptr)
      return ErrorText("the lock on " + where + " cannot be made", static_cast<LONG>(GetLastError()));
    const DWORD r = WaitForSingleObject(handle_, kRegistryLockWaitMs);
    if (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED) {
      held_ = true;
      return {};
    }
    if (r == WAIT_TIMEOUT) return "another program holds the lock on " + where;
    return ErrorText("the lock on " + where + " cannot be taken", static_cast<LONG>(GetLastError()));
  }

 private:
  std::wstring name_;
  HANDLE handle_ = nullptr;
  bool held_ = false;
};

}  // namespace

RegistrySettingsStore::RegistrySettingsStore(std::string keyPath, bool readOnly,
                                             std::vector<std::string> textValues, bool machineFallback)
    : keyPath_(std::move(keyPath)),
      readOnly_(readOnly),
      textValues_(std::move(textValues)),
      machineFallback_(machineFallback) {}

RegistrySettingsStore::~RegistrySettingsStore() { CloseKey(); }

std::string RegistrySettingsStore::Where() const { return "HKEY_CURRENT_USER\\" + keyPath_; }

bool RegistrySettingsStore::IsText(std::string_view name) const {
  return std::find(textValues_.begin(), textValues_.end(), name) != textValues_.end();
}

// Writes one value as the registry keeps it.
static LONG SetOne(HKEY key, const std::string& name, const SettingsBytes& bytes, bool text) {
  const std::wstring wname = Wide(name);
  if (!text)
    return RegSetValueExW(key, wname.c_str(), 0, REG_BINARY, bytes.data(),
                          static_cast<DWORD>(bytes.size()));
  const auto nul = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  const std::wstring wide = Wide(std::string(bytes.begin(), nul));
  return RegSetValueExW(key, wname.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                        static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
}

LONG RegistrySettingsStore::ReadUser(void* key, SettingsBatch& values) {
  const HKEY user = AsKey(key);
  std::optional<SettingsBytes> journal;
  const LONG r = ReadAll(user, values, journal);
  if (r != ERROR_SUCCESS) return r;
  const std::optional<SettingsBatch> pending = journal ? DecodeSettingsJournal(*journal) : std::nullopt;
  if (pending) {
    // A commit that was cut short after its journal was written: its
    // values are the key's values.
    for (const auto& [name, bytes] : *pending) Put(values, name, bytes);
    if (!readOnly_) {
      bool applied = true;
      for (const auto& [name, bytes] : *pending)
        applied = SetOne(user, name, bytes, IsText(name)) == ERROR_SUCCESS && applied;
      if (applied) RegDeleteValueW(user, Wide(kJournalValueName).c_str());
    }
  } else if (journal && !readOnly_) {
    RegDeleteValueW(user, Wide(kJournalValueName).c_str());  // not one of ours: never applied
  }
  return ERROR_SUCCESS;
}

bool RegistrySettingsStore::OpenKey(bool /*replaceUnreadable*/) {
  CloseKey();
  values_.clear();
  source_ = Source::kNone;
  lastError_.clear();
  const std::wstring path = Wide(keyPath_);
  // No commit runs while the key is read (nor its journal completed).
  KeyMutex lock(keyPath_);
  if (std::string why = lock.Take(Where()); !why.empty()) {
    lastError_ = std::move(why);
    return false;
  }

  HKEY user = nullptr;
  const REGSAM access = KEY_QUERY_VALUE | (readOnly_ ? 0 : KEY_SET_VALUE);
  LONG r = RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, access, &user);
  if (r == ERROR_SUCCESS) {
    SettingsBatch values;
    r = ReadUser(user, values);
    if (r != ERROR_SUCCESS) {
      RegCloseKey(user);
      lastError_ = ErrorText("reading " + Where(), r);
      return false;
    }
    userKey_ = user;
    if (!values.empty()) {
      values_ = std::move(values);
      source_ = Source::kUser;
    }
  } else if (r != ERROR_FILE_NOT_FOUND) {
    lastError_ = ErrorText("opening " + Where(), r);
    return false;
  }

  if (source_ == Source::kNone && machineFallback_) {
    HKEY machine = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE, &machine) == ERROR_SUCCESS) {
      SettingsBatch values;
      std::optional<SettingsBytes> ignored;
      if (ReadAll(machine, values, ignored) == ERROR_SUCCESS && !values.empty()) {
        values_ = std::move(values);
        source_ = Source::kMachine;
      }
      RegCloseKey(machine);
    }
  }
  open_ = true;
  return true;
}

std::optional<SettingsBytes> RegistrySettingsStore::QueryValue(std::string_view name,
                                                               std::size_t maxBytes) {
  if (!open_) return std::nullopt;
  const SettingsBytes* found = Find(values_, name);
  if (found == nullptr) return std::nullopt;
  SettingsBytes b = *found;
  if (b.size() > maxBytes) b.resize(maxBytes);
  return b;
}

bool RegistrySettingsStore::SetValue(std::string_view name, const SettingsBytes& bytes) {
  if (!open_ || readOnly_) {
    lastError_ = readOnly_ ? Where() + " is opened for reading only" : Where() + " is not open";
    return false;
  }
  if (name.empty() || name.size() > kMaxJournalNameBytes || name == kJournalValueName ||
      bytes.size() > kMaxJournalDataBytes) {
    lastError_ = "not a value the store can keep: " + std::string(name);
    return false;
  }
  if (batch_) {
    batch_->emplace_back(std::string(name), bytes);
    return true;
  }
  return Commit({{std::string(name), bytes}});
}

void RegistrySettingsStore::CloseKey() {
  if (userKey_ != nullptr) RegCloseKey(AsKey(userKey_));
  userKey_ = nullptr;
  open_ = false;
}

void RegistrySettingsStore::BeginBatch() { batch_ = SettingsBatch{}; }

void RegistrySettingsStore::CancelBatch() { batch_.reset(); }

bool RegistrySettingsStore::CommitBatch() {
  if (!batch_) return false;
  const SettingsBatch writes = std::move(*batch_);
  batch_.reset();
  if (!open_ || readOnly_) {
    lastError_ = readOnly_ ? Where() + " is opened for reading only" : Where() + " is not open";
    return false;
  }
  return Commit(writes);
}

bool RegistrySettingsStore::Commit(const SettingsBatch& writes) {
  lastError_.clear();
  const std::wstring path = Wide(keyPath_);
  // From here to the journal's removal no other commit on the key runs.
  KeyMutex lock(keyPath_);
  if (std::string why = lock.Take(Where()); !why.empty()) {
    lastError_ = std::move(why);
    return false;
  }
  // The key read again: what other processes committed since OpenKey is
  // what a failed commit puts back and whether the machine's values are
  // still to be carried over (a journal a killed one left is completed).
  if (userKey_ == nullptr) {
    HKEY user = nullptr;
    const LONG r =
        RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &user);
    if (r == ERROR_SUCCESS) {
      userKey_ = user;
    } else if (r != ERROR_FILE_NOT_FOUND) {
      lastError_ = ErrorText("opening " + Where(), r);
      return false;
    }
  }
  if (userKey_ != nullptr) {
    SettingsBatch now;
    const LONG r = ReadUser(userKey_, now);
    if (r != ERROR_SUCCESS) {
      lastError_ = ErrorText("reading " + Where(), r);
      return false;
    }
    if (!now.empty()) {
      values_ = std::move(now);
      source_ = Source::kUser;
    } else if (source_ == Source::kUser) {
      values_.clear();
      source_ = Source::kNone;
    }
  }
  // The first commit after reading the machine's key carries its values over.
  SettingsBatch content = source_ == Source::kMachine ? values_ : SettingsBatch{};
  for (const auto& [name, bytes] : writes) Put(content, name, bytes);

  bool created = false;
  if (userKey_ == nullptr) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    const LONG r = RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, &disposition);
    if (r != ERROR_SUCCESS) {
      lastError_ = ErrorText("creating " + Where(), r);
      return false;
    }
    userKey_ = key;
    created = disposition == REG_CREATED_NEW_KEY;
  }
  const HKEY key = AsKey(userKey_);
  const std::wstring journalName = Wide(kJournalValueName);
  const auto dropCreatedKey = [&] {
    if (!created) return;
    RegCloseKey(key);
    userKey_ = nullptr;
    RegDeleteKeyW(HKEY_CURRENT_USER, path.c_str());
  };

  // 1. The whole commit in one value, on disk before anything changes.
  const SettingsBytes journal = EncodeSettingsJournal(content);
  LONG r = RegSetValueExW(key, journalName.c_str(), 0, REG_BINARY, journal.data(),
                          static_cast<DWORD>(journal.size()));
  if (r != ERROR_SUCCESS) {
    lastError_ = ErrorText("writing " + Where(), r);
    dropCreatedKey();
    return false;
  }
  RegFlushKey(key);

  // 2. The values themselves.
  std::size_t applied = 0;
  for (const auto& [name, bytes] : content) {
    r = SetOne(key, name, bytes, IsText(name));
    if (r != ERROR_SUCCESS) break;
    ++applied;
  }
  if (applied < content.size()) {
    lastError_ = ErrorText("writing " + Where(), r);
    // Put back what the key held; only if that fails too does the journal
    // stay, so the next opening completes the commit instead of leaving a mix.
    bool undone = true;
    for (std::size_t i = 0; i <= applied && i < content.size(); ++i) {
      const std::string& name = content[i].first;
      const SettingsBytes* old = source_ == Source::kUser ? Find(values_, name) : nullptr;
      const LONG u = old != nullptr ? SetOne(key, name, *old, IsText(name))
                                    : RegDeleteValueW(key, Wide(name).c_str());
      undone = undone && (u == ERROR_SUCCESS || (old == nullptr && u == ERROR_FILE_NOT_FOUND));
    }
    if (undone) {
      RegDeleteValueW(key, journalName.c_str());
      dropCreatedKey();
    }
    return false;
  }

  // 3. Done: the journal goes. Should that fail, it only repeats the values.
  RegDeleteValueW(key, journalName.c_str());
  RegFlushKey(key);
  for (const auto& [name, bytes] : content) Put(values_, name, bytes);
  source_ = Source::kUser;
  return true;
}

}  // namespace platform
