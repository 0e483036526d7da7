#pragma once
// Text crossing into the system's wide-character calls: UTF-8 on our side,
// UTF-16 on the other. Malformed input (a stray continuation byte, an
// overlong form, a surrogate encoded in UTF-8, an unpaired surrogate) becomes
// U+FFFD, so a conversion never fails and never drops the rest of the text.

#include <string>
#include <string_view>

namespace platform {

std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);

}  // namespace platform
