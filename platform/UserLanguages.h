#pragma once
// The languages the user reads, best first, as language codes ("de_DE.UTF-8",
// "pt-BR"): on POSIX from LANGUAGE, LC_ALL, LC_MESSAGES and LANG (the C
// locale is English, {}); on Windows the user's preferred UI languages
// (GetUserPreferredUILanguages, else GetUserDefaultUILanguage), unless
// LC_ALL, LC_MESSAGES or LANG is set in the environment, which then decide
// as on POSIX (the tests choose the language that way).

#include <string>
#include <vector>

namespace platform {

std::vector<std::string> UserLanguages();

}  // namespace platform
