#include "platform/qt/ImageCanvas.h"

#include <QPainter>
#include <QStringDecoder>
#include <QtMath>
#include <algorithm>
#include <cmath>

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

namespace {

inline constexpr std::size_t kMaxPieces = 4096;  // kept shaped pieces, then all are let go

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsPrintableAscii(char c) { return c >= 0x20 && c <= 0x7e; }

}  // namespace

PieceShaper::Piece PieceShaper::ShapeWhole(const QString& text) const {
  Piece piece;
  QTextLayout layout(text, font_);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setPosition(QPointF(0, 0));
  layout.endLayout();
  if (!line.isValid()) return piece;
  piece.advance = line.horizontalAdvance();
  piece.natural = line.naturalTextWidth();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  if (runs.size() != 1) return piece;
  piece.font = runs.front().rawFont();
  piece.glyphs = runs.front().glyphIndexes();
  piece.positions = runs.front().positions();
  const qreal baseline = line.y() + line.ascent();
  for (QPointF& at : piece.positions) at.ry() -= baseline;
  piece.usable = piece.glyphs.size() == piece.positions.size();
  for (qsizetype i = 0; piece.usable && i < piece.glyphs.size(); ++i) {
    const QRectF bounds = piece.font.boundingRect(piece.glyphs[i]).translated(piece.positions[i]);
    piece.inkLeft.append(bounds.left());
    piece.ink |= bounds;
  }
  return piece;
}

const PieceShaper::Piece& PieceShaper::Shaped(std::string_view text) {
  auto found = pieces_.find(std::string(text));
  if (found != pieces_.end()) return found->second;
  const QString s = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  return pieces_.emplace(std::string(text), ShapeWhole(s)).first->second;
}

// Whether a and b, shaped as one, give the glyphs and places of a and b
// shaped apart, one after the other.
bool PieceShaper::PairApart(char a, char b) {
  std::int8_t& known =
      pairs_[static_cast<std::size_t>(a - 0x20) * 95 + static_cast<std::size_t>(b - 0x20)];
  if (known == 0) {
    const char both[2] = {a, b};
    const Piece& first = Shaped(std::string_view(both, 1));
    const Piece& second = Shaped(std::string_view(both + 1, 1));
    const Piece whole = ShapeWhole(QString::fromLatin1(both, 2));
    bool apart = first.usable && second.usable && whole.usable && first.font == second.font &&
                 whole.font == first.font &&
                 whole.glyphs.size() == first.glyphs.size() + second.glyphs.size() &&
                 whole.advance == first.advance + second.advance &&
                 whole.natural == first.advance + second.natural;
    for (qsizetype i = 0; apart && i < whole.glyphs.size(); ++i) {
      const bool inFirst = i < first.glyphs.size();
      const qsizetype j = inFirst ? i : i - first.glyphs.size();
      const quint32 glyph = inFirst ? first.glyphs[j] : second.glyphs[j];
      const QPointF at = inFirst ? first.positions[j] : second.positions[j] + QPointF(first.advance, 0);
      apart = whole.glyphs[i] == glyph && whole.positions[i] == at;
    }
    known = apart ? 1 : -1;
  }
  return known == 1;
}

bool PieceShaper::Compose(std::string_view text, Line& line) {
  if (pieces_.size() > kMaxPieces) pieces_.clear();
  tokens_.clear();
  for (std::size_t i = 0; i < text.size();) {
    if (!IsPrintableAscii(text[i])) return false;
    std::size_t end = i + 1;
    if (IsAsciiLetter(text[i]))
      while (end < text.size() && IsAsciiLetter(text[end])) ++end;
    const std::string_view token = text.substr(i, end - i);
    if (!tokens_.empty() && !PairApart(tokens_.back().back(), token.front())) {
      tokens_.back().append(token);
    } else {
      tokens_.emplace_back(token);
    }
    i = end;
  }
  if (tokens_.empty()) return false;
  QList<quint32> glyphs;
  QList<QPointF> positions;
  QList<qreal> inkLeft;
  QRectF ink;
  const QRawFont* font = nullptr;
  qreal x = 0, natural = 0;
  for (const std::string& token : tokens_) {
    const Piece& piece = Shaped(token);
    if (!piece.usable) return false;
    if (font == nullptr) {
      font = &piece.font;
    } else if (!(piece.font == *font)) {
      return false;
    }
    for (qsizetype i = 0; i < piece.glyphs.size(); ++i) {
      glyphs.append(piece.glyphs[i]);
      positions.append(piece.positions[i] + QPointF(x, 0));
      inkLeft.append(piece.inkLeft[i] + x);
    }
    ink |= piece.ink.translated(x, 0);
    natural = x + piece.natural;
    x += piece.advance;
  }
  line.run.setRawFont(*font);
  line.run.setGlyphIndexes(glyphs);
  line.run.setPositions(positions);
  line.inkLeft = std::move(inkLeft);
  line.ink = ink;
  line.advance = qRound(natural);
  return true;
}

