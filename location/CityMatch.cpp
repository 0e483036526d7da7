#include "location/CityMatch.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "location/CityTable.h"

namespace location {
namespace {

// Base letters of U+00C0 ... U+017F, one character per code point; '1',
// '2', '4' and '5' stand for the two-letter foldings of Expansion, ' ' for
// a separator.
inline constexpr std::string_view kLatinFold =
    "aaaaaa1ceeeeiiii"   // U+00C0 ... U+00CF (C6: ae)
    "dnooooo ouuuuyt2"   // U+00D0 ... U+00DF (D7: times sign; DE: th apart; DF: ss)
    "aaaaaa1ceeeeiiii"   // U+00E0 ... U+00EF
    "dnooooo ouuuuyty";  // U+00F0 ... U+00FF (F7: division sign; FE: th apart)
inline constexpr std::string_view kLatinExtendedFold =
    "aaaaaaccccccccdd"   // U+0100 ... U+010F
    "ddeeeeeeeeeegggg"   // U+0110 ... U+011F
    "gggghhhhiiiiiiii"   // U+0120 ... U+012F
    "ii44jjkkklllllll"   // U+0130 ... U+013F (132, 133: ij)
    "lllnnnnnnnnnoooo"   // U+0140 ... U+014F
    "oo55rrrrrrssssss"   // U+0150 ... U+015F (152, 153: oe)
    "ssttttttuuuuuuuu"   // U+0160 ... U+016F
    "uuuuwwyyyzzzzzzs";  // U+0170 ... U+017F
static_assert(kLatinFold.size() == 0x40 && kLatinExtendedFold.size() == 0x80);

std::string_view Expansion(char code) {
  switch (code) {
    case '1': return "ae";
    case '2': return "ss";  // U+00DF; U+00DE and U+00FE are handled apart
    case '4': return "ij";
    case '5': return "oe";
    default: return {};
  }
}

// Decodes one UTF-8 sequence at `pos`; nullopt (and one byte consumed) for
// a byte that does not begin a well-formed sequence.
std::optional<std::uint32_t> DecodeUtf8(std::string_view s, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b0 = byte(pos);
  int length = 0;
  std::uint32_t cp = 0;
  if (b0 < 0x80) {
    ++pos;
    return b0;
  } else if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    cp = b0 & 0x1Fu;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    cp = b0 & 0x0Fu;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    cp = b0 & 0x07u;
  } else {
    ++pos;
    return std::nullopt;
  }
  if (pos + static_cast<std::size_t>(length) > s.size()) {
    ++pos;
    return std::nullopt;
  }
  for (int k = 1; k < length; ++k) {
    const unsigned char b = byte(pos + static_cast<std::size_t>(k));
    if ((b & 0xC0u) != 0x80u) {
      ++pos;
      return std::nullopt;
    }
    cp = cp << 6 | (b & 0x3Fu);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return std::nullopt;
  }
  pos += static_cast<std::size_t>(length);
  return cp;
}

// The compact form of the words (no separators) and where each word begins in it.
struct Folded {
  std::string compact;
  std::vector<std::size_t> wordStarts;
};

Folded Fold(std::string_view text) {
  Folded f;
  for (const std::string& w : MatchWords(text)) {
    f.wordStarts.push_back(f.compact.size());
    f.compact += w;
  }
  return f;
}

// The folded city part: the name before its first comma.
std::string CityPart(std::string_view name) {
  std::string out;
  for (const std::string& w : MatchWords(name.substr(0, name.find(',')))) out += w;
  return out;
}

// The folded city of an IANA zone name: its last part ("America/St_Thomas"
// gives "stthomas"); "" for a missing name.
std::string ZoneCityPart(const char* zoneName) {
  if (zoneName == nullptr) return {};
  const std::string_view zone(zoneName);
  std::string out;
  for (const std::string& w : MatchWords(zone.substr(zone.find_last_of('/') + 1))) out += w;
  return out;
}

// The smallest edit distance (insertions, deletions, substitutions and
// transpositions of neighbours, one each) between `a` and any beginning of `b`.
std::size_t PrefixDistance(std::string_view a, std::string_view b) {
  const std::size_t n = a.size(), m = b.size();
  // Three rows of the table: i - 2, i - 1, i.
  std::vector<std::size_t> before(m + 1), previous(m + 1), current(m + 1);
  for (std::size_t j = 0; j <= m; ++j) previous[j] = j;
  if (n == 0) return 0;
  for (std::size_t i = 1; i <= n; ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      std::size_t d = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d = std::min(d, before[j - 2] + 1);
      current[j] = d;
    }
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return *std::min_element(previous.begin(), previous.end());
}

std::size_t AllowedEdits(std::size_t letters) {
  if (letters < 3) return 0;
  if (letters <= 5) return 1;
  if (letters <= 9) return 2;
  return 3;
}

bool SameName(std::span<const CityRecord> table, int a, int b) {
  return std::string_view(table[static_cast<std::size_t>(a)].name) ==
         table[static_cast<std::size_t>(b)].name;
}

// Adds row i unless a row with the same name is already there.
void AddDistinct(std::span<const CityRecord> table, std::vector<int>& rows, int i) {
  for (int r : rows)
    if (SameName(table, r, i)) return;
  rows.push_back(i);
}

// One step's result: Found for a single name (or a single whole city
// part), Ambiguous for several, nullopt for none.
std::optional<CityMatch> Decide(std::span<const CityRecord> table, const std::vector<int>& rows,
                                std::string_view compact) {
  if (rows.empty()) return std::nullopt;
  CityMatch m;
  if (rows.size() == 1) {
    m.kind = CityMatch::Kind::Found;
    m.row = rows.front();
    return m;
  }
  std::vector<int> whole;
  for (int r : rows)
    if (CityPart(table[static_cast<std::size_t>(r)].name) == compact) whole.push_back(r);
  if (whole.size() > 1) {
    // Of several cities of that name, the one its time zone is named after
    // ("London" is Europe/London's London, not London, ON).
    std::vector<int> zoneCities;
    for (int r : whole)
      if (ZoneCityPart(table[static_cast<std::size_t>(r)].zoneName) == compact) zoneCities.push_back(r);
    if (zoneCities.size() == 1) whole = zoneCities;
  }
  if (whole.size() == 1) {
    m.kind = CityMatch::Kind::Found;
    m.row = whole.front();
    return m;
  }
  m.kind = CityMatch::Kind::Ambiguous;
  m.candidates = rows;
  return m;
}

}  // namespace

