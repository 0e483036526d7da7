#include "i18n/Messages.h"

namespace i18n {
namespace {

// Held here so the texts handed out live until the program ends.
std::shared_ptr<const Catalogue>& Installed() {
  static std::shared_ptr<const Catalogue> catalogue;
  return catalogue;
}

}  // namespace

void InstallCatalogue(std::shared_ptr<const Catalogue> catalogue) { Installed() = std::move(catalogue); }

const Catalogue* InstalledCatalogue() { return Installed().get(); }

const char* Tr(const char* msgid) { return TrC("", msgid); }

const char* TrC(const char* context, const char* msgid) {
  const Catalogue* c = InstalledCatalogue();
  if (!c) return msgid;
  const char* found = c->Find(context, msgid);
  return found ? found : msgid;
}

const char* TrN(const char* singular, const char* plural, std::uint64_t n) {
  return TrCN("", singular, plural, n);
}

const char* TrCN(const char* context, const char* singular, const char* plural, std::uint64_t n) {
  const Catalogue* c = InstalledCatalogue();
  if (c) {
    if (const char* found = c->FindPlural(context, singular, n)) return found;
  }
  return n == 1 ? singular : plural;
}

std::string_view TrView(std::string_view context, std::string_view msgid) {
  const Catalogue* c = InstalledCatalogue();
  if (!c || msgid.empty()) return msgid;
  const char* found = c->Find(context, msgid);
  return found ? std::string_view(found) : msgid;
}

}  // namespace i18n
