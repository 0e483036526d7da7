#include "ui/DialogControls.h"

namespace ui {

QLabel* Static(QWidget* parent, const DialogUnits& du, const QString& text, int x, int y, int w,
               int h) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(du.Rect(x, y, w, h));
  return label;
}

QLineEdit* Edit(QWidget* parent, const DialogUnits& du, const char* id, int x, int y, int w, int h) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(id));
  edit->setGeometry(du.Rect(x, y, w, h));
  return edit;
}

QPushButton* Button(QWidget* parent, const DialogUnits& du, const char* id, const char* text, int x,
                    int y, int w, int h) {
  auto* button = new QPushButton(QString::fromLatin1(text), parent);
  button->setObjectName(QString::fromLatin1(id));
  button->setGeometry(du.Rect(x, y, w, h));
  button->setAutoDefault(false);
  return button;
}

}  // namespace ui
