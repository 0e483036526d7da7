#include "ui-qt/DrawingPainter.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPalette>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "report/Contrast.h"

namespace ui {
namespace {

using drawing::Colour;

QColor Q(Colour c) { return QColor(c.r, c.g, c.b); }
Colour FromQ(const QColor& c) {
  return Colour{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                static_cast<std::uint8_t>(c.blue())};
}

class QtPainter final : public drawing::Painter {
 public:
  QtPainter(QPainter& p, double scale, QPointF origin, const shell::SystemColours* contrast)
      : p_(p), scale_(scale), origin_(origin), contrast_(contrast) {}

  void DrawRect(const drawing::Rect& r) override {
    const QRectF box(At(r.x, r.y), QSizeF(Len(r.width), Len(r.height)));
    if (r.filled) p_.fillRect(box, Q(Shown(r.role, r.fill)));
    if (r.strokeWidth > 0) {
      const QPen pen = Pen(Shown(r.role, r.stroke), r.strokeWidth, Qt::MiterJoin);
      p_.setPen(pen);
      p_.setBrush(Qt::NoBrush);
      // The outline inside the box, as FrameRect draws it.
      const double in = pen.widthF() / 2;
      p_.drawRect(box.adjusted(in, in, -in, -in));
    }
  }

  void DrawLine(const drawing::Line& l) override {
    QPen pen = Pen(Shown(l.role, l.colour), l.width, Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    if (l.dashed) pen.setDashPattern({3.0, 3.0});
    p_.setPen(pen);
    p_.drawLine(At(l.from.x, l.from.y), At(l.to.x, l.to.y));
  }

  void DrawPolyline(const drawing::Polyline& l) override {
    QPen pen = Pen(Shown(l.role, l.colour), l.width, Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    if (l.dashed) pen.setDashPattern({3.0, 3.0});
    p_.setPen(pen);
    p_.setBrush(Qt::NoBrush);
    p_.drawPolyline(Points(l.points));
  }

  void FillPolygon(const drawing::Polygon& g) override {
    p_.setPen(Qt::NoPen);
    p_.setBrush(Q(Shown(g.role, g.fill)));
    p_.drawPolygon(Points(g.points));
  }

  void DrawCircle(const drawing::Circle& c) override {
    const QPointF centre = At(c.cx, c.cy);
    const double r = Len(c.r);
    p_.setPen(Qt::NoPen);
    if (c.filled) {
      p_.setBrush(Q(Shown(c.role, c.fill)));
      p_.drawEllipse(centre, r, r);
    }
    if (c.strokeWidth > 0) {
      QPen pen = Pen(Shown(c.role, c.stroke), c.strokeWidth, Qt::MiterJoin);
      if (c.dashed) {
        // Dashes and gaps of r / 2, in pen widths.
        const double unit = std::max(0.5, Len(c.r / 2) / pen.widthF());
        pen.setDashPattern({unit, unit});
      }
      p_.setBrush(Qt::NoBrush);
      p_.setPen(pen);
      p_.drawEllipse(centre, r, r);
    }
  }

  void PutText(const drawing::Text& t) override {
    if (t.text.empty() || t.size <= 0) return;
    const QFont& font = Font(t.size, t.bold);
    const QFontMetricsF metrics(font);
    const QString text = QString::fromUtf8(t.text.data(), static_cast<qsizetype>(t.text.size()));
    const double advance = metrics.horizontalAdvance(text);
    QPointF at = At(t.x, t.y);
    if (t.anchor == drawing::Anchor::Middle) at.rx() -= advance / 2;
    if (t.anchor == drawing::Anchor::End) at.rx() -= advance;
    switch (t.vAnchor) {
      case drawing::VAnchor::Top: at.ry() += metrics.ascent(); break;
      case drawing::VAnchor::Middle: at.ry() += (metrics.ascent() - metrics.descent()) / 2; break;
      case drawing::VAnchor::Baseline: break;
      case drawing::VAnchor::Bottom: at.ry() -= metrics.descent(); break;
    }
    p_.setFont(font);
    p_.setPen(Q(Shown(t.role, t.colour)));
    p_.drawText(at, text);
  }

  void DrawDisc(const drawing::Disc& d) override {
    const shell::DiscColours colours = shell::ShownColours(d, contrast_);
    const QPointF centre = At(d.cx, d.cy);
    const double r = Len(d.r);
    p_.setPen(Qt::NoPen);
    p_.setBrush(Q(colours.dark));
    p_.drawEllipse(centre, r, r);
    if (d.litFraction >= 1.0) {
      p_.setBrush(Q(colours.lit));
      p_.drawEllipse(centre, r, r);
    } else if (const std::vector<drawing::Point> outline = drawing::LitOutline(d); !outline.empty()) {
      p_.setBrush(Q(colours.lit));
      p_.drawPolygon(Points(outline));
    }
    if (d.rimWidth > 0) {
      p_.setBrush(Qt::NoBrush);
      p_.setPen(Pen(colours.rim, d.rimWidth, Qt::MiterJoin));
      p_.drawEllipse(centre, r, r);
    }
  }

  void SetClip(const drawing::Box& b) override {
    p_.setClipRect(QRectF(At(b.x, b.y), QSizeF(Len(b.width), Len(b.height))));
  }
  void ClearClip() override { p_.setClipping(false); }

 private:
  QPointF At(double x, double y) const { return origin_ + QPointF(x * scale_, y * scale_); }
  double Len(double v) const { return v * scale_; }
  Colour Shown(drawing::Role role, Colour own) const { return shell::ShownColour(role, own, contrast_); }
  QPen Pen(Colour c, double width, Qt::PenJoinStyle join) const {
    QPen pen(Q(c));
    pen.setWidthF(std::max(1.0, Len(width)));
    pen.setJoinStyle(join);
    return pen;
  }
  QPolygonF Points(const std::vector<drawing::Point>& points) const {
    QPolygonF out;
    out.reserve(static_cast<qsizetype>(points.size()));
    for (const drawing::Point& pt : points) out << At(pt.x, pt.y);
    return out;
  }
  // The fonts of one picture, made once each.
  const QFont& Font(double size, bool bold) {
    const int pixels = std::max(1, static_cast<int>(std::lround(Len(size))));
    const auto key = std::make_pair(pixels, bold);
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    return fonts_.emplace(key, font).first->second;
  }

  QPainter& p_;
  double scale_;
  QPointF origin_;
  const shell::SystemColours* contrast_;
  std::map<std::pair<int, bool>, QFont> fonts_;
};

}  // namespace

void PaintDrawing(QPainter& painter, const drawing::Drawing& drawing, double scale, QPointF origin,
                  const shell::SystemColours* contrast) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  QtPainter paint(painter, scale, origin, contrast);
  drawing::Render(drawing, paint);
  painter.restore();
}

shell::SystemColours PaletteColours() {
  const QPalette palette = QApplication::palette();
  const QColor window = palette.color(QPalette::Window), text = palette.color(QPalette::WindowText);
  const bool dark = report::RelativeLuminance(FromQ(window)) < report::RelativeLuminance(FromQ(text));
  shell::SystemColours c{{0, 0, 0}, {255, 255, 255}, {}};
  if (dark) c = {FromQ(window), FromQ(text), {}};
  c.highlight = report::HighContrastColour(FromQ(palette.color(QPalette::Highlight)));
  return c;
}

}  // namespace ui
