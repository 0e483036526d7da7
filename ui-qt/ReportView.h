#pragma once
// The main window's client area: the backing image the report paints on
// through its canvas, copied to the screen by the paint event.

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/qt/ImageCanvas.h"
#include "report/Layout.h"
#include "report/ReportText.h"

namespace ui {

class ReportView final : public QWidget {
  Q_OBJECT
 public:
  // The report's face: a clear bold one in the manner of a classic system font.
  static QFont ReportFont();
  // devicePixelRatio 0: the widget's own (its screen's).
  explicit ReportView(const QFont& reportFont, QWidget* parent = nullptr, qreal devicePixelRatio = 0);

  platform::Canvas& canvas() { return *canvas_; }
  // After a pass: the parts of the image it changed go to the screen.
  void ShowChanges();
  // The window went to a screen of another device pixel ratio: a new, black
  // image at that ratio (true), to be painted in full. False: nothing to do.
  bool FollowScreen();
  // The report drawn at `fit` (at most 1) times its size, text and picture
  // with it, for a window that would not fit its screen otherwise: the
  // view that much smaller, a new, black image at the screen's ratio times
  // `fit` (true: to be painted in full). False: already so.
  bool SetFit(qreal fit);
  qreal fit() const { return fit_; }
  // The report's own size (the layout's width by 31 lines), its pixels.
  QSize reportSize() const { return reportSize_; }
  // At the device pixel ratio, with the painting ended (a copy taken of it
  // stays as it is).
  const QImage& image() {
    canvas_->EndPainting();
    return image_;
  }
  platform::FontMetrics metrics() { return canvas_->GetFontMetrics(); }
  // The report's columns and width measured for the view's font.
  const report::ReportLayout& layout() const { return layout_; }

  // The keyboard's place in the report: row 1 ... 31, moved by Up, Down,
  // Home and End while the view has the focus. Its frame (a dotted line
  // around the row, drawn over the picture on the screen only, never into
  // the image) shows once the keyboard brought the focus or moved the row.
  int focusRow() const { return focusRow_; }
  void SetFocusRow(int row);
  bool focusFrameShown() const { return hasFocus() && keyboardCue_; }
  QRect rowRect(int row) const;
  int rowAt(int y) const;
  // Where the accessible rows take their texts from.
  void SetRowTexts(std::function<report::RowText(int row)> texts) { rowTexts_ = std::move(texts); }
  report::RowText rowText(int row) const { return rowTexts_ ? rowTexts_(row) : report::RowText{}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void MakeImage(qreal dpr);
  void AnnounceFocusRow();  // ReportAccessible.cpp

  QImage image_;
  std::unique_ptr<platform::ImageCanvas> canvas_;
  report::ReportLayout layout_;
  bool fixedRatio_ = false;  // given by the caller (tests), not the screen's
  qreal screenRatio_ = 1.0;  // device pixels per pixel of the view
  qreal fit_ = 1.0;          // pixels of the view per pixel of the report
  QSize reportSize_;
  int lineHeight_ = 1;
  int focusRow_ = 1;
  bool keyboardCue_ = false;  // the focus came by Tab or a key moved the row
  std::function<report::RowText(int row)> rowTexts_;
};

}  // namespace ui
