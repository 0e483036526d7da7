#pragma once
// A batch of settings writes as one block of bytes, so a store whose single
// writes are atomic (a registry value) can record a whole commit in one
// write before it applies the values one by one:
//
//   "QSJ1", count (uint32 LE), then per value: name length (uint32 LE),
//   the name, data length (uint32 LE), the data.
//
// A later write of the same name in the batch wins.

#include <optional>

#include "platform/SettingsStore.h"

namespace platform {

inline constexpr std::size_t kMaxJournalValues = 256;
inline constexpr std::size_t kMaxJournalNameBytes = 255;
inline constexpr std::size_t kMaxJournalDataBytes = 1 << 16;

// The writes of `batch`, one per name, in the order their names first came.
SettingsBatch MergeBatch(const SettingsBatch& batch);

SettingsBytes EncodeSettingsJournal(const SettingsBatch& batch);
// nullopt unless `bytes` is exactly one journal within the limits above.
std::optional<SettingsBatch> DecodeSettingsJournal(const SettingsBytes& bytes);

}  // namespace platform
