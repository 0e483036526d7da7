#include "ui-qt/WindowPlacing.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <vector>

namespace ui {
namespace {

inline constexpr int kMenuCheckMs = 20;        // how often to look whether the menu has gone
inline constexpr int kMenuWaitAttempts = 150;  // at most 3 s, then the picture is taken anyway
inline constexpr int kRepaintSettleMs = 60;    // for the screen to show the repainted window
inline constexpr int kFrameGuessWidth = 10;    // a frame not yet known: its edges across, pixels
inline constexpr int kFrameGuessHeight = 40;   // and its title bar and edges down

void Grab(QWidget* window, const std::function<void(const QPixmap&)>& done) {
  QPixmap pixels;
  if (QScreen* s = window->screen()) {
    const QRect frame = window->frameGeometry();
    pixels = s->grabWindow(0, frame.x() - s->geometry().x(), frame.y() - s->geometry().y(),
                           frame.width(), frame.height());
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
  const platform::WindowPosition placed =
      platform::PlaceInside({frame.x(), frame.y()}, frame.width(), frame.height(),
                            {area.x(), area.y(), area.width(), area.height()});
  const QPoint inside(placed.x, placed.y);
  if (inside != frame.topLeft())
    window->setGeometry(
        QRect(window->geometry().topLeft() + (inside - frame.topLeft()), window->size()));
}

void FitOnScreen(QWidget* window, const QScreen* screen) {
  if (window == nullptr || screen == nullptr) return;
  QSize frame = window->frameGeometry().size() - window->size();
  if (frame.width() <= 0 && frame.height() <= 0) frame = QSize(kFrameGuessWidth, kFrameGuessHeight);
  const QSize room = (screen->availableGeometry().size() - frame).expandedTo(QSize(1, 1));
  if (window->layout() == nullptr) window->adjustSize();
  const QSize size = window->size().expandedTo(window->minimumSize());
  if (size.width() <= room.width() && size.height() <= room.height()) return;
  if (QLayout* own = window->layout()) {
    // Laid out: the layout shrinks what it can.
    own->setSizeConstraint(QLayout::SetDefaultConstraint);
    window->setMinimumSize(window->minimumSizeHint().boundedTo(room));
    window->setMaximumSize(room);
    window->resize(size.boundedTo(room));
    return;
  }
  // Placed by dialog units: the children as they stand, moved into one
  // widget of the window's size.
  auto* content = new QWidget;
  content->setFixedSize(size);
  std::vector<std::pair<QWidget*, bool>> children;
  for (QObject* child : window->children())
    if (auto* w = qobject_cast<QWidget*>(child); w != nullptr && !w->isWindow())
      children.emplace_back(w, w->isHidden());
  for (const auto& [child, hidden] : children) {
    child->setParent(content);
    child->setVisible(!hidden);
  }
  auto* scroll = new QScrollArea;
  scroll->setWidget(content);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* fill = new QVBoxLayout(window);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(scroll);
  window->setMinimumSize(QSize(1, 1));
  window->setMaximumSize(room);
  window->resize(size.boundedTo(room));
}

void GrabWhenClear(QWidget* window, std::function<void(const QPixmap&)> done) {
  QTimer::singleShot(0, window, [=] { GrabAfter(window, done, 0); });
}

}  // namespace ui
