#include "ui-qt/DialogControls.h"

namespace ui {

QLabel* Static(QWidget* parent, const DialogUnits& du, const QString& text, int x, int y, int w, int h) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(du.Rect(x, y, w, h));
  return label;
}

QLineEdit* Edit(QWidget* parent, const DialogUnits& du, const shell::DialogFieldName& field, int x,
                int y, int w, int h) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(ObjectName(field));
  edit->setGeometry(du.Rect(x, y, w, h));
  return edit;
}

QPushButton* Button(QWidget* parent, const DialogUnits& du, const shell::DialogFieldName& field,
                    const char* text, int x, int y, int w, int h) {
  auto* button = new QPushButton(QString::fromLatin1(text), parent);
  button->setObjectName(ObjectName(field));
  button->setGeometry(du.Rect(x, y, w, h));
  button->setAutoDefault(false);
  return button;
}

}  // namespace ui
