// The catalogue reader on any bytes: never reads outside them, never hangs;
// a catalogue it accepts answers every look-up with a NUL-terminated text
// inside it, and its plural rule gives a form within the rule's count. The
// same bytes as a Plural-Forms value: parsed or refused, never a crash or
// a deep recursion.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "i18n/Catalogue.h"
#include "i18n/PluralRule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string reason;
  if (auto c = i18n::Catalogue::Parse(bytes, &reason)) {
    for (std::string_view key : {"Full moon", "a", "", "%d day"}) {
      if (const char* t = c->Find("", key)) (void)std::strlen(t);
      if (const char* t = c->Find("month", key)) (void)std::strlen(t);
      for (std::uint64_t n : {0ull, 1ull, 2ull, 5ull, 22ull, 1000000ull})
        if (const char* t = c->FindPlural("", key, n)) (void)std::strlen(t);
    }
    (void)c->HeaderField("Language");
  } else if (reason.empty()) {
    std::abort();  // a refusal always says why
  }
  if (auto rule = i18n::PluralRule::Parse(bytes)) {
    for (std::uint64_t n = 0; n < 30; ++n) {
      const int form = rule->FormFor(n);
      if (form < 0 || form >= rule->forms()) std::abort();
    }
  }
  return 0;
}
