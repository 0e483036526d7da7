#pragma once
// The language of the texts: which the user asks for, where its catalogue
// lies, and loading it (or staying with English, saying why).

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/Catalogue.h"

namespace i18n {

// The languages Quillet ships a catalogue for, with each one's own name
// (the Language menu lists them; English has no catalogue).
struct ShippedLanguage {
  std::string_view code;  // "de", "pt_BR"
  std::string_view name;  // "Deutsch"
};
inline constexpr std::array<ShippedLanguage, 9> kShippedLanguages{{
    {"de", "Deutsch"},
    {"es", "Español"},
    {"fr", "Français"},
    {"it", "Italiano"},
    {"ja", "日本語"},
    {"pl", "Polski"},
    {"pt_BR", "Português (Brasil)"},
    {"ru", "Русский"},
    {"en_XA", "[Ëñğļîšĥ ƥšéûðô]"},
}};

// True for a language code Quillet ships ("de", "pt_BR", "en_XA") or "en".
bool IsShippedLanguage(std::string_view code);

// The languages the POSIX environment asks for, best first, read through
// `get` (getenv): the locale of messages is LC_ALL, else LC_MESSAGES, else
// LANG; when it is unset, "C" or "POSIX" the answer is {} (English), as
// gettext does; otherwise LANGUAGE's colon-separated list when it is set
// and not empty, else that locale.
std::vector<std::string> LanguagesFromEnvironment(const std::function<const char*(const char*)>& get);

// The catalogue names to try for one language, most specific first:
// "de_DE.UTF-8" -> {"de_DE", "de"}; "pt-BR" (Windows) -> {"pt_BR", "pt"};
// "C", "POSIX", "" and names with characters other than letters, digits,
// '_' and '-' -> {} (a name never becomes a path outside the folder).
std::vector<std::string> CatalogueNames(std::string_view language);

// The folders that may hold <name>/LC_MESSAGES/quillet.mo, relative to the
// program at `programPath`: its own folder's locale/ (Windows, beside the
// program) and ../share/locale (the build tree and an installed copy).
std::vector<std::string> CatalogueFolders(std::string_view programPath);

struct LoadedLanguage {
  std::shared_ptr<const Catalogue> catalogue;  // nullptr: English
  std::string name;                            // the catalogue's name ("de"), "" for English
  std::string warning;                         // one line for standard error, or ""
};

// The first catalogue found for `languages` (best first) in `folders`. A
// damaged catalogue gives English with a warning naming the file and the
// fault; so does a shipped language (or one asked for `explicitly`, by an
// option or the settings) whose catalogue is missing. Other languages
// without a catalogue give English silently, as the C library does.
LoadedLanguage LoadLanguage(const std::vector<std::string>& languages,
                            const std::vector<std::string>& folders, bool explicitly);

// Loads as above and installs the result (InstallCatalogue); the warning,
// if any, is returned for the caller to print.
std::string UseLanguage(const std::vector<std::string>& languages, std::string_view programPath,
                        bool explicitly);

}  // namespace i18n
