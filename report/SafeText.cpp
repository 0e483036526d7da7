#include "report/SafeText.h"

#include <cstdint>

namespace report {

std::size_t Utf8SequenceAt(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  const std::size_t length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 0;
  if (length == 0 || c > 0xf4 || i + length > s.size()) return 0;
  std::uint32_t code = c & (0x7fu >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xc0) != 0x80) return 0;
    code = code << 6 | (cc & 0x3fu);
  }
  constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return length;
}

std::string_view CutOnCharacter(std::string_view s, std::size_t maxBytes) {
  if (s.size() <= maxBytes) return s;
  std::size_t end = maxBytes;
  // Back over continuation bytes to the start of the character cut through.
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xc0) == 0x80 && maxBytes - end < 3) --end;
  if ((static_cast<unsigned char>(s[end]) & 0xc0) != 0xc0) end = maxBytes;  // no lead byte: a plain cut
  return s.substr(0, end);
}

std::string ValidUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = Utf8SequenceAt(s, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  return out;
}

namespace {

// A C0 control, DEL or a C1 control: the sequence of `n` bytes at `s[i]`.
bool IsControl(std::string_view s, std::size_t i, std::size_t n) {
  const auto c = static_cast<unsigned char>(s[i]);
  return (n == 1 && (c < 0x20 || c == 0x7f)) ||
         (n == 2 && c == 0xc2 && static_cast<unsigned char>(s[i + 1]) < 0xa0);
}

}  // namespace

// U+061C (D8 9C), U+200E and U+200F (E2 80 8E..8F), U+202A..U+202E
// (E2 80 AA..AE) and U+2066..U+2069 (E2 81 A6..A9).
bool IsBidiControl(std::string_view s, std::size_t i, std::size_t n) {
  if (n == 2)
    return static_cast<unsigned char>(s[i]) == 0xd8 && static_cast<unsigned char>(s[i + 1]) == 0x9c;
  if (n != 3 || static_cast<unsigned char>(s[i]) != 0xe2) return false;
  const auto b = static_cast<unsigned char>(s[i + 1]);
  const auto c = static_cast<unsigned char>(s[i + 2]);
  return (b == 0x80 && (c == 0x8e || c == 0x8f || (c >= 0xaa && c <= 0xae))) ||
         (b == 0x81 && c >= 0xa6 && c <= 0xa9);
}

std::string DataSafe(std::string_view s) {
  const std::string valid = ValidUtf8(s);
  std::string out;
  out.reserve(valid.size());
  for (std::size_t i = 0; i < valid.size();) {
    const std::size_t n = Utf8SequenceAt(valid, i);
    if (!IsBidiControl(valid, i, n)) out.append(valid, i, n);
    i += n;
  }
  return out;
}

std::string FileSafe(std::string_view s) {
  const std::string valid = DataSafe(s);
  std::string out;
  out.reserve(valid.size());
  for (std::size_t i = 0; i < valid.size();) {
    const std::size_t n = Utf8SequenceAt(valid, i);
    if (!IsControl(valid, i, n) || valid[i] == '\n' || valid[i] == '\t') out.append(valid, i, n);
    i += n;
  }
  return out;
}

std::string ZoneAbbreviation(std::string_view a) {
  if (a.empty() || a.size() > kMaxZoneAbbreviation) return {};
  for (const char c : a)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
          c == '-'))
      return {};
  return std::string(a);
}

std::string TerminalSafe(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = Utf8SequenceAt(s, i);
    if (n == 0 || IsControl(s, i, n) || IsBidiControl(s, i, n)) {
      out += '?';
      i += n == 0 ? 1 : n;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  return out;
}

std::string EchoedValue(std::string_view s) {
  const std::string safe = TerminalSafe(s);
  std::size_t characters = 0;
  for (std::size_t i = 0; i < safe.size();) {
    if (characters == kMaxEchoedCharacters) return safe.substr(0, i) + "...";
    const std::size_t n = Utf8SequenceAt(safe, i);
    i += n == 0 ? 1 : n;
    ++characters;
  }
  return safe;
}

}  // namespace report
