#include "platform/SettingsJournal.h"

#include <cstring>

namespace platform {
namespace {

constexpr char kMagic[4] = {'Q', 'S', 'J', '1'};

void PutU32(SettingsBytes& out, std::size_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

bool GetU32(const SettingsBytes& in, std::size_t& pos, std::size_t& v) {
  if (in.size() - pos < 4) return false;
  v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::size_t>(in[pos + i]) << (8 * i);
  pos += 4;
  return true;
}

}  // namespace

SettingsBatch MergeBatch(const SettingsBatch& batch) {
  SettingsBatch merged;
  for (const auto& [name, bytes] : batch) {
    bool replaced = false;
    for (auto& [seen, data] : merged) {
      if (seen == name) {
        data = bytes;
        replaced = true;
        break;
      }
    }
    if (!replaced) merged.emplace_back(name, bytes);
  }
  return merged;
}

SettingsBytes EncodeSettingsJournal(const SettingsBatch& batch) {
  const SettingsBatch merged = MergeBatch(batch);
  SettingsBytes out(kMagic, kMagic + 4);
  PutU32(out, merged.size());
  for (const auto& [name, bytes] : merged) {
    PutU32(out, name.size());
    out.insert(out.end(), name.begin(), name.end());
    PutU32(out, bytes.size());
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

std::optional<SettingsBatch> DecodeSettingsJournal(const SettingsBytes& bytes) {
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, 4) != 0) return std::nullopt;
  std::size_t pos = 4;
  std::size_t count = 0;
  if (!GetU32(bytes, pos, count) || count > kMaxJournalValues) return std::nullopt;
  SettingsBatch batch;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t nameBytes = 0, dataBytes = 0;
    if (!GetU32(bytes, pos, nameBytes) || nameBytes == 0 || nameBytes > kMaxJournalNameBytes ||
        bytes.size() - pos < nameBytes)
      return std::nullopt;
    std::string name(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                     bytes.begin() + static_cast<std::ptrdiff_t>(pos + nameBytes));
    pos += nameBytes;
    if (!GetU32(bytes, pos, dataBytes) || dataBytes > kMaxJournalDataBytes ||
        bytes.size() - pos < dataBytes)
      return std::nullopt;
    SettingsBytes data(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                       bytes.begin() + static_cast<std::ptrdiff_t>(pos + dataBytes));
    pos += dataBytes;
    for (const auto& [seen, unused] : batch)
      if (seen == name) return std::nullopt;  // written by us: one entry per name
    batch.emplace_back(std::move(name), std::move(data));
  }
  if (pos != bytes.size()) return std::nullopt;
  return batch;
}

}  // namespace platform
