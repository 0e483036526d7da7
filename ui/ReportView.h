#pragma once
// The main window's client area: the backing image the report paints on
// through its canvas, copied to the screen by the paint event.

#include <QImage>
#include <QWidget>
#include <memory>

#include "platform/qt/ImageCanvas.h"

namespace ui {

class ReportView final : public QWidget {
  Q_OBJECT
 public:
  // devicePixelRatio 0: the widget's own (its screen's).
  explicit ReportView(const QFont& reportFont, QWidget* parent = nullptr, qreal devicePixelRatio = 0);

  platform::Canvas& canvas() { return *canvas_; }
  // After a pass: the parts of the image it changed go to the screen.
  void ShowChanges();
  // The window went to a screen of another device pixel ratio: a new, black
  // image at that ratio (true), to be painted in full. False: nothing to do.
  bool FollowScreen();
  // At the device pixel ratio, with the painting ended (a copy taken of it
  // stays as it is).
  const QImage& image() {
    canvas_->EndPainting();
    return image_;
  }
  platform::FontMetrics metrics() { return canvas_->GetFontMetrics(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void MakeImage(qreal dpr);

  QImage image_;
  std::unique_ptr<platform::ImageCanvas> canvas_;
  bool fixedRatio_ = false;  // given by the caller (tests), not the screen's
};

}  // namespace ui
