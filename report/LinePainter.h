#pragma once
// The cached line painter: a report row is repainted only when its text
// changed (or the pass forces it), and only the old text's extent is erased.

#include <array>
#include <string>
#include <string_view>

#include "platform/Canvas.h"

namespace report {

inline constexpr int kReportRows = 31;
inline constexpr int kMaxLineText = 59;  // characters kept and painted per row

struct CachedLine {
  std::string text;             // at most 59 characters
  platform::TextExtent extent;  // 0 x 0 before the first paint
  int x = 0;                    // where it was painted
  platform::Rgb colour;         // the colour it was painted in
};

// One cache per column, rows 1 ... 31 (index 0 unused).
struct LineCache {
  std::array<CachedLine, kReportRows + 1> rows;
};

// Paints `text` in `row` at x unless it equals the cached text and `force` is
// off. Returns true when it painted.
bool DrawLine(LineCache& cache, int row, int lineHeight, int x, bool force, platform::Canvas& canvas,
              std::string_view text);

}  // namespace report