std::vector<std::string> MatchWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  const auto endWord = [&] {
    if (!word.empty()) words.push_back(std::move(word));
    word.clear();
  };
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const std::optional<std::uint32_t> cp = DecodeUtf8(text, pos);
    if (!cp) {
      endWord();
      continue;
    }
    const std::uint32_t c = *cp;
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      word += static_cast<char>(c);
    } else if (c >= 'A' && c <= 'Z') {
      word += static_cast<char>(c - 'A' + 'a');
    } else if (c < 0x80) {
      endWord();  // blanks, punctuation, control characters
    } else if (c >= 0x300 && c <= 0x36F) {
      // combining accents: the letter before them stands alone
    } else if (c == 0xDE || c == 0xFE) {
      word += "th";
    } else if (c >= 0xC0 && c <= 0x17F) {
      const char f = c < 0x100 ? kLatinFold[c - 0xC0] : kLatinExtendedFold[c - 0x100];
      if (f == ' ') endWord();
      else if (const std::string_view e = Expansion(f); !e.empty()) word += e;
      else word += f;
    } else if (c >= 0x218 && c <= 0x21B) {
      word += c < 0x21A ? 's' : 't';  // S and T with comma below
    } else if (c < 0xC0 || (c >= 0x2000 && c <= 0x206F) || c == 0x3000) {
      endWord();  // Latin-1 punctuation and signs, general punctuation, wide blank
    } else {
      word.append(text.substr(start, pos - start));
    }
  }
  endWord();
  return words;
}

