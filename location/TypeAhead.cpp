#include "location/TypeAhead.h"

#include <cctype>

#include "location/CityMatch.h"
#include "location/CityTable.h"
#include "location/ZoneTable.h"

namespace location {

int ZoneTypeAheadRow(std::string_view typed) {
  if (typed.empty()) return -1;
  for (std::size_t row = 0; row < kTimeZoneTable.size(); ++row) {
    std::string_view label = kTimeZoneTable[row].label;
    while (!label.empty() && label.front() == ' ') label.remove_prefix(1);
    if (label.size() < typed.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < typed.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(label[i])) ==
             std::tolower(static_cast<unsigned char>(typed[i]));
    if (same) return static_cast<int>(row);
  }
  return -1;
}

int TypeAhead::Find(std::string_view typed) const {
  return list_ == List::Cities ? TypeAheadRow(typed, kCityTable) : ZoneTypeAheadRow(typed);
}

int TypeAhead::Typed(std::string_view character, long long nowMs) {
  if (!typedBefore_ || nowMs - lastMs_ >= kTypeAheadPauseMs || nowMs < lastMs_) search_.clear();
  typedBefore_ = true;
  lastMs_ = nowMs;
  search_ += character;
  int row = Find(search_);
  if (row < 0 && search_ != character) {  // a new first letter starts again
    search_ = std::string(character);
    row = Find(search_);
  }
  return row;
}

}  // namespace location