ImageCanvas::ImageCanvas(QImage& image, const QFont& font)
    : image_(image), font_(font), fm_(font), pieces_(font) {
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
  QRegion changed = changed_;
  changed_ = QRegion();
  return changed;
}

void ImageCanvas::Changed(const QRect& r) { changed_ += clip_.isNull() ? r : r.intersected(clip_); }

// A text shaped once: the line painter asks for its extent and then draws
// it, and both use the same glyphs.
int ImageCanvas::Shape(std::string_view text) {
  if (!shapedValid_ || text != shapedText_) {
    shapedText_.assign(text);
    shapedValid_ = true;
    shaped_.reset();
    if (pieces_.Compose(text, composed_)) {
      shapedAdvance_ = composed_.advance;
      return shapedAdvance_;
    }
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
  if (!shaped_) {  // put together from pieces: the baseline where the font's ascent puts it
    p.drawGlyphRun(QPointF(x, y + fm_.ascent()), composed_.run);
    return;
  }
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
  Touched(ReachOfShaped(x, y, advance).area);
  Painter().fillRect(x, y, advance, fm_.height(), Qt::black);
  DrawShaped(x, y);
  Changed(QRect(x, y, advance, fm_.height()));
  Remember(x, y, advance);
}

void ImageCanvas::TextOverlay(int x, int y, std::string_view text) {
  const int advance = Shape(text);
  Touched(ReachOfShaped(x, y, advance).area);
  DrawShaped(x, y);
  Changed(QRect(x, y, advance, fm_.height()));
}

// The glyphs' ink grows by a margin for smoothing and hinting.
inline constexpr qreal kInkMargin = 2;  // pixels

// Where the text shaped last, drawn at (x, y), may change pixels. Ink that
// stays within the line's height (plain ASCII in the window's font) touches
// nothing above or below it; else (other scripts, marks) a line height round
// its background counts.
ImageCanvas::Reach ImageCanvas::ReachOfShaped(int x, int y, int advance) {
  const qreal h = fm_.height();
  QRectF area(x, y, advance, h);
  bool inLine = false;
  if (!shaped_) {
    const QRectF ink = composed_.ink.translated(x, y + fm_.ascent());
    // The glyphs' boxes, rounded out to whole pixels, hold their ink on a
    // whole-pixel baseline; at another resolution the glyphs are hinted
    // anew, and may reach a pixel further up or down.
    const qreal slack = image_.devicePixelRatio() == 1.0 ? 0.0 : 1.0;
    inLine = ink.isEmpty() ||
             (std::floor(ink.top()) - slack >= y && std::ceil(ink.bottom()) + slack <= y + h);
    if (inLine)
      area.setCoords(std::min<qreal>(x, ink.left()) - kInkMargin, y,
                     std::max<qreal>(x + advance, ink.right()) + kInkMargin, y + h);
  }
  if (!inLine) area.adjust(-h, -h, h, h);
  return {clip_.isNull() ? area : area.intersected(QRectF(clip_)), inLine};
}

void ImageCanvas::Touched(const QRectF& area) {
  std::erase_if(painted_, [&](const Painted& p) { return p.ink.intersects(area); });
}

// The text shaped last, just drawn opaque at (x, y): kept when it was put
// together from pieces, drawn whole (no clip) and its ink stays in its line.
void ImageCanvas::Remember(int x, int y, int advance) {
  if (shaped_ || !clip_.isNull()) return;
  const Reach reach = ReachOfShaped(x, y, advance);
  if (reach.inLine)
    painted_.push_back(Painted{x, y, advance, colour_, composed_.run, composed_.inkLeft, reach.area});
}

void ImageCanvas::ReplaceText(int x, int y, TextExtent previous, std::string_view text) {
  const int advance = Shape(text);
  const int height = fm_.height();
  auto old = std::find_if(painted_.begin(), painted_.end(),
                          [&](const Painted& p) { return p.x == x && p.y == y; });
  const Reach reach = ReachOfShaped(x, y, advance);
  const bool comparable = !shaped_ && reach.inLine && clip_.isNull() && old != painted_.end() &&
                          old->colour == colour_ && previous.width == old->advance &&
                          previous.height == height && old->run.rawFont() == composed_.run.rawFont();
  int cut = x;  // left of it, the old text's pixels are the new one's
  if (comparable) {
    const QList<quint32> oldGlyphs = old->run.glyphIndexes(), newGlyphs = composed_.run.glyphIndexes();
    const QList<QPointF> oldAt = old->run.positions(), newAt = composed_.run.positions();
    qsizetype k = 0;
    while (k < oldGlyphs.size() && k < newGlyphs.size() && oldGlyphs[k] == newGlyphs[k] &&
           oldAt[k] == newAt[k])
      ++k;
    if (k == oldGlyphs.size() && k == newGlyphs.size() && advance == old->advance) return;  // the same
    // The ink of every glyph from the first that differs, old and new.
    qreal left = std::max(previous.width, advance);
    for (qsizetype i = k; i < old->inkLeft.size(); ++i) left = std::min(left, old->inkLeft[i]);
    for (qsizetype i = k; i < composed_.inkLeft.size(); ++i) left = std::min(left, composed_.inkLeft[i]);
    left += x;
    // Within the old background only: beyond it the pixels were never filled.
    if (k > 0) cut = std::min(static_cast<int>(std::floor(left - kInkMargin)), x + previous.width);
  }
  if (cut <= x) {  // drawn whole
    if (previous.width != 0 || previous.height != 0) FillRect(x, y, previous.width, previous.height);
    TextOut(x, y, text);
    return;
  }
  // Both backgrounds right of the cut filled, then all the new glyphs drawn
  // in order, clipped to the right of the cut.
  const int right = x + std::max(previous.width, advance);
  const QRect fill(cut, y, right - cut, height);
  QRectF area = reach.area;
  area.setLeft(std::max<qreal>(area.left(), cut));
  painted_.erase(old);
  Touched(area | QRectF(fill));
  QPainter& p = Painter();
  if (fill.width() > 0) p.fillRect(fill, Qt::black);
  const qreal dpr = image_.devicePixelRatio();
  p.setClipRect(QRect(cut, 0, qCeil(image_.width() / dpr) - cut + 1, qCeil(image_.height() / dpr) + 1));
  DrawShaped(x, y);
  p.setClipping(false);
  Changed(fill);
  Remember(x, y, advance);
}

TextExtent ImageCanvas::GetTextExtent(std::string_view text) { return {Shape(text), fm_.height()}; }

void ImageCanvas::FillRect(int x, int y, int width, int height) {
  const QRectF area(x, y, width, height);
  Touched(clip_.isNull() ? area : area.intersected(QRectF(clip_)));
  Painter().fillRect(x, y, width, height, Qt::black);
  Changed(QRect(x, y, width, height));
}

void ImageCanvas::CopyBitmap(const Bitmap& bitmap, int srcX, int srcY, int width, int height, int destX,
                             int destY) {
  const int scale = std::max(bitmap.scale, 1);
  const qreal dpr = image_.devicePixelRatio();
  const QRectF area(destX, destY, qCeil(width / qreal(scale)) + 1, qCeil(height / qreal(scale)) + 1);
  Touched(clip_.isNull() ? area : area.intersected(QRectF(clip_)));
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
  Changed(QRect(destX, destY, (width + scale - 1) / scale, (height + scale - 1) / scale));
}

}  // namespace platform
