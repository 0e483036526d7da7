#include "ui/ReportView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

namespace ui {

inline constexpr int kWindowChars = 38;  // maximum character widths across
inline constexpr int kWindowLines = 31;  // line heights down

ReportView::ReportView(const QFont& reportFont, QWidget* parent, qreal devicePixelRatio)
    : QWidget(parent) {
  setFont(reportFont);
  setAttribute(Qt::WA_OpaquePaintEvent);
  const QImage probe(1, 1, QImage::Format_RGB32);
  QImage scratch = probe;
  const platform::FontMetrics fm = platform::ImageCanvas(scratch, reportFont).GetFontMetrics();
  const int width = kWindowChars * fm.maxCharWidth;
  const int height = kWindowLines * (fm.height + fm.externalLeading);
  setFixedSize(width, height);
  fixedRatio_ = devicePixelRatio > 0;
  MakeImage(fixedRatio_ ? devicePixelRatio : devicePixelRatioF());
}

// The backing image at the screen's resolution, the grid in the report's pixels.
void ReportView::MakeImage(qreal dpr) {
  canvas_.reset();
  image_ = QImage(qCeil(width() * dpr), qCeil(height() * dpr), QImage::Format_RGB32);
  image_.setDevicePixelRatio(dpr);
  image_.fill(Qt::black);
  canvas_ = std::make_unique<platform::ImageCanvas>(image_, font());
}

bool ReportView::FollowScreen() {
  if (fixedRatio_ || devicePixelRatioF() == image_.devicePixelRatio()) return false;
  MakeImage(devicePixelRatioF());
  return true;
}

void ReportView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const qreal dpr = image_.devicePixelRatio();
  for (const QRect& rect : event->region()) {  // only the parts asked for, not their bounding box
    const QRectF r = rect;
    p.drawImage(r, image_, QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
  }
}

}  // namespace ui

namespace ui {

void ReportView::ShowChanges() {
  const QRegion changed = canvas_->TakeChanged();
  if (!changed.isEmpty()) update(changed);
}

}  // namespace ui
