#include "platform/qt/ImageCanvas.h"

#include <QPainter>
#include <QStringDecoder>
#include <algorithm>

namespace platform {

QString CanvasText(std::string_view text) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
  QString decoded = utf8.decode(bytes);
  if (!utf8.hasError()) return decoded;
  return QString::fromLatin1(bytes.data(), bytes.size());
}

int MaxCharWidth(const QFontMetrics& metrics) {
  // The letters Windows-1252 places at 0x80 ... 0x9f; the rest of the set is Latin-1.
  static constexpr char16_t kExtraLetters[] = {0x0192, 0x0160, 0x0152, 0x017d,
                                               0x0161, 0x0153, 0x017e, 0x0178};
  int widest = 0;
  auto consider = [&](QChar c) {
    if (c.isLetterOrNumber()) widest = std::max(widest, metrics.horizontalAdvance(QString(c)));
  };
  for (int c = 0x20; c <= 0xff; ++c) consider(QChar(c));
  for (const char16_t c : kExtraLetters) consider(QChar(c));
  return widest;
}

ImageCanvas::ImageCanvas(QImage& image, const QFont& font) : image_(image), font_(font), fm_(font) {
  metrics_.height = fm_.height();
  metrics_.externalLeading = std::max(0, fm_.leading());
  metrics_.maxCharWidth = MaxCharWidth(fm_);
}

ImageCanvas::~ImageCanvas() { EndPainting(); }

QPainter& ImageCanvas::Painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setFont(font_);
    penColour_ = Rgb{0, 0, 0};
    painter_->setPen(QColor(0, 0, 0));
    if (!clip_.isNull()) painter_->setClipRect(clip_);
  }
  if (!(penColour_ == colour_)) {
    painter_->setPen(QColor(colour_.r, colour_.g, colour_.b));
    penColour_ = colour_;
  }
  return *painter_;
}

void ImageCanvas::EndPainting() { painter_.reset(); }

QRegion ImageCanvas::TakeChanged() {
  EndPainting();
  QRegion changed = changed_;
  changed_ = QRegion();
  return changed;
}

void ImageCanvas::Changed(const QRect& r) {
  changed_ += clip_.isNull() ? r : r.intersected(clip_);
}

// A text shaped once: the line painter asks for its extent and then draws
// it, and both use the same glyphs.
int ImageCanvas::Shape(std::string_view text) {
  if (text != shapedText_ || !shaped_) {
    shapedText_.assign(text);
    shaped_ = std::make_unique<QTextLayout>(CanvasText(text), font_);
    shaped_->setCacheEnabled(true);
    shaped_->beginLayout();
    QTextLine line = shaped_->createLine();
    if (line.isValid()) line.setPosition(QPointF(0, 0));
    shaped_->endLayout();
    shapedAdvance_ = line.isValid() ? qRound(line.naturalTextWidth()) : 0;
  }
  return shapedAdvance_;
}

void ImageCanvas::DrawShaped(int x, int y) {
  QPainter& p = Painter();
  const QTextLine line = shaped_->lineAt(0);
  if (!line.isValid()) return;
  // The line's top at y, its baseline where the font's ascent puts it.
  shaped_->draw(&p, QPointF(x, y + fm_.ascent() - line.ascent()));
}

void ImageCanvas::SetClip(int x, int y, int width, int height) {
  clip_ = QRect(x, y, width, height);
  if (painter_) painter_->setClipRect(clip_);
}

void ImageCanvas::ClearClip() {
  clip_ = QRect();
  if (painter_) painter_->setClipping(false);
}

void ImageCanvas::TextOut(int x, int y, std::string_view text) {
  const int advance = Shape(text);
  Painter().fillRect(x, y, advance, fm_.height(), Qt::black);
  DrawShaped(x, y);
  Changed(QRect(x, y, advance, fm_.height()));
}

void ImageCanvas::TextOverlay(int x, int y, std::string_view text) {
  const int advance = Shape(text);
  DrawShaped(x, y);
  Changed(QRect(x, y, advance, fm_.height()));
}

TextExtent ImageCanvas::GetTextExtent(std::string_view text) { return {Shape(text), fm_.height()}; }

void ImageCanvas::FillRect(int x, int y, int width, int height) {
  Painter().fillRect(x, y, width, height, Qt::black);
  Changed(QRect(x, y, width, height));
}

void ImageCanvas::CopyBitmap(const Bitmap& bitmap, int srcX, int srcY, int width, int height,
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
    QPainter& p = Painter();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF target(destX, destY, width / qreal(scale), height / qreal(scale));
    p.drawImage(target, block);
    Changed(target.toAlignedRect());
    return;
  }
  EndPainting();  // the pixels are written directly
  // Pixel for pixel, in the image's own pixels.
  const QRect logical = clip_.isNull() ? QRect(0, 0, image_.width(), image_.height()) : clip_;
  const QRect bounds = QRect(logical.x() * scale, logical.y() * scale, logical.width() * scale,
                             logical.height() * scale)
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
  Changed(QRect(destX, destY, (width + scale - 1) / scale, (height + scale - 1) / scale));
}

}  // namespace platform