CityMatch MatchCity(std::string_view text, std::span<const CityRecord> table) {
  const int count = static_cast<int>(table.size());
  for (int i = 0; i < count; ++i)
    if (text == table[static_cast<std::size_t>(i)].name) {
      CityMatch m;
      m.kind = CityMatch::Kind::Found;
      m.row = i;
      return m;
    }
  const Folded wanted = Fold(text);
  if (wanted.compact.empty()) return {};

  std::vector<Folded> names;
  names.reserve(table.size());
  for (const CityRecord& c : table) names.push_back(Fold(c.name));

  // 2. The whole folded name.
  std::vector<int> rows;
  for (int i = 0; i < count; ++i)
    if (names[static_cast<std::size_t>(i)].compact == wanted.compact) AddDistinct(table, rows, i);
  if (auto m = Decide(table, rows, wanted.compact)) return *m;

  // 3. A beginning of the name.
  for (int i = 0; i < count; ++i)
    if (names[static_cast<std::size_t>(i)].compact.starts_with(wanted.compact))
      AddDistinct(table, rows, i);
  if (auto m = Decide(table, rows, wanted.compact)) return *m;

  // 4. A beginning of a later word.
  for (int i = 0; i < count; ++i) {
    const Folded& f = names[static_cast<std::size_t>(i)];
    for (std::size_t w = 1; w < f.wordStarts.size(); ++w)
      if (std::string_view(f.compact).substr(f.wordStarts[w]).starts_with(wanted.compact)) {
        AddDistinct(table, rows, i);
        break;
      }
  }
  if (auto m = Decide(table, rows, wanted.compact)) return *m;

  // Nothing fits: the nearest names.
  const std::size_t allowed = AllowedEdits(wanted.compact.size());
  if (allowed == 0) return {};
  struct Near {
    std::size_t distance;
    int row;
  };
  std::vector<Near> near;
  for (int i = 0; i < count; ++i) {
    const Folded& f = names[static_cast<std::size_t>(i)];
    std::size_t best = allowed + 1;
    for (std::size_t start : f.wordStarts) {
      // Every letter past the end of the name costs an edit: no need to look.
      if (wanted.compact.size() > f.compact.size() - start + allowed) continue;
      best = std::min(best, PrefixDistance(wanted.compact, std::string_view(f.compact).substr(start)));
    }
    if (best <= allowed) near.push_back({best, i});
  }
  std::stable_sort(near.begin(), near.end(),
                   [](const Near& a, const Near& b) { return a.distance < b.distance; });
  CityMatch m;
  for (const Near& n : near) {
    if (n.distance != near.front().distance) break;  // the nearest only
    AddDistinct(table, m.suggestions, n.row);
    if (static_cast<int>(m.suggestions.size()) == kMaxCitySuggestions) break;
  }
  return m;
}

CityMatch MatchCity(std::string_view text) { return MatchCity(text, kCityTable); }

namespace {

// The folded words, one blank between them.
std::string FoldedLine(std::string_view text) {
  std::string line;
  for (const std::string& word : MatchWords(text)) {
    if (!line.empty()) line += ' ';
    line += word;
  }
  return line;
}

}  // namespace

int TypeAheadRow(std::string_view typed, std::span<const CityRecord> table) {
  std::string want = FoldedLine(typed);
  if (want.empty()) return -1;
  // A separator typed last: the next word must follow.
  std::size_t last = typed.size() - 1;  // the last character's first byte
  while (last > 0 && (static_cast<unsigned char>(typed[last]) & 0xC0) == 0x80) --last;
  if (MatchWords(typed.substr(last)).empty()) want += ' ';
  for (std::size_t row = 0; row < table.size(); ++row)
    if (FoldedLine(table[row].name).starts_with(want)) return static_cast<int>(row);
  return -1;
}

}  // namespace location
