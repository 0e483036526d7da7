#pragma once
// A compiled gettext message catalogue (.mo), read whole into memory: the
// messages by their original text (with its context, "context\x04text"),
// looked up by binary search over the originals sorted by byte, and the
// catalogue's plural rule from its header. Either byte order; the hash table
// is not used. Every length and offset is checked against the file's size, so a
// damaged file is refused with a reason, never read past its end.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/PluralRule.h"

namespace i18n {

class Catalogue {
 public:
  // The catalogue in `bytes`, or nullopt with `*reason` set ("not a message
  // catalogue", "message 12 lies outside the file", ...).
  static std::optional<Catalogue> Parse(std::string bytes, std::string* reason);

  Catalogue(Catalogue&&) = default;
  Catalogue& operator=(Catalogue&&) = default;

  // The translation of `msgid` in `context` ("" for none), or nullptr when the
  // catalogue has none (or an empty one). The text is NUL-terminated and lives
  // as long as the catalogue.
  const char* Find(std::string_view context, std::string_view msgid) const;

  // The form for `n` of the plural message `msgid` in `context`, or nullptr.
  const char* FindPlural(std::string_view context, std::string_view msgid, std::uint64_t n) const;

  // The header's value of `field` ("Language", "Plural-Forms"), or "".
  std::string_view HeaderField(std::string_view field) const;

  std::size_t size() const { return entries_.size(); }
  const PluralRule& pluralRule() const { return plural_; }

 private:
  Catalogue() = default;
  struct Entry {
    std::string_view original;     // up to the first NUL: the singular of a plural message
    std::string_view translation;  // the forms, NUL-separated
  };
  const Entry* Lookup(std::string_view context, std::string_view msgid) const;

  std::unique_ptr<const std::string> data_;  // the file; its address stays when moved
  std::vector<Entry> entries_;
  std::string_view header_;
  PluralRule plural_;
};

}  // namespace i18n
