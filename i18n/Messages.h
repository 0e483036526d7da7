#pragma once
// The texts users read, in the language chosen at start-up. Each human text
// of the program goes through one of these (the keywords po/ extracts):
//   Tr("Full moon")                    the text
//   TrC("month", "May")                the text in a context, where one English
//                                      word has two meanings
//   TrN("%d day", "%d days", n)        the form for count n
//   N_("Full moon"), NC_("month", "May") mark a text in a table for extraction
//                                      only; the table's user translates it later
// With no catalogue installed (English, the C locale, a missing catalogue) every
// one of them returns its English text unchanged, the same pointer.

#include <cstdint>
#include <memory>
#include <string_view>

#include "i18n/Catalogue.h"

#define N_(text) text
#define NC_(context, text) text

namespace i18n {

// Makes `catalogue` the one in use (nullptr: English). Called at start-up,
// before any thread or window reads a text; the catalogue stays while the
// program runs.
void InstallCatalogue(std::shared_ptr<const Catalogue> catalogue);

// The catalogue in use, or nullptr for English.
const Catalogue* InstalledCatalogue();

const char* Tr(const char* msgid);
const char* TrC(const char* context, const char* msgid);
const char* TrN(const char* singular, const char* plural, std::uint64_t n);
const char* TrCN(const char* context, const char* singular, const char* plural, std::uint64_t n);

// The same for a text already held as a view (a table's entry): the
// translation, or `msgid` itself.
std::string_view TrView(std::string_view context, std::string_view msgid);

}  // namespace i18n
