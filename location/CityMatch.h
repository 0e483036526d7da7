#pragma once
// Finding a built-in city from a text a person types: the name or a
// beginning of it, ignoring case, accents, blanks and punctuation; a word of
// the name; and, when nothing fits, the nearest names to suggest.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "location/CityRecord.h"

namespace location {

// The text folded for matching, as its words: ASCII letters lower-cased,
// Latin letters with accents (U+00C0 ... U+017F, and S and T with comma
// below) as their base letters ("ß" as "ss", "Æ" as "ae"), combining
// accents dropped, digits and letters of other scripts kept byte for byte;
// blanks, punctuation and bytes that are not UTF-8 separate the words.
// "Sao Paulo, Brazil" and "SÃO-PAULO brazil" both give {"sao", "paulo", "brazil"}.
std::vector<std::string> MatchWords(std::string_view text);

struct CityMatch {
  enum class Kind { Found, Ambiguous, NoMatch };
  Kind kind = Kind::NoMatch;
  int row = -1;                  // Found: the row
  std::vector<int> candidates;   // Ambiguous: every name that fits, in table order
  std::vector<int> suggestions;  // NoMatch: the nearest names, nearest first (at most 3)
};

inline constexpr int kMaxCitySuggestions = 3;

// The city `text` names in `table`, tried in this order, the first that
// fits deciding:
//  1. the name exactly, byte for byte;
//  2. the folded text, blanks and punctuation left out, is the whole
//     folded name likewise;
//  3. it begins the folded name ("sao paulo", "saopaulo" and "sao paulo brazil" find
//     "Sao Paulo, Brazil");
//  4. it begins a later word of the name ("petersburg" finds
//     "St. Petersburg, Russia").
// Several different names at one step are Ambiguous, unless exactly one of
// them has the folded text as its whole city part (before the comma), or,
// of several such, exactly one is the city its IANA zone is named after
// ("london" is "London, UK", zone Europe/London, not "London, ON").
// Rows with the same name count once (the first is given). When nothing
// fits, NoMatch with the names nearest in spelling (edit distance, a
// transposition counting one, against a beginning of the name or of a
// later word of it): at most 1 edit for texts of 3 to 5 letters, 2 up to
// 9, 3 beyond; none for shorter texts.
CityMatch MatchCity(std::string_view text, std::span<const CityRecord> table);

// The same over the built-in table of 390 cities.
CityMatch MatchCity(std::string_view text);

// Type-ahead in a list of city names: the first row whose name begins with
// `typed`, both folded as by MatchWords (case and accents ignored, a run of
// blanks and punctuation one separator; a separator typed last must be
// followed by a word: "new " finds "New York, NY", not "Newark, NJ").
// -1 when none does or nothing is typed.
int TypeAheadRow(std::string_view typed, std::span<const CityRecord> table);

}  // namespace location
