#pragma once
// Text from outside (a stored or typed place name, a command-line value) on
// its way to a terminal or into JSON: never raw control characters, never
// broken UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace report {

inline constexpr std::size_t kMaxEchoedCharacters = 60;  // of a value an error message repeats

// The length of the well-formed UTF-8 sequence at `s[i]` (1 to 4; shortest
// form, no surrogates, at most U+10FFFF), or 0 when the bytes there are not
// one.
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i);

// At most `maxBytes` of `s`, never ending inside a UTF-8 sequence.
std::string_view CutOnCharacter(std::string_view s, std::size_t maxBytes);

// `s` with every byte that is not part of a well-formed UTF-8 sequence
// replaced by U+FFFD.
std::string ValidUtf8(std::string_view s);

// `s` for a terminal: control characters (C0 such as ESC and newline, DEL,
// C1 such as U+009B, which terminals obey as CSI), the bidirectional
// controls (IsBidiControl) and bytes that are not UTF-8 become '?'.
std::string TerminalSafe(std::string_view s);

// The bidirectional formatting characters at `s[i]` (a sequence of `n`
// bytes): the embeddings and overrides U+202A..U+202E and the isolates
// U+2066..U+2069, which reorder the rest of a line (or of a calendar's or a
// viewer's field) beyond the text they came in, and the marks U+200E,
// U+200F and U+061C, invisible, which move the neutral characters around
// them. A name's own letters carry their direction; none of these is needed.
bool IsBidiControl(std::string_view s, std::size_t i, std::size_t n);

// `s` for a file that escapes control characters itself (JSON): valid UTF-8
// (as ValidUtf8) without the bidirectional controls (dropped).
std::string DataSafe(std::string_view s);

// `s` for a file (iCalendar, CSV): DataSafe without C0 controls but the
// newline and the tab, DEL or C1 controls (dropped).
std::string FileSafe(std::string_view s);

// A zone abbreviation from a zone file or a rule as every output shows it:
// itself when it is 1 to kMaxZoneAbbreviation ASCII letters, digits, '+' or
// '-' (as the zone database's are: "CEST", "+0545", "-03"), else "" (the
// outputs then name the offset alone), so no byte of a crafted zone file
// reaches a terminal or a file, and no label grows without bound.
inline constexpr std::size_t kMaxZoneAbbreviation = 10;
std::string ZoneAbbreviation(std::string_view abbreviation);

// A value for an error message: TerminalSafe, and when longer than
// kMaxEchoedCharacters characters, cut there with "..." appended.
std::string EchoedValue(std::string_view s);

}  // namespace report
