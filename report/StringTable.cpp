#include "report/StringTable.h"

#include <algorithm>
#include <array>
#include <cstring>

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
  const std::size_t limit = static_cast<std::size_t>(std::clamp(maxChars, 0, kMaxLoadedText));
  const std::size_t n = std::min(text.size(), limit);
  if (n > 0) std::memcpy(buffer.data(), text.data(), n);
  buffer[n] = '\0';
  return buffer.data();
}

}  // namespace report
