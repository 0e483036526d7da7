#pragma once
// The desktop canvas as it was first written (a painter per call, each text
// shaped twice, every pass shown whole): the tests' reference, so that the
// faster canvas is checked to give the same pixels.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>

#include "platform/qt/ImageCanvas.h"

namespace uitest {

using platform::Bitmap;
using platform::CanvasText;
using platform::FontMetrics;
using platform::Rgb;
using platform::TextExtent;

class ReferenceCanvas final : public platform::Canvas {
 public:
  ReferenceCanvas(QImage& image, const QFont& font) : image_(image), font_(font), fm_(font) {
    metrics_.height = fm_.height();
    metrics_.externalLeading = std::max(0, fm_.leading());
    metrics_.maxCharWidth = platform::MaxCharWidth(fm_);
  }
  void SetTextColor(Rgb colour) override { colour_ = colour; }
  void TextOut(int x, int y, std::string_view text) override;
  TextExtent GetTextExtent(std::string_view text) override;
  void FillRect(int x, int y, int width, int height) override;
  void CopyBitmap(const Bitmap& bitmap, int srcX, int srcY, int width, int height, int destX,
                  int destY) override;
  FontMetrics GetFontMetrics() override { return metrics_; }
  int PictureScale() override { return image_.devicePixelRatio() > 1.0 ? 2 : 1; }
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
  QRect clip_;
};

inline void ReferenceCanvas::Clip(QPainter& p) const {
  if (!clip_.isNull()) p.setClipRect(clip_);
}

inline void ReferenceCanvas::TextOut(int x, int y, std::string_view text) {
  const QString s = CanvasText(text);
  QPainter p(&image_);
  Clip(p);
  p.fillRect(x, y, fm_.horizontalAdvance(s), fm_.height(), Qt::black);
  p.setFont(font_);
  p.setPen(QColor(colour_.r, colour_.g, colour_.b));
  p.drawText(x, y + fm_.ascent(), s);
}

inline void ReferenceCanvas::TextOverlay(int x, int y, std::string_view text) {
  QPainter p(&image_);
  Clip(p);
  p.setFont(font_);
  p.setPen(QColor(colour_.r, colour_.g, colour_.b));
  p.drawText(x, y + fm_.ascent(), CanvasText(text));
}

inline TextExtent ReferenceCanvas::GetTextExtent(std::string_view text) {
  return {fm_.horizontalAdvance(CanvasText(text)), fm_.height()};
}

inline void ReferenceCanvas::FillRect(int x, int y, int width, int height) {
  QPainter p(&image_);
  Clip(p);
  p.fillRect(x, y, width, height, Qt::black);
}

inline void ReferenceCanvas::CopyBitmap(const Bitmap& bitmap, int srcX, int srcY, int width, int height,
                                        int destX, int destY) {
  const int scale = std::max(bitmap.scale, 1);
  const qreal dpr = image_.devicePixelRatio();
  if (dpr != scale) {
    // Another resolution than the image's: drawn smoothly into its place.
    QImage block(width, height, QImage::Format_RGB32);
    block.fill(Qt::black);
    for (int row = 0; row < height; ++row)
      for (int col = 0; col < width; ++col) {
        const int sx = srcX + col, sy = srcY + row;
        if (sx >= 0 && sx < bitmap.width && sy >= 0 && sy < bitmap.height)
          block.setPixel(col, row, 0xff000000u | (bitmap.At(sx, sy) & 0xffffffu));
      }
    QPainter p(&image_);
    Clip(p);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(destX, destY, width / qreal(scale), height / qreal(scale)), block);
    return;
  }
  // Pixel for pixel, in the image's own pixels.
  const QRect logical = clip_.isNull() ? QRect(0, 0, image_.width(), image_.height()) : clip_;
  const QRect bounds =
      QRect(logical.x() * scale, logical.y() * scale, logical.width() * scale, logical.height() * scale)
          .intersected(image_.rect());
  for (int row = 0; row < height; ++row) {
    const int sy = srcY + row, dy = destY * scale + row;
    if (sy < 0 || sy >= bitmap.height || dy < bounds.top() || dy > bounds.bottom()) continue;
    auto* line = reinterpret_cast<QRgb*>(image_.scanLine(dy));
    for (int col = 0; col < width; ++col) {
      const int sx = srcX + col, dx = destX * scale + col;
      if (sx < 0 || sx >= bitmap.width || dx < bounds.left() || dx > bounds.right()) continue;
      line[dx] = 0xff000000u | (bitmap.At(sx, sy) & 0xffffffu);
    }
  }
}

}  // namespace uitest
