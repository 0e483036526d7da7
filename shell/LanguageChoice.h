#pragma once
// The Options menu's language: the system's (the default) or one of the
// languages Quillet ships, kept as our own value in the settings store. The
// choice takes effect when the program starts again (every text already
// shown, the menus and the tray tip among them, keeps its language).

#include <string>
#include <string_view>
#include <vector>

#include "platform/SettingsStore.h"

namespace shell {

// The language code in UTF-8 ("de", "pt_BR"); absent or "" is the system's.
inline constexpr std::string_view kValueLanguage = "language";

// The stored choice: "" for the system's language, else a shipped code
// (anything else stored counts as the system's).
std::string ReadLanguageChoice(platform::SettingsStore& store);
// Stores `code` ("" for the system's) in one commit; false when nothing was kept.
bool WriteLanguageChoice(platform::SettingsStore& store, std::string_view code);

// The languages a desktop program starts in: the choice, else `system`'s.
std::vector<std::string> LanguagesToUse(const std::string& choice,
                                        const std::vector<std::string>& system);

// At a desktop program's start: installs the catalogue of the stored
// choice, else of `system` (the user's languages), found relative to the
// program at `programPath`; returns the one-line warning of a missing or
// damaged catalogue, or "".
std::string StartInChosenLanguage(platform::SettingsStore& store, std::string_view programPath,
                                  const std::vector<std::string>& system);

// The language items of the Options menu, in order: the system's, then
// each shipped language under its own name (not the pseudo-language).
struct LanguageItem {
  std::string code;  // "" for the system's
  std::string text;  // with its access key
};
std::vector<LanguageItem> LanguageItems();

// What the program says after a new choice: it takes effect on a restart.
std::string LanguageRestartText();

}  // namespace shell
