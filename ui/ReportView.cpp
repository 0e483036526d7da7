#include "ui/ReportView.h"

#include <QPaintEvent>
#include <QPainter>

namespace ui {

inline constexpr int kWindowChars = 38;  // maximum character widths across
inline constexpr int kWindowLines = 31;  // line heights down

ReportView::ReportView(const QFont& reportFont, QWidget* parent) : QWidget(parent) {
  setFont(reportFont);
  setAttribute(Qt::WA_OpaquePaintEvent);
  const QImage probe(1, 1, QImage::Format_RGB32);
  QImage scratch = probe;
  const platform::FontMetrics fm = platform::ImageCanvas(scratch, reportFont).GetFontMetrics();
  const int width = kWindowChars * fm.maxCharWidth;
  const int height = kWindowLines * (fm.height + fm.externalLeading);
  image_ = QImage(width, height, QImage::Format_RGB32);
  image_.fill(Qt::black);
  canvas_ = std::make_unique<platform::ImageCanvas>(image_, reportFont);
  setFixedSize(width, height);
}

void ReportView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.drawImage(event->rect(), image_, event->rect());
}

}  // namespace ui
