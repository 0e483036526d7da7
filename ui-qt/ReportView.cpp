#include "ui-qt/ReportView.h"

#include "report/Layout.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>
#include <algorithm>

#include "ui-qt/ReportAccessible.h"

namespace ui {

QFont ReportView::ReportFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(10);
  font.setBold(true);
  return font;
}

inline constexpr int kWindowLines = 31;  // line heights down

ReportView::ReportView(const QFont& reportFont, QWidget* parent, qreal devicePixelRatio)
    : QWidget(parent) {
  setFont(reportFont);
  setAttribute(Qt::WA_OpaquePaintEvent);
  const QImage probe(1, 1, QImage::Format_RGB32);
  QImage scratch = probe;
  platform::ImageCanvas measure(scratch, reportFont);
  const platform::FontMetrics fm = measure.GetFontMetrics();
  // 38 widest characters, wider only for a font whose longest row would
  // reach within a blank of the edge.
  // Room for row 2 with the place's clock named, the option on or not (a
  // proportional font needs none beyond the grid).
  layout_ = report::MeasureLayout(measure, true);
  const int width = layout_.width;
  const int height = kWindowLines * (fm.height + fm.externalLeading);
  reportSize_ = QSize(width, height);
  setFixedSize(width, height);
  lineHeight_ = std::max(1, fm.height + fm.externalLeading);
  setFocusPolicy(Qt::StrongFocus);
  InstallReportAccessible();  // before anything asks for the view's interface
  setAccessibleName(QStringLiteral("Report"));
  fixedRatio_ = devicePixelRatio > 0;
  screenRatio_ = fixedRatio_ ? devicePixelRatio : devicePixelRatioF();
  MakeImage(screenRatio_);
}

// The backing image at the screen's resolution (times the fit), the grid in
// the report's pixels.
void ReportView::MakeImage(qreal dpr) {
  canvas_.reset();
  image_ =
      QImage(qCeil(reportSize_.width() * dpr), qCeil(reportSize_.height() * dpr), QImage::Format_RGB32);
  image_.setDevicePixelRatio(dpr);
  image_.fill(Qt::black);
  canvas_ = std::make_unique<platform::ImageCanvas>(image_, font());
}

bool ReportView::FollowScreen() {
  if (fixedRatio_ || devicePixelRatioF() == screenRatio_) return false;
  screenRatio_ = devicePixelRatioF();
  MakeImage(screenRatio_ * fit_);
  return true;
}

bool ReportView::SetFit(qreal fit) {
  fit = std::clamp(fit, 0.1, 1.0);
  if (fit == fit_) return false;
  fit_ = fit;
  setFixedSize(qCeil(reportSize_.width() * fit_), qCeil(reportSize_.height() * fit_));
  MakeImage(screenRatio_ * fit_);
  return true;
}

QRect ReportView::rowRect(int row) const {
  const int top = qFloor((row - 1) * lineHeight_ * fit_), bottom = qCeil(row * lineHeight_ * fit_);
  return QRect(0, top, width(), std::max(1, bottom - top));
}

void ReportView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const qreal dpr = image_.devicePixelRatio() / fit_;  // image pixels per pixel of the view
  for (const QRect& rect : event->region()) {  // only the parts asked for, not their bounding box
    const QRectF r = rect;
    p.drawImage(r, image_, QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
  }
  if (focusFrameShown()) {
    // A dotted white line one pixel wide just inside the row's edges.
    p.setPen(QPen(Qt::white, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rowRect(focusRow_).adjusted(0, 0, -1, -1));
  }
}

int ReportView::rowAt(int y) const {
  return std::clamp(static_cast<int>(y / (lineHeight_ * fit_)) + 1, 1,
                    static_cast<int>(report::kReportRows));
}

void ReportView::SetFocusRow(int row) {
  row = std::clamp(row, 1, static_cast<int>(report::kReportRows));
  if (row == focusRow_) return;
  if (focusFrameShown()) update(rowRect(focusRow_));
  focusRow_ = row;
  if (focusFrameShown()) update(rowRect(focusRow_));
  AnnounceFocusRow();
}

void ReportView::keyPressEvent(QKeyEvent* event) {
  int row = focusRow_;
  switch (event->key()) {
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_Home: row = 1; break;
    case Qt::Key_End: row = report::kReportRows; break;
    default: QWidget::keyPressEvent(event); return;
  }
  if (event->modifiers() & ~Qt::KeypadModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  if (!keyboardCue_) {
    keyboardCue_ = true;
    update(rowRect(focusRow_));
  }
  SetFocusRow(row);
  event->accept();
}

void ReportView::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  SetFocusRow(rowAt(qRound(event->position().y())));
}

void ReportView::focusInEvent(QFocusEvent* event) {
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
    keyboardCue_ = true;
  }
  update(rowRect(focusRow_));
  QWidget::focusInEvent(event);
  AnnounceFocusRow();
}

void ReportView::focusOutEvent(QFocusEvent* event) {
  update(rowRect(focusRow_));
  keyboardCue_ = false;
  QWidget::focusOutEvent(event);
}

}  // namespace ui

namespace ui {

void ReportView::ShowChanges() {
  const QRegion changed = canvas_->TakeChanged();
  if (changed.isEmpty()) return;
  if (fit_ == 1.0) {
    update(changed);
    return;
  }
  QRegion shown;  // the report's pixels in the view's
  for (const QRect& r : changed)
    shown += QRectF(r.x() * fit_, r.y() * fit_, r.width() * fit_, r.height() * fit_).toAlignedRect();
  update(shown);
}

}  // namespace ui
