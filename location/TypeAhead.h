#pragma once
// Typing in the city and zone lists of "Select location": letters typed in
// a row are one search; a pause of kTypeAheadPauseMs or more, or a letter
// with which nothing begins, starts the search again from that letter. The
// same rule for both lists on both desktop programs; the lists only hand
// over each printable character typed and select the row it gives.

#include <string>
#include <string_view>

namespace location {

// A pause this long (ms) or longer between two characters starts a new search.
inline constexpr long long kTypeAheadPauseMs = 1000;

// The zone list: the first zone (kTimeZoneTable) whose label, its leading
// blanks not counted, begins with `typed` (ASCII case ignored): "utc-5"
// finds " UTC-5 (Eastern)". -1 when none does or nothing is typed.
int ZoneTypeAheadRow(std::string_view typed);

class TypeAhead {
 public:
  enum class List { Cities, Zones };  // kCityTable by TypeAheadRow; kTimeZoneTable by ZoneTypeAheadRow
  explicit TypeAhead(List list) : list_(list) {}

  // One printable character (UTF-8) typed at `nowMs` (any clock that never
  // goes back, in ms): the row to select, -1 to leave the selection.
  int Typed(std::string_view character, long long nowMs);
  // What the search holds now.
  const std::string& search() const { return search_; }

 private:
  int Find(std::string_view typed) const;

  List list_;
  std::string search_;
  long long lastMs_ = 0;
  bool typedBefore_ = false;
};

}  // namespace location
