#pragma once
// Dialog controls placed in dialog units, named after their ids.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "ui/DialogUnits.h"

namespace ui {

// A static text at (x, y), w x h dialog units.
QLabel* Static(QWidget* parent, const DialogUnits& du, const QString& text, int x, int y, int w,
               int h);

// A single-line edit named `id`.
QLineEdit* Edit(QWidget* parent, const DialogUnits& du, const char* id, int x, int y, int w, int h);

// A push button named `id`; never the default by focus alone.
QPushButton* Button(QWidget* parent, const DialogUnits& du, const char* id, const char* text, int x,
                    int y, int w, int h);

}  // namespace ui
