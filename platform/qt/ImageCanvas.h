#pragma once
// The report's canvas over the window's backing image: text drawn opaque on
// black with the window's font, rectangles filled black, bitmaps copied.
// Coordinates are the report's pixels; an image with a device pixel ratio
// (a HiDPI screen) is painted at its own resolution: fonts and positions
// scale, bitmaps of the matching scale are copied pixel for pixel.

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTextLayout>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Canvas.h"

namespace platform {

// The canvas's text: UTF-8 when it is valid UTF-8, else Latin-1 bytes.
QString CanvasText(std::string_view text);

// The widest letter or digit of the classic 8-bit set the report's texts are
// written in (Windows-1252), pixels. Symbols such as the per-mille sign are
// left out: they would stretch the grid without ever being drawn.
int MaxCharWidth(const QFontMetrics& metrics);

// Text of plain ASCII put together from pieces shaped once and kept: words
// whole, every other character alone, and two pieces whose meeting letters
// the font kerns or joins ("y.", "r,") shaped as one. The glyphs and
// places are the ones the whole text shaped at once would get.
class PieceShaper {
 public:
  explicit PieceShaper(const QFont& font) : font_(font) {}

  struct Line {
    QGlyphRun run;         // glyph places on the baseline, x from the text's start
    QList<qreal> inkLeft;  // of each glyph, where its ink may begin
    QRectF ink;            // where the glyphs' ink may reach
    int advance = 0;       // the text's natural width, pixels
  };
  // False when the text is not one the pieces serve (outside printable
  // ASCII, or drawn from another font): shape it whole.
  bool Compose(std::string_view text, Line& line);

 private:
  struct Piece {
    QRawFont font;
    QList<quint32> glyphs;
    QList<QPointF> positions;  // from the piece's start, y 0 on the baseline
    QList<qreal> inkLeft;      // of each glyph, from the piece's start
    QRectF ink;                // of all its glyphs, from its start on the baseline
    qreal advance = 0;         // where the next piece starts
    qreal natural = 0;         // the width it takes as the last piece of a text
    bool usable = false;       // one glyph run of the font
  };
  const Piece& Shaped(std::string_view text);
  Piece ShapeWhole(const QString& text) const;
  bool PairApart(char a, char b);

  QFont font_;
  std::unordered_map<std::string, Piece> pieces_;
  std::array<std::int8_t, 95 * 95> pairs_{};  // 0 not known, 1 apart, -1 together
  std::vector<std::string> tokens_;
};

// One painter serves all the drawing, pass after pass, until EndPainting
// (before the image is read through a copy, or replaced); each text is
// measured once, and the canvas keeps the part of the image it changed, so
// only that is shown again.
class ImageCanvas final : public Canvas {
 public:
  ImageCanvas(QImage& image, const QFont& font);
  ~ImageCanvas() override;
  ImageCanvas(const ImageCanvas&) = delete;
  ImageCanvas& operator=(const ImageCanvas&) = delete;

  // Hands over what was changed since the last call (report pixels).
  QRegion TakeChanged();
  void EndPainting();

  void SetTextColor(Rgb colour) override { colour_ = colour; }
  void TextOut(int x, int y, std::string_view text) override;
  TextExtent GetTextExtent(std::string_view text) override;
  // Of a text put together from pieces that follows one drawn at the same
  // place, only what lies right of where the glyphs first differ is drawn
  // again: the pixels are those of the old extent filled and the new text
  // drawn whole.
  void ReplaceText(int x, int y, TextExtent previous, std::string_view text) override;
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
  // A text drawn opaque with no clip, and nothing drawn over it since.
  struct Painted {
    int x = 0, y = 0;
    int advance = 0;
    Rgb colour;
    QGlyphRun run;         // its glyphs, placed from (x, the baseline)
    QList<qreal> inkLeft;  // where each glyph's ink may begin, from x
    QRectF ink;            // all it may have changed, report pixels (its line)
  };
  struct Reach {
    QRectF area;  // report pixels
    bool inLine;  // the ink stays within the line's height
  };
  Reach ReachOfShaped(int x, int y, int advance);
  void Touched(const QRectF& area);  // forgets the texts the area meets
  void Remember(int x, int y, int advance);

  QImage& image_;
  QFont font_;
  QFontMetrics fm_;
  FontMetrics metrics_;
  Rgb colour_{255, 255, 255};
  QRect clip_;  // null: no clip
  std::unique_ptr<QPainter> painter_;
  Rgb penColour_;
  QRegion changed_;
  PieceShaper pieces_;
  std::string shapedText_;
  bool shapedValid_ = false;
  PieceShaper::Line composed_;           // the text from kept pieces, or
  std::unique_ptr<QTextLayout> shaped_;  // the text shaped whole
  int shapedAdvance_ = 0;
  std::vector<Painted> painted_;
};

}  // namespace platform
