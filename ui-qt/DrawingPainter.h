#pragma once
// A picture's display list (drawing/Drawing.h) painted with QPainter: on a
// window, an image or a printer's page. The list's units are mapped by one
// factor to the painter's coordinates (a window's logical pixels, which Qt
// maps on to device pixels by the screen's ratio; a page's printer
// pixels); with `contrast` the roles take the system's colours
// (shell/DrawingColours.h). Every item kind of the list is drawn here, so
// any picture the core describes (the day chart, the Moon's month and
// year) shows the same on every Qt surface.

#include <QPainter>
#include <QPointF>

#include "drawing/Drawing.h"
#include "shell/DrawingColours.h"

namespace ui {

// Paints `drawing` with its top left corner at `origin`, `scale` painter
// units per unit of the list. The painter's pen, brush, font and render
// hints are left as they were.
void PaintDrawing(QPainter& painter, const drawing::Drawing& drawing, double scale, QPointF origin = {},
                  const shell::SystemColours* contrast = nullptr);

// The colours high contrast draws in. Qt 6.4 tells nothing of the
// desktop's contrast theme, so, as the report does, on black: the
// palette's Window and WindowText where the palette is dark already (a
// dark or high-contrast theme), else black and white; the highlight the
// palette's, lifted to 7:1 against the paper (report::HighContrastColour).
shell::SystemColours PaletteColours();

}  // namespace ui
