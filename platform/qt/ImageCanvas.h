#pragma once
// The report's canvas over the window's backing image: text drawn opaque on
// black with the window's font, rectangles filled black, bitmaps copied.
// Coordinates are the report's pixels; an image with a device pixel ratio
// (a HiDPI screen) is painted at its own resolution: fonts and positions
// scale, bitmaps of the matching scale are copied pixel for pixel.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QTextLayout>
#include <memory>
#include <string>
#include <QString>

#include "platform/Canvas.h"

namespace platform {

// The canvas's text: UTF-8 when it is valid UTF-8, else Latin-1 bytes.
QString CanvasText(std::string_view text);

// The widest letter or digit of the classic 8-bit set the report's texts are
// written in (Windows-1252), pixels. Symbols such as the per-mille sign are
// left out: they would stretch the grid without ever being drawn.
int MaxCharWidth(const QFontMetrics& metrics);

// One painter serves all the drawing of a pass (TakeChanged or EndPainting
// ends it), each text is measured once, and the canvas keeps the part of the
// image it changed, so only that is shown again.
class ImageCanvas final : public Canvas {
 public:
  ImageCanvas(QImage& image, const QFont& font);
  ~ImageCanvas() override;
  ImageCanvas(const ImageCanvas&) = delete;
  ImageCanvas& operator=(const ImageCanvas&) = delete;

  // Ends the painting and hands over what was changed since the last call
  // (report pixels).
  QRegion TakeChanged();
  void EndPainting();

  void SetTextColor(Rgb colour) override { colour_ = colour; }
  void TextOut(int x, int y, std::string_view text) override;
  TextExtent GetTextExtent(std::string_view text) override;
  void FillRect(int x, int y, int width, int height) override;
  void CopyBitmap(const Bitmap& bitmap, int srcX, int srcY, int width, int height, int destX,
                  int destY) override;
  FontMetrics GetFontMetrics() override { return metrics_; }
  // 2 on an image of more than one device pixel per pixel.
  int PictureScale() override { return image_.devicePixelRatio() > 1.0 ? 2 : 1; }
  void SetClip(int x, int y, int width, int height) override;
  void ClearClip() override;
  void TextOverlay(int x, int y, std::string_view text) override;

 private:
  QPainter& Painter();
  void Changed(const QRect& r);
  int Shape(std::string_view text);
  void DrawShaped(int x, int y);

  QImage& image_;
  QFont font_;
  QFontMetrics fm_;
  FontMetrics metrics_;
  Rgb colour_{255, 255, 255};
  QRect clip_;  // null: no clip
  std::unique_ptr<QPainter> painter_;
  Rgb penColour_;
  QRegion changed_;
  std::string shapedText_;
  std::unique_ptr<QTextLayout> shaped_;
  int shapedAdvance_ = 0;
};

}  // namespace platform
