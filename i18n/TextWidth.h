#pragma once
// The columns a UTF-8 text takes in a terminal: one per character, two for
// the wide characters of East Asian scripts (kana, CJK ideographs, Hangul,
// full-width forms), none for combining marks. Bytes that are no valid UTF-8
// count one column each. The English texts are ASCII: their width is their
// length.

#include <cstddef>
#include <string_view>

namespace i18n {

std::size_t DisplayWidth(std::string_view text);

}  // namespace i18n
