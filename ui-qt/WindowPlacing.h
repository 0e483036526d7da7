#pragma once
// Qt windows and the screens: the work areas, a window kept wholly inside
// its screen's work area, and a picture of a window's frame taken once no
// menu covers it. Used by the main window and the Coming Up window.

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/WindowPosition.h"

namespace ui {

// The work areas of every screen.
std::vector<platform::ScreenRect> WorkAreas();

// Moved (by its client area's corner, as positions are kept) to lie wholly
// inside the work area of its screen: on a side where the window is larger,
// it starts at that side's top or left edge. Nothing for a hidden or
// minimised window.
void KeepInsideWorkArea(QWidget* window);

// A window (a dialog before it is shown) larger than the work area of
// `screen` less a frame: made resizable within that area; one placed by
// dialog units gets its contents (the child widgets, where they were) in a
// scroll area that fills it, so every field can still be reached; one with
// a layout is shrunk as far as the layout goes. Nothing for one that fits.
void FitOnScreen(QWidget* window, const QScreen* screen);

// Once no menu is open any more (at most 3 s) and `window` has repainted
// the place a menu covered: the screen's pixels under its frame, or where
// the desktop does not hand them out, the window drawn by itself; `done`
// gets the picture (not called when there is none).
void GrabWhenClear(QWidget* window, std::function<void(const QPixmap&)> done);

}  // namespace ui
