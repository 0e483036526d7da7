#include "ui-qt/Icons.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "resources/Images.h"

namespace ui {
namespace {

const std::vector<int> kPhaseSizes = {16, 22, 24, 32, 44, 48, 64};  // pixels, 2x of the small ones too
const std::vector<int> kProgramFiles = {16, 22, 24, 32, 48, 64, 128};  // the installed pictures, pixels

QImage ToImage(const resources::IconImage& icon) {
  QImage image(icon.size, icon.size, QImage::Format_ARGB32);
  for (int y = 0; y < icon.size; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < icon.size; ++x) line[x] = icon.argb[static_cast<std::size_t>(y) * icon.size + x];
  }
  return image;
}

// An icon made at the size it is asked for, once per size: a start makes
// only the sizes the tray or the frame actually use (a window that stays in
// the tray asks for none).
class DrawnIconEngine final : public QIconEngine {
 public:
  using Draw = std::function<QImage(int)>;
  DrawnIconEngine(Draw draw, std::vector<int> sizes)
      : draw_(std::move(draw)),
        sizes_(std::move(sizes)),
        cache_(std::make_shared<std::map<int, QPixmap>>()) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal dpr = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
    painter->drawPixmap(rect, pixmap(rect.size() * dpr, mode, state));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int n = std::max(1, std::min(size.width(), size.height()));
    QPixmap& pixmap = (*cache_)[n];
    if (pixmap.isNull()) pixmap = QPixmap::fromImage(draw_(n));
    return pixmap;
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const int n : sizes_) sizes.push_back(QSize(n, n));
    return sizes;
  }
  QIconEngine* clone() const override { return new DrawnIconEngine(*this); }
  QString key() const override { return QStringLiteral("quillet-drawn"); }

 private:
  Draw draw_;
  std::vector<int> sizes_;                         // what the frame and the tray may choose from, pixels
  std::shared_ptr<std::map<int, QPixmap>> cache_;  // shared by the copies
};

}  // namespace

QIcon PhaseQIcon(int index, bool turned) {
  static std::array<std::array<QIcon, resources::kPhaseIconCount>, 2> cache;
  if (index < 0 || index >= resources::kPhaseIconCount) return WindowQIcon();
  QIcon& icon = cache[turned ? 1 : 0][static_cast<std::size_t>(index)];
  if (icon.isNull())
    icon = QIcon(new DrawnIconEngine(
        [index, turned](int size) { return ToImage(resources::PhaseIcon(index, size, turned)); },
        kPhaseSizes));
  return icon;
}

QIcon WindowQIcon() {
  // The program's own picture as installed (resources/icons, written from
  // the same drawing): read, not drawn, and only once a size is asked for.
  // The format is named, so no image plugin is looked for.
  static const QIcon icon(new DrawnIconEngine(
      [](int size) {
        int file = kProgramFiles.back();
        for (const int n : kProgramFiles)
          if (n >= size) {
            file = n;
            break;
          }
        QImage image(QStringLiteral(":/icons/hicolor/%1x%1/apps/quillet.png").arg(file), "PNG");
        return file == size || image.isNull()
                   ? image
                   : image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      },
      kProgramFiles));
  return icon;
}

QPixmap ProgramPixmap(int size) { return QPixmap::fromImage(ToImage(resources::ProgramIcon(size))); }

}  // namespace ui
