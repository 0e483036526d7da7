#include "platform/RecordingCanvas.h"

#include <algorithm>

namespace platform {

void RecordingCanvas::SetTextColor(Rgb colour) {
  colour_ = colour;
  calls_.push_back(Call{Kind::SetTextColor, 0, 0, 0, 0, {}, colour});
}

void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
  calls_.push_back(Call{Kind::TextOut, x, y, 0, 0, std::string(text), colour_});
  // An opaque text hides whatever it covers.
  const int w = static_cast<int>(text.size()) * charWidth_;
  std::erase_if(visible_, [&](const Visible& v) {
    const int vw = static_cast<int>(v.text.size()) * charWidth_;
    return v.y == y && v.x < x + w && x < v.x + vw;
  });
  visible_.push_back(Visible{x, y, std::string(text), colour_});
}

TextExtent RecordingCanvas::GetTextExtent(std::string_view text) {
  return TextExtent{static_cast<int>(text.size()) * charWidth_, lineHeight_};
}

void RecordingCanvas::FillRect(int x, int y, int width, int height) {
  calls_.push_back(Call{Kind::FillRect, x, y, width, height, {}, {}});
  // Erasing part of a text leaves its other cells: keep it only when no cell
  // of it is touched, else split it into the untouched cells.
  std::vector<Visible> kept;
  for (const Visible& v : visible_) {
    const bool rowHit = v.y < y + height && y < v.y + lineHeight_;
    if (!rowHit) {
      kept.push_back(v);
      continue;
    }
    std::string left, right;
    for (std::size_t i = 0; i < v.text.size(); ++i) {
      const int cx = v.x + static_cast<int>(i) * charWidth_;
      const bool hit = cx < x + width && x < cx + charWidth_;
      if (!hit) (cx < x ? left : right) += v.text[i];
    }
    if (!left.empty()) kept.push_back(Visible{v.x, v.y, left, v.colour});
    if (!right.empty()) {
      const int rx = v.x + static_cast<int>(v.text.size() - right.size()) * charWidth_;
      kept.push_back(Visible{rx, v.y, right, v.colour});
    }
  }
  visible_ = std::move(kept);
}

void RecordingCanvas::CopyBitmap(const Bitmap&, int srcX, int srcY, int width, int height, int destX,
                                 int destY) {
  calls_.push_back(Call{Kind::CopyBitmap,
                        destX,
                        destY,
                        width,
                        height,
                        std::to_string(srcX) + "," + std::to_string(srcY),
                        {}});
}

FontMetrics RecordingCanvas::GetFontMetrics() { return FontMetrics{lineHeight_, 0, maxCharWidth_}; }

int RecordingCanvas::CountTextOutAt(int x, int y) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) {
    return c.kind == Kind::TextOut && c.x == x && c.y == y;
  }));
}

std::string RecordingCanvas::VisibleAt(int x, int y) const {
  for (const Visible& v : visible_)
    if (v.x == x && v.y == y) return v.text;
  return {};
}

bool RecordingCanvas::AnyVisibleOverlapping(int x, int y, int width, int height) const {
  return std::any_of(visible_.begin(), visible_.end(), [&](const Visible& v) {
    const int vw = static_cast<int>(v.text.size()) * charWidth_;
    return v.y < y + height && y < v.y + lineHeight_ && v.x < x + width && x < v.x + vw;
  });
}

}  // namespace platform
