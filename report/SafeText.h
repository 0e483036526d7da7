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
// embeddings, overrides and isolates (U+202A..U+202E, U+2066..U+2069, which
// reorder the rest of the line) and bytes that are not UTF-8 become '?'.
std::string TerminalSafe(std::string_view s);

// `s` for a file: valid UTF-8 (as ValidUtf8) without C0 controls but the
// newline and the tab, DEL or C1 controls (dropped).
std::string FileSafe(std::string_view s);

// A value for an error message: TerminalSafe, and when longer than
// kMaxEchoedCharacters characters, cut there with "..." appended.
std::string EchoedValue(std::string_view s);

}  // namespace report
