#include "ui-qt/DrawingPainter.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPalette>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "report/Contrast.h"

namespace ui {
namespace {

using report::drawing::Colour;

QColor Q(Colour c) { return QColor(c.r, c.g, c.b); }
Colour FromQ(const QColor& c) {
  return Colour{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                static_cast<std::uint8_t>(c.blue())};
}

struct Painter {
  QPainter& p;
  double scale;
  QPointF origin;
  const shell::SystemColours* contrast;

  QPointF At(double x, double y) const { return origin + QPointF(x * scale, y * scale); }
  double Len(double v) const { return v * scale; }
  QPen Pen(Colour c, double width, bool dashed = false, double dash = 0) const {
    QPen pen(Q(c));
    pen.setWidthF(std::max(1.0, Len(width)));
    pen.setJoinStyle(Qt::MiterJoin);
    if (dashed) {
      // The pattern is in pen widths: dashes and gaps of `dash` list units.
      const double unit = std::max(0.5, Len(dash) / pen.widthF());
      pen.setDashPattern({unit, unit});
    }
    return pen;
  }

  void operator()(const report::drawing::Rect& r) const {
    const QRectF box(At(r.x, r.y), QSizeF(Len(r.width), Len(r.height)));
    if (r.filled) p.fillRect(box, Q(shell::ShownColour(r.role, r.fill, contrast)));
    if (r.strokeWidth > 0) {
      const QPen pen = Pen(shell::ShownColour(r.role, r.stroke, contrast), r.strokeWidth);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      // The outline inside the box, as FrameRect draws it.
      const double in = pen.widthF() / 2;
      p.drawRect(box.adjusted(in, in, -in, -in));
    }
  }

  void operator()(const report::drawing::Circle& c) const {
    const QPointF centre = At(c.cx, c.cy);
    const double r = Len(c.r);
    p.setPen(Qt::NoPen);
    if (c.filled) {
      p.setBrush(Q(shell::ShownColour(c.role, c.fill, contrast)));
      p.drawEllipse(centre, r, r);
    }
    if (c.strokeWidth > 0) {
      p.setBrush(Qt::NoBrush);
      p.setPen(Pen(shell::ShownColour(c.role, c.stroke, contrast), c.strokeWidth, c.dashed, c.r / 2));
      p.drawEllipse(centre, r, r);
    }
  }

  void operator()(const report::drawing::Text& t) const {
    if (t.text.empty() || t.size <= 0) return;
    QFont font = QApplication::font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(Len(t.size)))));
    font.setBold(t.bold);
    const QString text = QString::fromUtf8(t.text.data(), static_cast<qsizetype>(t.text.size()));
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    QPointF at = At(t.x, t.y);
    if (t.anchor == report::drawing::Anchor::Middle) at.rx() -= advance / 2;
    if (t.anchor == report::drawing::Anchor::End) at.rx() -= advance;
    p.setFont(font);
    p.setPen(Q(shell::ShownColour(t.role, t.colour, contrast)));
    p.drawText(at, text);
  }

  void operator()(const report::drawing::Disc& d) const {
    const shell::DiscColours colours = shell::ShownColours(d, contrast);
    const QPointF centre = At(d.cx, d.cy);
    const double r = Len(d.r);
    p.setPen(Qt::NoPen);
    p.setBrush(Q(colours.dark));
    p.drawEllipse(centre, r, r);
    const std::vector<report::drawing::Point> outline = report::drawing::LitOutline(d);
    if (!outline.empty()) {
      QPolygonF lit;
      lit.reserve(static_cast<qsizetype>(outline.size()));
      for (const report::drawing::Point& pt : outline) lit << At(pt.x, pt.y);
      p.setBrush(Q(colours.lit));
      p.drawPolygon(lit);
    }
    if (d.rimWidth > 0) {
      p.setBrush(Qt::NoBrush);
      p.setPen(Pen(colours.rim, d.rimWidth));
      p.drawEllipse(centre, r, r);
    }
  }
};

}  // namespace

void PaintDrawing(QPainter& painter, const report::drawing::Drawing& drawing, double scale,
                  QPointF origin, const shell::SystemColours* contrast) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  const Painter paint{painter, scale, origin, contrast};
  for (const report::drawing::Item& item : drawing.items) std::visit(paint, item);
  painter.restore();
}

shell::SystemColours PaletteColours() {
  const QPalette palette = QApplication::palette();
  const QColor window = palette.color(QPalette::Window), text = palette.color(QPalette::WindowText);
  const bool dark = report::RelativeLuminance({static_cast<std::uint8_t>(window.red()),
                                               static_cast<std::uint8_t>(window.green()),
                                               static_cast<std::uint8_t>(window.blue())}) <
                    report::RelativeLuminance({static_cast<std::uint8_t>(text.red()),
                                               static_cast<std::uint8_t>(text.green()),
                                               static_cast<std::uint8_t>(text.blue())});
  shell::SystemColours c{{0, 0, 0}, {255, 255, 255}, {}};
  if (dark) c = {FromQ(window), FromQ(text), {}};
  const QColor h = palette.color(QPalette::Highlight);
  const platform::Rgb lifted = report::HighContrastColour({static_cast<std::uint8_t>(h.red()),
                                                           static_cast<std::uint8_t>(h.green()),
                                                           static_cast<std::uint8_t>(h.blue())});
  c.highlight = {lifted.r, lifted.g, lifted.b};
  return c;
}

}  // namespace ui
