#include "report/StringTable.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "i18n/Messages.h"

namespace report {
namespace {

struct Entry {
  int id;
  std::string_view text;
};

// Texts are exact, leading and trailing blanks included.
constexpr Entry kEntries[] = {
    {1, "Error registering window class"},
    {2, "Window creation failed!"},
    {3, "TRUEPHASE called with invalid phase selector."},
    {4, "Quillet: Internal Error"},
    {17, "      Universal time:"},
    {18, "             Local time:"},
    {20, "         Age of moon:"},
    {21, "          Moon phase:"},
    {22, "             Lunar day:"},
    {23, "       Solunar angle:"},
    {24, "   Moon's distance:"},
    {26, "                    Moon:"},
    {29, "           Day length:"},
    {30, "                      Sun:"},
    {32, "               Location:"},
    {34, "     Last new moon:"},
    {35, "         First quarter:"},
    {36, "             Full moon:"},
    {37, "         Last quarter:"},
    {38, "    Next new moon:"},
    {39, "  Next first quarter:"},
    {40, "      Next full moon:"},
    {41, "  Next last quarter:"},
    {43, "                Equinox:"},
    {44, "                  Soltice:"},
    {48, "January"},
    {49, "February"},
    {50, "March"},
    {51, "April"},
    {52, "May"},
    {53, "June"},
    {54, "July"},
    {55, "August"},
    {56, "September"},
    {57, "October"},
    {58, "November"},
    {59, "December"},
    {96, "minute "},
    {97, "minutes"},
    {98, "hour "},
    {99, "hours"},
    {100, "day"},
    {101, "days"},
    {102, "Quillet"},
    {103, "QUILLET.chm"},
    {104, "QUILLET.ini"},
};

// The entries by id (the ids are small): a text is found by indexing, not
// by a walk through the table (the labels and month names are read on
// every pass).
constexpr int kLastId = [] {
  int last = 0;
  for (const Entry& e : kEntries) last = std::max(last, e.id);
  return last;
}();
constexpr auto kById = [] {
  std::array<std::string_view, kLastId + 1> byId{};
  for (const Entry& e : kEntries)
    if (byId[static_cast<std::size_t>(e.id)].empty()) byId[static_cast<std::size_t>(e.id)] = e.text;
  return byId;
}();

// The contexts of the translated entries: the row labels and the month
// names (the catalogue knows the text without the English blanks).
const char* ContextOf(int id) {
  if (id >= text::kFirstLabel && id <= text::kFirstLabel + 30) return "row label";
  if (id > text::kMonthBase && id <= text::kMonthBase + 12) return "month";
  return nullptr;
}

// The texts the catalogue gets for the entries above, for extraction (the
// entries hold them with their blanks).
[[maybe_unused]] constexpr const char* kMarked[] = {
    NC_("row label", "Universal time:"),
    NC_("row label", "Local time:"),
    NC_("row label", "Age of moon:"),
    NC_("row label", "Moon phase:"),
    NC_("row label", "Lunar day:"),
    NC_("row label", "Solunar angle:"),
    NC_("row label", "Moon's distance:"),
    NC_("row label", "Moon:"),
    NC_("row label", "Day length:"),
    NC_("row label", "Sun:"),
    NC_("row label", "Location:"),
    NC_("row label", "Last new moon:"),
    NC_("row label", "First quarter:"),
    NC_("row label", "Full moon:"),
    NC_("row label", "Last quarter:"),
    NC_("row label", "Next new moon:"),
    NC_("row label", "Next first quarter:"),
    NC_("row label", "Next full moon:"),
    NC_("row label", "Next last quarter:"),
    NC_("row label", "Equinox:"),
    // TRANSLATORS: the solstice row's label (the English keeps its old spelling).
    NC_("row label", "Soltice:"),
    NC_("month", "January"),
    NC_("month", "February"),
    NC_("month", "March"),
    NC_("month", "April"),
    NC_("month", "May"),
    NC_("month", "June"),
    NC_("month", "July"),
    NC_("month", "August"),
    NC_("month", "September"),
    NC_("month", "October"),
    NC_("month", "November"),
    NC_("month", "December"),
};

std::size_t CharacterCount(std::string_view s) {
  std::size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++n;
  return n;
}

// The longest head of `s` of at most `limit` bytes that ends on a character.
std::string_view CutOnCharacter(std::string_view s, std::size_t limit) {
  if (s.size() <= limit) return s;
  std::size_t n = limit;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xc0) == 0x80) --n;
  return s.substr(0, n);
}

}  // namespace

std::string_view StringTableEntry(int id) {
  if (id < 0 || id > kLastId) return {};
  return kById[static_cast<std::size_t>(id)];
}

const char* TextRing::LoadText(int id) { return LoadText(id, kMaxLoadedText); }

const char* TextRing::LoadText(int id, int maxChars) {
  std::array<char, kTextBufferSize>& buffer = buffers_[static_cast<std::size_t>(next_)];
  next_ = (next_ + 1) % kTextRingSize;
  const std::string_view text = StringTableEntry(id);
  if (const char* context = ContextOf(id); context != nullptr && i18n::InstalledCatalogue() != nullptr) {
    const std::size_t start = std::min(text.find_first_not_of(' '), text.size());
    const std::string_view english = text.substr(start);
    const std::string_view translated = i18n::TrView(context, english);
    if (translated.data() != english.data()) {
      // A label: blanks in front to the English entry's width, then the
      // translation (a month name has no blanks, and gets none).
      const std::size_t width = CharacterCount(translated);
      const std::size_t pad = width < text.size() && start > 0 ? text.size() - width : 0;
      const std::size_t room = kTextBufferSize - 1;
      std::string out(std::min(pad, room), ' ');
      out += CutOnCharacter(translated, room - out.size());
      std::memcpy(buffer.data(), out.data(), out.size());
      buffer[out.size()] = '\0';
      return buffer.data();
    }
  }
  const std::size_t limit = static_cast<std::size_t>(std::clamp(maxChars, 0, kMaxLoadedText));
  const std::size_t n = std::min(text.size(), limit);
  if (n > 0) std::memcpy(buffer.data(), text.data(), n);
  buffer[n] = '\0';
  return buffer.data();
}

const char* TextRing::LoadUnit(int n, int singularId, int pluralId) {
  if (i18n::InstalledCatalogue() != nullptr) {
    const auto count = static_cast<std::uint64_t>(n < 0 ? -static_cast<long long>(n) : n);
    const char* form = nullptr;
    // TRANSLATORS: the units of the Moon's age and the title ("03 days, 04 hours, 05 minutes").
    if (singularId == text::kDay) form = i18n::TrCN("age", "day", "days", count);
    if (singularId == text::kHour) form = i18n::TrCN("age", "hour", "hours", count);
    if (singularId == text::kMinute) form = i18n::TrCN("age", "minute", "minutes", count);
    const std::string_view english = StringTableEntry(n == 1 ? singularId : pluralId);
    if (form != nullptr &&
        std::string_view(form) != english.substr(0, english.find_last_not_of(' ') + 1)) {
      std::array<char, kTextBufferSize>& buffer = buffers_[static_cast<std::size_t>(next_)];
      next_ = (next_ + 1) % kTextRingSize;
      const std::string_view cut = CutOnCharacter(form, kTextBufferSize - 1);
      std::memcpy(buffer.data(), cut.data(), cut.size());
      buffer[cut.size()] = '\0';
      return buffer.data();
    }
  }
  return LoadText(n == 1 ? singularId : pluralId);
}

}  // namespace report
