#pragma once
// The program's pictures as Qt icons, each at several sizes so the
// notification area and the window frame pick a sharp one.

#include <QIcon>
#include <QPixmap>

namespace ui {

QIcon PhaseQIcon(int index,
                 bool turned = false);  // icon 134 + index, index 0 ... 29, turned by 180 degrees
QIcon WindowQIcon();                    // icon 131
QPixmap ProgramPixmap(int size);        // icon 171

}  // namespace ui
