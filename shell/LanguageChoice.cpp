#include "shell/LanguageChoice.h"

#include "i18n/Language.h"
#include "i18n/Messages.h"
#include "shell/SettingsValues.h"

namespace shell {
namespace {

// Each language under its own name, with an access key no other item of
// the Options menu has (Japanese and Russian as their menus write one).
struct Named {
  std::string_view code;
  std::string_view text;
};
inline constexpr Named kNames[] = {
    {"de", "&Deutsch"},     {"en", "&English"},    {"es", "Españo&l"}, {"fr", "&Français"},
    {"it", "&Italiano"},    {"ja", "日本語 (&J)"}, {"pl", "P&olski"},  {"pt_BR", "Português (&Brasil)"},
    {"ru", "Русский (&R)"},
};

bool Listed(std::string_view code) {
  for (const Named& n : kNames)
    if (n.code == code) return true;
  return false;
}

}  // namespace

std::string ReadLanguageChoice(platform::SettingsStore& store) {
  if (!store.OpenKey(false)) return {};
  const std::optional<platform::SettingsBytes> b = store.QueryValue(kValueLanguage, 16);
  store.CloseKey();
  if (!b) return {};
  const std::string code(b->begin(), b->end());
  return Listed(code) && i18n::IsShippedLanguage(code) ? code : std::string();
}

bool WriteLanguageChoice(platform::SettingsStore& store, std::string_view code) {
  return CommitValues(store, {{std::string(kValueLanguage),
                               platform::SettingsBytes(code.begin(), code.end())}});
}

std::vector<std::string> LanguagesToUse(const std::string& choice,
                                        const std::vector<std::string>& system) {
  if (!choice.empty()) return {choice};
  return system;
}

std::string StartInChosenLanguage(platform::SettingsStore& store, std::string_view programPath,
                                  const std::vector<std::string>& system) {
  const std::string choice = ReadLanguageChoice(store);
  return i18n::UseLanguage(LanguagesToUse(choice, system), programPath, !choice.empty());
}

std::vector<LanguageItem> LanguageItems() {
  // TRANSLATORS: the Options menu's first language item: the language the
  // system is set to.
  std::vector<LanguageItem> items{{"", i18n::Tr("&System Language")}};
  for (const Named& n : kNames) items.push_back({std::string(n.code), std::string(n.text)});
  return items;
}

std::string LanguageRestartText() {
  return i18n::Tr("Quillet shows the language you chose when it starts again.");
}

}  // namespace shell
