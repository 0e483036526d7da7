#pragma once
// Dialog units: a quarter of the dialog font's average character width
// horizontally and an eighth of its height vertically, so a dialog laid out
// in them keeps its proportions at any font size.

#include <QFont>
#include <QRect>

namespace ui {

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);
  int X(int units) const;  // pixels
  int Y(int units) const;  // pixels
  QRect Rect(int x, int y, int width, int height) const;
  QSize Size(int width, int height) const { return {X(width), Y(height)}; }

 private:
  int baseX_ = 0;  // average character width, pixels
  int baseY_ = 0;  // character height, pixels
};

}  // namespace ui
