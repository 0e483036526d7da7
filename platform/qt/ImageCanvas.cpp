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

void ImageCanvas::Clip(QPainter& p) const {
  if (!clip_.isNull()) p.setClipRect(clip_);
}

void ImageCanvas::TextOut(int x, int y, std::string_view text) {
  const QString s = CanvasText(text);
  QPainter p(&image_);
  Clip(p);
  p.fillRect(x, y, fm_.horizontalAdvance(s), fm_.height(), Qt::black);
  p.setFont(font_);
  p.setPen(QColor(colour_.r, colour_.g, colour_.b));
  p.drawText(x, y + fm_.ascent(), s);
}

void ImageCanvas::TextOverlay(int x, int y, std::string_view text) {
  QPainter p(&image_);
  Clip(p);
  p.setFont(font_);
  p.setPen(QColor(colour_.r, colour_.g, colour_.b));
  p.drawText(x, y + fm_.ascent(), CanvasText(text));
}

TextExtent ImageCanvas::GetTextExtent(std::string_view text) {
  return {fm_.horizontalAdvance(CanvasText(text)), fm_.height()};
}

void ImageCanvas::FillRect(int x, int y, int width, int height) {
  QPainter p(&image_);
  Clip(p);
  p.fillRect(x, y, width, height, Qt::black);
}

void ImageCanvas::CopyBitmap(const Bitmap& bitmap, int srcX, int srcY, int width, int height,
                             int destX, int destY) {
  const QRect bounds = clip_.isNull() ? image_.rect() : clip_.intersected(image_.rect());
  for (int row = 0; row < height; ++row) {
    const int sy = srcY + row, dy = destY + row;
    if (sy < 0 || sy >= bitmap.height || dy < bounds.top() || dy > bounds.bottom()) continue;
    auto* line = reinterpret_cast<QRgb*>(image_.scanLine(dy));
    for (int col = 0; col < width; ++col) {
      const int sx = srcX + col, dx = destX + col;
      if (sx < 0 || sx >= bitmap.width || dx < bounds.left() || dx > bounds.right()) continue;
      line[dx] = 0xff000000u | (bitmap.At(sx, sy) & 0xffffffu);
    }
  }
}

}  // namespace platform
