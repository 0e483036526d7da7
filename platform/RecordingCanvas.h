#pragma once
// A canvas for tests: records every call and keeps what is visible per
// drawn text, so a test can see both the calls and the result.

#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace platform {

class RecordingCanvas final : public Canvas {
 public:
  enum class Kind { SetTextColor, TextOut, FillRect, CopyBitmap, SetClip, ClearClip, TextOverlay };
  struct Call {
    Kind kind;
    int x = 0, y = 0, width = 0, height = 0;
    std::string text;
    Rgb colour;
  };
  // A text still visible on the canvas: drawn and not since erased.
  struct Visible {
    int x = 0, y = 0;
    std::string text;
    Rgb colour;
  };

  // Fixed metrics: the widest character is maxCharWidth, lines are
  // lineHeight high, and every character of a drawn text advances `advance`
  // (narrower than the widest, as in a proportional font).
  explicit RecordingCanvas(int maxCharWidth = 8, int lineHeight = 16, int advance = 3)
      : maxCharWidth_(maxCharWidth), lineHeight_(lineHeight), charWidth_(advance) {}

  void SetTextColor(Rgb colour) override;
  void TextOut(int x, int y, std::string_view text) override;
  TextExtent GetTextExtent(std::string_view text) override;
  void FillRect(int x, int y, int width, int height) override;
  void CopyBitmap(const Bitmap& bitmap, int srcX, int srcY, int width, int height, int destX,
                  int destY) override;
  FontMetrics GetFontMetrics() override;
  void SetClip(int x, int y, int width, int height) override {
    calls_.push_back(Call{Kind::SetClip, x, y, width, height, {}, {}});
  }
  void ClearClip() override { calls_.push_back(Call{Kind::ClearClip, 0, 0, 0, 0, {}, {}}); }
  // Recorded, but not among the visible texts: the letters lie over a picture.
  void TextOverlay(int x, int y, std::string_view text) override {
    calls_.push_back(Call{Kind::TextOverlay, x, y, 0, 0, std::string(text), colour_});
  }

  const std::vector<Call>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // Texts drawn at (x, y) since the calls were last cleared.
  int CountTextOutAt(int x, int y) const;
  // What can be seen on the canvas, in drawing order.
  const std::vector<Visible>& visible() const { return visible_; }
  // The text visible at (x, y), or "" when nothing is.
  std::string VisibleAt(int x, int y) const;
  // The visible text whose cells overlap a character cell, "" when none.
  bool AnyVisibleOverlapping(int x, int y, int width, int height) const;

 private:
  int maxCharWidth_;
  int lineHeight_;
  int charWidth_;
  Rgb colour_{255, 255, 255};
  std::vector<Call> calls_;
  std::vector<Visible> visible_;
};

}  // namespace platform
