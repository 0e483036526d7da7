#include "report/LinePainter.h"

namespace report {

bool DrawLine(LineCache& cache, int row, int lineHeight, int x, bool force, platform::Canvas& canvas,
              std::string_view text) {
  if (row < 1 || row > kReportRows) return false;
  const std::string_view cut = text.substr(0, kMaxLineText);
  CachedLine& line = cache.rows[static_cast<std::size_t>(row)];
  if (!force && cut == line.text) return false;
  const int y = (row - 1) * lineHeight;
  const platform::TextExtent previous = line.extent;
  line.extent = canvas.GetTextExtent(cut);
  line.x = x;
  canvas.ReplaceText(x, y, previous, cut);  // the old text's extent erased, the new one drawn
  line.text.assign(cut);
  return true;
}

}  // namespace report
