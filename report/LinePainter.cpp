#include "report/LinePainter.h"

#include "i18n/Messages.h"

namespace report {
namespace {

// The row's text as painted: its first kMaxLineText bytes, or, in another
// language (a catalogue installed), its first kMaxLineText characters, so a
// translated text is never cut inside a character.
std::string_view Cut(std::string_view text) {
  if (i18n::InstalledCatalogue() == nullptr) return text.substr(0, kMaxLineText);
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xc0) == 0x80) continue;
    if (characters++ == static_cast<std::size_t>(kMaxLineText)) return text.substr(0, i);
  }
  return text;
}

}  // namespace

bool DrawLine(LineCache& cache, int row, int lineHeight, int x, bool force, platform::Canvas& canvas,
              std::string_view text) {
  if (row < 1 || row > kReportRows) return false;
  const std::string_view cut = Cut(text);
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
