#pragma once
// The report's canvas over the window's backing image: text drawn opaque on
// black with the window's font, rectangles filled black, bitmaps copied.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include "platform/Canvas.h"

namespace platform {

// The canvas's text: UTF-8 when it is valid UTF-8, else Latin-1 bytes.
QString CanvasText(std::string_view text);

// The widest letter or digit of the classic 8-bit set the report's texts are
// written in (Windows-1252), pixels. Symbols such as the per-mille sign are
// left out: they would stretch the grid without ever being drawn.
int MaxCharWidth(const QFontMetrics& metrics);

class ImageCanvas final : public Canvas {
 public:
  ImageCanvas(QImage& image, const QFont& font);

  void SetTextColor(Rgb colour) override { colour_ = colour; }
  void TextOut(int x, int y, std::string_view text) override;
  TextExtent GetTextExtent(std::string_view text) override;
  void FillRect(int x, int y, int width, int height) override;
  void CopyBitmap(const Bitmap& bitmap, int srcX, int srcY, int width, int height, int destX,
                  int destY) override;
  FontMetrics GetFontMetrics() override { return metrics_; }
  void SetClip(int x, int y, int width, int height) override { clip_ = QRect(x, y, width, height); }
  void ClearClip() override { clip_ = QRect(); }
  void TextOverlay(int x, int y, std::string_view text) override;

 private:
  void Clip(QPainter& p) const;

  QImage& image_;
  QFont font_;
  QFontMetrics fm_;
  FontMetrics metrics_;
  Rgb colour_{255, 255, 255};
  QRect clip_;  // null: no clip
};

}  // namespace platform
