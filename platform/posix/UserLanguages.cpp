#include "platform/UserLanguages.h"

#include <cstdlib>

#include "i18n/Language.h"

namespace platform {

std::vector<std::string> UserLanguages() {
  return i18n::LanguagesFromEnvironment([](const char* name) { return std::getenv(name); });
}

}  // namespace platform
