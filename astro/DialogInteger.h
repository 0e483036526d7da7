#pragma once
// How a dialog's edit field is read as a whole number (the Set Universal
// Time fields): leading blanks, then an optional '-' when signed, then one or
// more decimal digits and nothing else. Anything else is not a number, and
// neither is a value that does not fit 32 bits (signed: -2147483648 ...
// 2147483647; unsigned: 0 ... 4294967295).

#include <optional>
#include <string_view>

namespace astro {

// The number in `text`, or nothing when the text is not a number. An
// unsigned value is returned as the int of the same 32 bits, so 4294967295
// reads as -1 (the "unchanged" marker of the working instant).
std::optional<int> ReadDialogInteger(std::string_view text, bool isSigned);

}  // namespace astro
