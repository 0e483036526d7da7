#include "platform/UserLanguages.h"

#include <windows.h>

#include <cstdlib>

#include "i18n/Language.h"
#include "platform/win32/Wide.h"

namespace platform {

std::vector<std::string> UserLanguages() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0')
      return i18n::LanguagesFromEnvironment([](const char* n) { return std::getenv(n); });
  }
  std::vector<std::string> out;
  ULONG count = 0, size = 0;
  if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) && size > 0) {
    std::wstring names(size, L'\0');
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) {
      // A list of NUL-terminated names, ended by an empty one.
      for (const wchar_t* p = names.c_str(); *p != L'\0'; p += wcslen(p) + 1)
        out.push_back(win32::Narrow(p));
    }
  }
  if (out.empty()) {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                         LOCALE_NAME_MAX_LENGTH, 0) > 0)
      out.push_back(win32::Narrow(name));
  }
  return out;
}

}  // namespace platform
