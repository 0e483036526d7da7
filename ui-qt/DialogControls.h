#pragma once
// Dialog controls placed in dialog units, named after the shell's field names.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "shell/DialogFields.h"
#include "ui-qt/DialogUnits.h"

namespace ui {

// A field's name as an object name ("latitude").
inline QString ObjectName(const shell::DialogFieldName& field) {
  return QString::fromUtf8(field.id.data(), static_cast<qsizetype>(field.id.size()));
}
// Its name for assistive technology ("" = its label's).
inline QString AccessibleName(const shell::DialogFieldName& field) {
  return QString::fromUtf8(field.accessibleName.data(),
                           static_cast<qsizetype>(field.accessibleName.size()));
}

// A static text at (x, y), w x h dialog units.
QLabel* Static(QWidget* parent, const DialogUnits& du, const QString& text, int x, int y, int w, int h);

// A single-line edit named `field`.
QLineEdit* Edit(QWidget* parent, const DialogUnits& du, const shell::DialogFieldName& field, int x,
                int y, int w, int h);

// A push button named `field`; never the default by focus alone.
QPushButton* Button(QWidget* parent, const DialogUnits& du, const shell::DialogFieldName& field,
                    const char* text, int x, int y, int w, int h);

}  // namespace ui
