#pragma once
// The string table: every user-visible word that is not a format string,
// addressed by a small id, fetched through a ring of ten buffers.

#include <array>
#include <string_view>

namespace report {

inline constexpr int kTextRingSize = 10;    // buffers
inline constexpr int kTextBufferSize = 80;  // characters per buffer
inline constexpr int kMaxLoadedText = 78;   // characters copied, plus the terminator

// Ids of the texts named in the code.
namespace text {
inline constexpr int kErrorRegisteringClass = 1;
inline constexpr int kWindowCreationFailed = 2;
inline constexpr int kTruePhaseInvalidSelector = 3;
inline constexpr int kInternalErrorCaption = 4;
inline constexpr int kFirstLabel = 17;  // label of row r is id r + 16
inline constexpr int kMonthBase = 47;   // month m (1-based) is id 47 + m
inline constexpr int kMinute = 96;
inline constexpr int kMinutes = 97;
inline constexpr int kHour = 98;
inline constexpr int kHours = 99;
inline constexpr int kDay = 100;
inline constexpr int kDays = 101;
inline constexpr int kProgramName = 102;
inline constexpr int kHelpFile = 103;
inline constexpr int kSettingsFile = 104;
}  // namespace text

// The stored text of `id`, or "" for an id without a text.
std::string_view StringTableEntry(int id);

// Ten buffers used in turn: a text stays valid until ten further loads.
class TextRing {
 public:
  // Copies text `id` (at most 78 characters) into the next buffer and returns it.
  const char* LoadText(int id);
  // The same with a smaller limit (the labels are read with 38).
  // In another language (a catalogue installed, i18n/) the labels and month
  // names come translated: a label keeps the English one's width in
  // characters (padded with blanks in front, as the English labels are), and
  // the limit counts bytes up to the buffer's, cut on a character boundary.
  const char* LoadText(int id, int maxChars);
  // The unit word for `n` ("day" / "days", kDay / kDays and the others): the
  // English entry by n == 1, or the catalogue's plural form for n.
  const char* LoadUnit(int n, int singularId, int pluralId);
  int nextIndex() const { return next_; }

 private:
  std::array<std::array<char, kTextBufferSize>, kTextRingSize> buffers_{};
  int next_ = 0;
};

}  // namespace report
