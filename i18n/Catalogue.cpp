#include "i18n/Catalogue.h"

#include <algorithm>
#include <cstring>

namespace i18n {
namespace {

inline constexpr std::uint32_t kMagic = 0x950412de;
inline constexpr std::uint32_t kMagicSwapped = 0xde120495;
inline constexpr std::size_t kHeaderSize = 28;  // bytes: magic, revision, N, O, T, S, H

std::uint32_t Read32(std::string_view data, std::size_t at, bool swapped) {
  const auto* p = reinterpret_cast<const unsigned char*>(data.data() + at);
  if (swapped)
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
  return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}

}  // namespace

std::optional<Catalogue> Catalogue::Parse(std::string bytes, std::string* reason) {
  auto fail = [&](std::string why) -> std::optional<Catalogue> {
    if (reason) *reason = std::move(why);
    return std::nullopt;
  };
  Catalogue out;
  out.data_ = std::make_unique<const std::string>(std::move(bytes));
  const std::string_view data = *out.data_;
  if (data.size() < kHeaderSize) return fail("not a message catalogue (too short)");
  const std::uint32_t magic = Read32(data, 0, false);
  if (magic != kMagic && magic != kMagicSwapped) return fail("not a message catalogue");
  const bool swapped = magic == kMagicSwapped;
  const std::uint32_t revision = Read32(data, 4, swapped);
  if ((revision >> 16) > 1) return fail("unknown catalogue revision");
  const std::uint64_t count = Read32(data, 8, swapped);
  const std::uint64_t originals = Read32(data, 12, swapped);
  const std::uint64_t translations = Read32(data, 16, swapped);
  if (count > data.size() / 16 || originals + count * 8 > data.size() ||
      translations + count * 8 > data.size())
    return fail("the message tables lie outside the file");
  // One string: its length and offset from a table, checked to lie within
  // the file with its terminating NUL.
  auto string = [&](std::uint64_t table, std::uint64_t i) -> std::optional<std::string_view> {
    const std::uint64_t length = Read32(data, static_cast<std::size_t>(table + i * 8), swapped);
    const std::uint64_t offset = Read32(data, static_cast<std::size_t>(table + i * 8 + 4), swapped);
    if (offset + length >= data.size() || data[static_cast<std::size_t>(offset + length)] != '\0')
      return std::nullopt;
    return data.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
  };
  out.entries_.reserve(static_cast<std::size_t>(count));
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::optional<std::string_view> original = string(originals, i);
    const std::optional<std::string_view> translation = string(translations, i);
    if (!original || !translation)
      return fail("message " + std::to_string(i) + " lies outside the file");
    std::string_view key = *original;
    key = key.substr(0, key.find('\0'));
    if (key.empty()) {
      if (out.header_.empty()) out.header_ = *translation;
      continue;
    }
    out.entries_.push_back({key, *translation});
  }
  auto byOriginal = [](const Entry& a, const Entry& b) { return a.original < b.original; };
  if (!std::is_sorted(out.entries_.begin(), out.entries_.end(), byOriginal))
    std::stable_sort(out.entries_.begin(), out.entries_.end(), byOriginal);
  const std::string_view forms = out.HeaderField("Plural-Forms");
  if (!forms.empty()) {
    std::optional<PluralRule> rule = PluralRule::Parse(forms);
    if (!rule) return fail("its plural rule cannot be read");
    out.plural_ = std::move(*rule);
  }
  return out;
}

const Catalogue::Entry* Catalogue::Lookup(std::string_view context, std::string_view msgid) const {
  std::string keyed;
  std::string_view key = msgid;
  if (!context.empty()) {
    keyed.reserve(context.size() + 1 + msgid.size());
    keyed.append(context).append(1, '\x04').append(msgid);
    key = keyed;
  }
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const Entry& e, std::string_view k) { return e.original < k; });
  if (it == entries_.end() || it->original != key) return nullptr;
  return &*it;
}

const char* Catalogue::Find(std::string_view context, std::string_view msgid) const {
  const Entry* e = Lookup(context, msgid);
  if (!e || e->translation.empty() || e->translation.front() == '\0') return nullptr;
  return e->translation.data();
}

const char* Catalogue::FindPlural(std::string_view context, std::string_view msgid,
                                  std::uint64_t n) const {
  const Entry* e = Lookup(context, msgid);
  if (!e) return nullptr;
  std::string_view forms = e->translation;
  for (int form = plural_.FormFor(n); form > 0; --form) {
    const std::size_t end = forms.find('\0');
    if (end == std::string_view::npos) return nullptr;  // fewer forms than the rule names
    forms.remove_prefix(end + 1);
  }
  if (forms.empty() || forms.front() == '\0') return nullptr;
  return forms.data();
}

std::string_view Catalogue::HeaderField(std::string_view field) const {
  std::string_view rest = header_;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.size() > field.size() && line.substr(0, field.size()) == field &&
        line[field.size()] == ':') {
      std::string_view value = line.substr(field.size() + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      return value;
    }
  }
  return {};
}

}  // namespace i18n
