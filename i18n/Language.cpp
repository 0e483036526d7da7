#include "i18n/Language.h"

#include <fstream>
#include <sstream>

#include "i18n/Messages.h"

namespace i18n {
namespace {

inline constexpr std::size_t kMaxCatalogueBytes = 8u << 20;  // a larger file is refused

bool ValidName(std::string_view name) {
  if (name.empty() || name.size() > 32) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// The file's bytes, or false when it cannot be opened (missing); a file larger
// than kMaxCatalogueBytes is read as empty (refused as damaged).
bool ReadFile(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  out->clear();
  if (size < 0 || static_cast<std::uint64_t>(size) > kMaxCatalogueBytes) return true;
  out->resize(static_cast<std::size_t>(size));
  in.read(out->data(), size);
  if (in.gcount() != size) out->clear();
  return true;
}

}  // namespace

bool IsShippedLanguage(std::string_view code) {
  if (code == "en") return true;
  for (const ShippedLanguage& l : kShippedLanguages)
    if (l.code == code) return true;
  return false;
}

std::vector<std::string> LanguagesFromEnvironment(const std::function<const char*(const char*)>& get) {
  auto value = [&](const char* name) -> std::string_view {
    const char* v = get(name);
    return v ? std::string_view(v) : std::string_view();
  };
  std::string_view locale = value("LC_ALL");
  if (locale.empty()) locale = value("LC_MESSAGES");
  if (locale.empty()) locale = value("LANG");
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C.") return {};
  std::vector<std::string> out;
  std::string_view list = value("LANGUAGE");
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view item = list.substr(0, colon);
    if (!item.empty()) out.emplace_back(item);
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  if (out.empty()) out.emplace_back(locale);
  return out;
}

std::vector<std::string> CatalogueNames(std::string_view language) {
  language = language.substr(0, language.find_first_of(".@"));
  if (!ValidName(language) || language == "C" || language == "POSIX") return {};
  std::string name(language);
  for (char& c : name)
    if (c == '-') c = '_';
  std::vector<std::string> out{name};
  const std::size_t underscore = name.find('_');
  if (underscore != std::string::npos && underscore > 0) out.push_back(name.substr(0, underscore));
  return out;
}

std::vector<std::string> CatalogueFolders(std::string_view programPath) {
  const std::size_t slash = programPath.find_last_of("/\\");
  if (slash == std::string_view::npos) return {};
  const std::string folder(programPath.substr(0, slash + 1));
  return {folder + "locale", folder + "../share/locale"};
}

LoadedLanguage LoadLanguage(const std::vector<std::string>& languages,
                            const std::vector<std::string>& folders, bool explicitly) {
  LoadedLanguage out;
  std::string asked;  // the first shipped (or explicit) language not found
  for (const std::string& language : languages) {
    const std::vector<std::string> names = CatalogueNames(language);
    // English is built in: asking for it ends the search.
    if (!names.empty() && names.back() == "en" && names.front() != "en_XA") break;
    for (const std::string& name : names) {
      for (const std::string& folder : folders) {
        const std::string path = folder + "/" + name + "/LC_MESSAGES/quillet.mo";
        std::string bytes;
        if (!ReadFile(path, &bytes)) continue;
        std::string reason;
        std::optional<Catalogue> catalogue = Catalogue::Parse(std::move(bytes), &reason);
        if (!catalogue) {
          out.warning =
              "the catalogue " + path + " is damaged (" + reason + "); the texts stay in English";
          return out;
        }
        out.catalogue = std::make_shared<const Catalogue>(std::move(*catalogue));
        out.name = name;
        return out;
      }
    }
    if (asked.empty() && !names.empty() &&
        (explicitly || IsShippedLanguage(names.front()) ||
         (names.size() > 1 && IsShippedLanguage(names.back()))))
      asked = names.front();
  }
  if (!asked.empty())
    out.warning = "no catalogue for the language " + asked + "; the texts stay in English";
  return out;
}

std::string UseLanguage(const std::vector<std::string>& languages, std::string_view programPath,
                        bool explicitly) {
  LoadedLanguage loaded = LoadLanguage(languages, CatalogueFolders(programPath), explicitly);
  InstallCatalogue(loaded.catalogue);
  return loaded.warning;
}

}  // namespace i18n
