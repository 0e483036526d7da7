#include "ui/WindowPlacing.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace ui {
namespace {

inline constexpr int kMenuCheckMs = 20;        // how often to look whether the menu has gone
inline constexpr int kMenuWaitAttempts = 150;  // at most 3 s, then the picture is taken anyway
inline constexpr int kRepaintSettleMs = 60;    // for the screen to show the repainted window

void Grab(QWidget* window, const std::function<void(const QPixmap&)>& done) {
  QPixmap pixels;
  if (QScreen* s = window->screen()) {
    const QRect frame = window->frameGeometry();
    pixels = s->grabWindow(0, frame.x() - s->geometry().x(), frame.y() - s->geometry().y(), frame.width(),
                           frame.height());
  }
  if (pixels.isNull()) pixels = window->grab();
  if (!pixels.isNull()) done(pixels);
}

void GrabAfter(QWidget* window, std::function<void(const QPixmap&)> done, int attempt) {
  if (QApplication::activePopupWidget() != nullptr && attempt < kMenuWaitAttempts) {
    QTimer::singleShot(kMenuCheckMs, window, [=] { GrabAfter(window, done, attempt + 1); });
    return;
  }
  window->repaint();  // at once, menu bar included
  QTimer::singleShot(kRepaintSettleMs, window, [=] { Grab(window, done); });
}

}  // namespace

std::vector<platform::ScreenRect> WorkAreas() {
  std::vector<platform::ScreenRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect g = screen->availableGeometry();
    areas.push_back({g.x(), g.y(), g.width(), g.height()});
  }
  return areas;
}

void KeepInsideWorkArea(QWidget* window) {
  if (!window->isVisible() || window->isMinimized()) return;
  const QRect frame = window->frameGeometry();
  QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (screen == nullptr) screen = window->screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const platform::WindowPosition placed = platform::PlaceInside(
      {frame.x(), frame.y()}, frame.width(), frame.height(), {area.x(), area.y(), area.width(), area.height()});
  const QPoint inside(placed.x, placed.y);
  if (inside != frame.topLeft())
    window->setGeometry(QRect(window->geometry().topLeft() + (inside - frame.topLeft()), window->size()));
}

void GrabWhenClear(QWidget* window, std::function<void(const QPixmap&)> done) {
  QTimer::singleShot(0, window, [=] { GrabAfter(window, done, 0); });
}

}  // namespace ui
